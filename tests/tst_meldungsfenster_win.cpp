// SPDX-License-Identifier: GPL-2.0-or-later
// On Windows the two display messages and the error report are the system's own message box,
// read here as any other program (a screen reader among them) reads it: its window class, its
// caption, its text, its icon and its one button, which then closes it.
#include "platform/system/application.h"
#include "platform/system/errorreport.h"
#include "platform/system/messagebox.h"
#include "tests/meldungen.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

#include <thread>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

QString fensterText(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, int(std::size(text)));
    return QString::fromWCharArray(text);
}

QString klasse(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, int(std::size(name)));
    return QString::fromWCharArray(name);
}

struct Gelesen
{
    QString klasse;
    QString caption;
    QString text;
    HICON icon = nullptr;
    QStringList knoepfe;
    HWND besitzer = nullptr;
    bool okGedrueckt = false;
};

struct Suche
{
    QString caption;
    HWND gefunden = nullptr;
};

BOOL CALLBACK fensterPruefen(HWND window, LPARAM data)
{
    auto* suche = reinterpret_cast<Suche*>(data);
    if (IsWindowVisible(window) && fensterText(window) == suche->caption) {
        suche->gefunden = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK kindLesen(HWND child, LPARAM data)
{
    auto* gelesen = reinterpret_cast<Gelesen*>(data);
    const QString art = klasse(child);
    if (art.compare(QLatin1String("Static"), Qt::CaseInsensitive) == 0) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            gelesen->icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        } else if (!fensterText(child).isEmpty()) {
            gelesen->text = fensterText(child);
        }
    } else if (art.compare(QLatin1String("Button"), Qt::CaseInsensitive) == 0 &&
               IsWindowVisible(child)) {
        gelesen->knoepfe << fensterText(child).remove(QLatin1Char('&'));
    }
    return TRUE;
}

// Waits on a thread of its own for the box of the given caption that the
// test's thread shows, reads it and presses OK.
Gelesen lesenUndSchliessen(DWORD thread, const QString& caption)
{
    Gelesen gelesen;
    Suche suche{caption};
    for (int versuch = 0; versuch < 200 && !suche.gefunden; ++versuch) {
        EnumThreadWindows(thread, fensterPruefen, reinterpret_cast<LPARAM>(&suche));
        if (!suche.gefunden) {
            Sleep(50);
        }
    }
    if (!suche.gefunden) {
        return gelesen;
    }
    HWND box = suche.gefunden;
    gelesen.klasse = klasse(box);
    gelesen.caption = fensterText(box);
    gelesen.besitzer = GetWindow(box, GW_OWNER);
    EnumChildWindows(box, kindLesen, reinterpret_cast<LPARAM>(&gelesen));
    if (HWND ok = GetDlgItem(box, IDOK)) {
        gelesen.okGedrueckt = PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(ok));
    } else {
        // Not the system's box: closed all the same, so that the test goes on.
        PostMessageW(box, WM_CLOSE, 0, 0);
    }
    return gelesen;
}

} // namespace

class TestMeldungsfenster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void systemBox_data();
    void systemBox();
};

void TestMeldungsfenster::initTestCase()
{
    Application::setTitle(QStringLiteral("Zwirbelhaus"));
}

void TestMeldungsfenster::systemBox_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fehler");

    QTest::newRow("colour message") << QStringLiteral("Hinweis") << Farbmeldung << false;
    QTest::newRow("resolution message") << QStringLiteral("Hinweis") << Aufloesungsmeldung << false;
    QTest::newRow("error report over the window")
        << QStringLiteral("Zwirbelhaus") << QStringLiteral("Ressource 7Bild nicht gefunden")
        << true;
}

void TestMeldungsfenster::systemBox()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(bool, fehler);

    // The display messages come before there is a window; an error is
    // reported while the game's window is in front.
    QWidget fenster;
    if (fehler) {
        fenster.setWindowTitle(QStringLiteral("Spiel"));
        fenster.resize(300, 200);
        fenster.show();
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
    }

    Gelesen gelesen;
    std::thread leser(
        [&, thread = GetCurrentThreadId()] { gelesen = lesenUndSchliessen(thread, caption); });
    if (fehler) {
        ErrorReport::show(text);
    } else {
        MessageDialog::show(caption, text, MessageDialog::Icon::Information);
    }
    leser.join();

    QCOMPARE(gelesen.caption, caption);
    QCOMPARE(gelesen.klasse, QStringLiteral("#32770"));
    const QString zeilen = fehler ? text + QLatin1Char('.')
                                  : QString(text).replace(QLatin1Char('\r'), QLatin1String("\r\n"));
    QCOMPARE(gelesen.text, zeilen);
    QVERIFY(gelesen.icon);
    QCOMPARE(gelesen.icon, LoadIconW(nullptr, fehler ? IDI_ERROR : IDI_INFORMATION));
    QCOMPARE(gelesen.knoepfe, QStringList{QStringLiteral("OK")});
    QCOMPARE(gelesen.besitzer, fehler ? reinterpret_cast<HWND>(fenster.winId()) : HWND(nullptr));
    QVERIFY(gelesen.okGedrueckt);
}

QTEST_MAIN(TestMeldungsfenster)

#include "tst_meldungsfenster_win.moc"
