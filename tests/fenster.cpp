// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/fenster.h"

#include "game/mischen.h"
#include "platform/application.h"
#include "platform/picturebox.h"
#include "platform/resourcestore.h"
#include "platform/screeninfo.h"

#include <QDir>
#include <QFile>

Testumgebung::Testumgebung()
{
    QDir(m_ordner.path()).mkpath(QStringLiteral("config"));
    QDir(m_ordner.path()).mkpath(QStringLiteral("tmp"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_ordner.filePath(QStringLiteral("config"))));
    qputenv("TMPDIR", QFile::encodeName(m_ordner.filePath(QStringLiteral("tmp"))));
    Application::setTitle(QStringLiteral("Zwirbelhaus"));
    Application::resetTerminated();
    Screen::setOverride(ScreenInfo{QRect(0, 0, 1024, 768), 24});
    Regeln::setzeSaatquelle([] { return 4711; });
    MessageDialog::setInterceptor(
        [this](const QString& caption, const QString& text, MessageDialog::Icon icon) {
            meldungen.append({caption, text, icon});
        });
}

Testumgebung::~Testumgebung()
{
    MessageDialog::setInterceptor({});
    Regeln::setzeSaatquelle({});
    Screen::setOverride(std::nullopt);
    ResourceStore::setRoot(QStringLiteral(":/res"));
}

std::unique_ptr<Tmemory1> Testumgebung::fenster()
{
    return std::make_unique<Tmemory1>();
}

QString Testumgebung::ressourcenKopieren()
{
    const QString ziel = m_ordner.filePath(QStringLiteral("res"));
    QDir().mkpath(ziel);
    const QDir quelle(QStringLiteral(":/res"));
    for (const QString& name : quelle.entryList(QDir::Files)) {
        QFile::copy(quelle.filePath(name), ziel + QLatin1Char('/') + name);
        QFile::setPermissions(ziel + QLatin1Char('/') + name, QFile::ReadOwner | QFile::WriteOwner);
    }
    ResourceStore::setRoot(ziel);
    return ziel;
}

PictureBox* karte(Tmemory1& fenster, int slot)
{
    return fenster.findChild<PictureBox*>(QStringLiteral("Image%1").arg(slot));
}

QList<int> slotsVon(const Tmemory1& fenster, int bild)
{
    QList<int> result;
    for (int s = 1; s <= Kartenanzahl; ++s) {
        if (fenster.zustand().karten[s] == bild) {
            result.append(s);
        }
    }
    return result;
}
