// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/fenster.h"

#include "tests/dateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString speicherdatei(const QTemporaryDir& ordner)
{
    return ordner.filePath(QStringLiteral("config/Rezuvadavazez/registry.reg"));
}

} // namespace

// The store file lives in the test's own config folder, which starts empty
// and goes with the test.
void Testumgebung::speicherLeeren() {}

bool Testumgebung::speicherVorhanden() const
{
    return QFile::exists(speicherdatei(m_ordner));
}

void Testumgebung::speicherAnlegen(const QByteArray& werte)
{
    QDir().mkpath(QFileInfo(speicherdatei(m_ordner)).path());
    dateiSchreiben(speicherdatei(m_ordner),
                   "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n" + werte);
}

bool Testumgebung::speicherIstDatei()
{
    return true;
}
