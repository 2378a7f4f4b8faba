// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/fenster.h"

#include "game/mischen.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/sound/audiooutput.h"
#include "platform/store/registrykey.h"
#include "platform/system/application.h"
#include "platform/system/blockingwait.h"
#include "platform/system/resourcestore.h"
#include "platform/system/screeninfo.h"
#include "platform/system/shellopen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

// Builds the controlled surroundings a test runs the real window in, and gives the test hands and
// eyes on that window. The constructor redirects environment variables into a temporary folder and
// installs process-wide overrides that record waits, opened addresses and message boxes in the
// object's lists; the destructor takes all of it back. As it resets the overrides to their
// defaults and not to earlier values, two such objects must not overlap. The free functions send
// keys, clicks and timer ticks to the window, and read its captions, its card state and the stored
// values.
Testumgebung::Testumgebung()
{
    QDir(m_ordner.path()).mkpath(QStringLiteral("config"));
    QDir(m_ordner.path()).mkpath(QStringLiteral("tmp"));
    setzen("XDG_CONFIG_HOME", QFile::encodeName(m_ordner.filePath(QStringLiteral("config"))));
    // Imported pictures go to the test's folder, never to the user's own.
    setzen("XDG_DATA_HOME", QFile::encodeName(m_ordner.filePath(QStringLiteral("daten"))));
    setzen("APPDATA",
           QFile::encodeName(QDir::toNativeSeparators(m_ordner.filePath(QStringLiteral("daten")))));
    setzen("TMPDIR", QFile::encodeName(m_ordner.filePath(QStringLiteral("tmp"))));
    // Where Windows' GetTempPathW looks first.
    setzen("TMP",
           QFile::encodeName(QDir::toNativeSeparators(m_ordner.filePath(QStringLiteral("tmp")))));
    // Like the runtime folder of a login: only the user may enter it.
    QDir(m_ordner.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(m_ordner.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setzen("XDG_RUNTIME_DIR", QFile::encodeName(m_ordner.filePath(QStringLiteral("run"))));
    speicherLeeren();
    Application::setTitle(QStringLiteral("Zwirbelhaus"));
    Application::resetTerminated();
    Screen::setOverride(ScreenInfo{QRect(0, 0, 1024, 768), 24});
    // One constant seed, so that deals repeat from run to run.
    Regeln::setzeSaatquelle([] { return 4711; });
    // A machine with sound, whether or not this one has a sound server.
    AudioOutput::setOverride(true);
    // This hook and the two below capture this object, so they must be removed before it goes.
    BlockingWait::setOverride([this](int ms) { wartezeiten.append(ms); });
    ShellOpen::setOverride([this](const QUrl& address) { geoeffnet.append(address); });
    MessageDialog::setInterceptor(
        [this](const QString& caption, const QString& text, MessageDialog::Icon icon) {
            meldungen.append({caption, text, icon});
        });
}

Testumgebung::~Testumgebung()
{
    MessageDialog::setInterceptor({});
    BlockingWait::setOverride({});
    AudioOutput::setOverride(std::nullopt);
    ShellOpen::setOverride({});
    Regeln::setzeSaatquelle({});
    Screen::setOverride(std::nullopt);
    // ressourcenKopieren() may have pointed the root into the temporary folder, which is deleted
    // with this object.
    ResourceStore::setRoot(QStringLiteral(":/res"));
    speicherLeeren();
    // Newest entry first: for a variable set twice, the list holds the original value and then the
    // first replacement, and the original has to be written last.
    for (auto it = m_vorher.crbegin(); it != m_vorher.crend(); ++it) {
        if (it->second) {
            qputenv(it->first, *it->second);
        } else {
            qunsetenv(it->first);
        }
    }
}

void Testumgebung::setzen(const char* name, const QByteArray& wert)
{
    // Noted before the overwrite. An unset variable is kept as nullopt, apart from one set to an
    // empty text, so that it is unset again later. Only the pointer to the name is stored, so the
    // name must outlive this object, as a literal does.
    m_vorher.append(
        {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    qputenv(name, wert);
}

QString Testumgebung::tonordner() const
{
#ifdef Q_OS_WIN // the user's temporary folder, as the system names it
    return QDir::toNativeSeparators(m_ordner.filePath(QStringLiteral("tmp/")));
#endif
    return m_ordner.filePath(QStringLiteral("run/zwirbelhaus/"));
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
        // Copies of embedded resources come out read-only; without this a test could not change
        // them.
        QFile::setPermissions(ziel + QLatin1Char('/') + name, QFile::ReadOwner | QFile::WriteOwner);
    }
    ResourceStore::setRoot(ziel);
    return ziel;
}

std::unique_ptr<Tmemory1> aktivesFenster(Testumgebung& umgebung, bool vorlesen)
{
    auto fenster = umgebung.fenster();
    if (vorlesen) {
        fenster->vorlesenEinschalten();
    }
    fenster->show();
    fenster->activateWindow();
    // The wait gives up after a timeout; the window is then destroyed on return.
    if (!QTest::qWaitForWindowActive(fenster.get())) {
        return nullptr;
    }
    return fenster;
}

void tasten(Tmemory1& fenster, const QString& folge)
{
    for (const QString& taste : folge.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "Shift+Tab" parses into the key Tab and the modifier Shift; only the first combination
        // of a name is used.
        const QKeyCombination k = QKeySequence(taste)[0];
        QTest::keyClick(fenster.windowHandle(), k.key(), k.keyboardModifiers());
    }
}

PictureBox* karte(Tmemory1& fenster, int slot)
{
    return fenster.findChild<PictureBox*>(QStringLiteral("Image%1").arg(slot));
}

QStringList captions(Tmemory1& fenster, const QString& art)
{
    QStringList result;
    for (int k = 1; k <= 7; ++k) {
        // The label is used unchecked, so `art` must be a kind of which all seven labels exist.
        result.append(control<TXRVRotoLabel>(fenster, art + QString::number(k))->caption());
    }
    return result;
}

QList<int> slotsVon(const Tmemory1& fenster, int bild)
{
    QList<int> result;
    // Slots count from 1, as in the layout names; a picture not dealt gives an empty list.
    for (int s = 1; s <= Kartenanzahl; ++s) {
        if (fenster.zustand().karten[s] == bild) {
            result.append(s);
        }
    }
    return result;
}

void timer1Ticken(Tmemory1& fenster)
{
    auto* timer = fenster.findChild<QTimer*>(QStringLiteral("Timer1"));
    if (!timer->isActive()) {
        return;
    }
    // QTimer emits its timeout only for an event with its own id. sendEvent delivers directly, so
    // directly connected slots have run when this returns.
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

void paareFinden(Tmemory1& fenster, int bis)
{
    for (int bild = 1; bild <= bis; ++bild) {
        // The slots are collected before the first click, so what the clicks change in the state
        // cannot disturb this loop.
        for (const int s : slotsVon(fenster, bild)) {
            QTest::mouseClick(karte(fenster, s), Qt::LeftButton);
        }
    }
}

QByteArray gespeichert(const QString& name)
{
    RegistryKey key;
    if (!key.openKey(QStringLiteral("Software\\Rezuvadavazez\\"), false)) {
        // A different text from that of a missing value, so that a failed comparison shows which
        // of the two was absent.
        return "<kein Schluessel>";
    }
    return key.valueExists(name) ? key.readString(name) : QByteArray("<fehlt>");
}

void tippen(QWidget* ziel, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character of two UTF-16 units (an emoji) comes as one key, with no key code.
        const bool paar = c.isHighSurrogate() && i + 1 < text.size();
        // The i++ steps over the second unit: "a", an emoji and "b" are four units but three key
        // strokes.
        const QString zeichen = paar ? text.mid(i++, 2) : QString(c);
        // Qt's key codes for Latin letters are those of the capitals: "ä" gets the code of "Ä",
        // 0xC4, while the event's text keeps the small letter.
        const int key = paar ? 0 : c.toUpper().unicode();
        QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier, zeichen);
        QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, zeichen);
        QApplication::sendEvent(ziel, &druck);
        QApplication::sendEvent(ziel, &los);
    }
}
