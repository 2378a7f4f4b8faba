// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up on the real window: the display checks, the board's place, the
// first load of the best list and the welcome cue. The store's own cases are
// in tst_bestenspeicher.
#include "tests/dateien.h"
#include "tests/fenster.h"
#include "tests/meldungen.h"

#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/audiooutput.h"
#include "platform/sound/wavesound.h"
#include "platform/store/codepage1252.h"
#include "platform/store/registrykey.h"
#include "platform/system/application.h"
#include "platform/system/errors.h"
#include "platform/system/screeninfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// Runs the game's start-up on a real window and checks what it leaves behind: window and panel
// state, messages shown, values in the store and cue files. Each case builds its own Testumgebung,
// sets any display, sound or store condition first, and only then asks it for a window, since the
// start-up outcome is already there to check when fenster() returns. The cases cover a refused
// display, a first start with no stored list, a stored value of the wrong type, a missing sound
// device and closing the window.
class TestBeimstart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so a case sees a sound
    // device whether or not the machine has one.
    void init() { AudioOutput::setOverride(true); }
    // Runs after a failed case too, so the `false` set in withoutSoundDevice() cannot leak into
    // the next one.
    void cleanup() { AudioOutput::setOverride(std::nullopt); }

    void displays_data();
    void displays();
    void firstStart();
    void wrongTypeEndsTheStartUp();
    void withoutSoundDevice();
    void closingHidesTheWindow();
};

// The board is 790x570 and expected centred: for 1024x768, (1024 - 790) / 2 = 117 and (768 - 570)
// / 2 = 99. Rows with a message leave `brett` empty, because displays() doesn't compare it for
// them.
void TestBeimstart::displays_data()
{
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<int>("tiefe");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QPoint>("brett");

    QTest::newRow("1024x768") << QSize(1024, 768) << 24 << QString() << QPoint(117, 99);
    QTest::newRow("800x600 at 16 bits") << QSize(800, 600) << 16 << QString() << QPoint(5, 15);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << 32 << QString() << QPoint(245, 227);
    // Too low a height brings no message; the board just sticks out evenly at top and bottom: (480
    // - 570) / 2 = -45.
    QTest::newRow("height 480") << QSize(800, 480) << 24 << QString() << QPoint(5, -45);
    // Odd differences pin the rounding, which goes towards zero: -3 / 2 gives -1, not -2, and in
    // the next row -1 / 2 gives 0.
    QTest::newRow("height 567") << QSize(800, 567) << 24 << QString() << QPoint(5, -1);
    QTest::newRow("height 569") << QSize(800, 569) << 24 << QString() << QPoint(5, 0);
    QTest::newRow("799 across") << QSize(799, 600) << 24 << Aufloesungsmeldung << QPoint();
    QTest::newRow("15 bits") << QSize(1024, 768) << 15 << Farbmeldung << QPoint();
    // Both width and colour depth are too small here, yet only the colour message may appear.
    QTest::newRow("8 bits and narrow: one message")
        << QSize(640, 480) << 8 << Farbmeldung << QPoint();
}

void TestBeimstart::displays()
{
    QFETCH(QSize, groesse);
    QFETCH(int, tiefe);
    QFETCH(QString, meldung);
    QFETCH(QPoint, brett);
    Testumgebung umgebung;
    // Must be set before the window is created, as the display checks run during its start-up.
    Screen::setOverride(ScreenInfo{QRect(QPoint(0, 0), groesse), tiefe});
    auto fenster = umgebung.fenster();
    auto* spielflaeche = control<Panel>(*fenster, QStringLiteral("Spielflaeche"));
    const QString tmp = umgebung.ordner().filePath(QStringLiteral("tmp"));

    if (meldung.isEmpty()) {
        QVERIFY(umgebung.meldungen.isEmpty());
        QVERIFY(!Application::terminated());
        QCOMPARE(spielflaeche->geometry(), QRect(brett, QSize(790, 570)));
        // isHidden() reports the panel's own hidden flag, so it doesn't depend on the window being
        // on screen as isVisible() would.
        QVERIFY(!spielflaeche->isHidden());
        // A platform with real screens lays a full-screen window over the one it
        // is on, whatever the game was told; the offscreen one keeps the size given.
        const QSize ganz = QGuiApplication::platformName() == QLatin1String("offscreen")
                               ? groesse
                               : fenster->screen()->geometry().size();
        QCOMPARE(fenster->geometry().size(), ganz);
        QVERIFY(fenster->windowState() & Qt::WindowFullScreen);
        QVERIFY(umgebung.speicherVorhanden());
        return;
    }
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen[0].caption, QStringLiteral("Hinweis"));
    QCOMPARE(umgebung.meldungen[0].text, meldung);
    QCOMPARE(umgebung.meldungen[0].icon, MessageDialog::Icon::Information);
    QVERIFY(Application::terminated());
    // Nothing after the checks ran: no deal, no store, no cue file, no board.
    QVERIFY(spielflaeche->isHidden());
    QCOMPARE(fenster->zustand().karten[1], 0);
    QVERIFY(!umgebung.speicherVorhanden());
    QVERIFY(!QFile::exists(umgebung.ordner().filePath(QStringLiteral("config/Rezuvadavazez"))));
    QCOMPARE(QDir(tmp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(QDir(umgebung.tonordner()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
    // The checks come after the temporary folder and the sound device are read.
    QCOMPARE(fenster->zustand().temppfad, umgebung.tonordner());
    // -1 stands for sound on, which follows from the device init() pretends to have; without one
    // the value is 0.
    QCOMPARE(fenster->zustand().tonan, -1);
}

void TestBeimstart::firstStart()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    QCOMPARE(captions(*fenster, QStringLiteral("namen")),
             QStringList(7, QStringLiteral("__________")));
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")), QStringList(7, QStringLiteral("   0")));
    // Seven names of ten characters are stored as one text without separators, hence 70
    // underscores; the seven scores take four characters each, 28 in all.
    QCOMPARE(gespeichert(QStringLiteral("topname")), QByteArray(70, '_'));
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("   0").repeated(7));
    QCOMPARE(gespeichert(QStringLiteral("pos")),
             Codepage1252::fromUnicode(QDir::toNativeSeparators(QDir::currentPath())));
    // The welcome cue is written and played.
    QVERIFY(QFile::exists(umgebung.tonordner() + QStringLiteral("memorybeginn")));
    QCOMPARE(
        QFileInfo(fenster->findChild<TXRVSound*>(QStringLiteral("Sound"))->soundFile()).fileName(),
        QStringLiteral("memorybeginn"));
    const Spielzustand& z = fenster->zustand();
    QCOMPARE(z.punkte, 10000);
    QCOMPARE(z.startpfad, QDir::toNativeSeparators(QDir::currentPath()));
    QVERIFY(control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
}

void TestBeimstart::wrongTypeEndsTheStartUp()
{
    Testumgebung umgebung;
    // `topname` holds a number where the start-up reads a text. `toppk` is a valid text, so it can
    // show later that it was left alone.
    umgebung.speicherAnlegen("\"topname\"=dword:00000007\r\n\"toppk\"=\"1234\"\r\n");
    auto fenster = umgebung.fenster();
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen[0].text, QStringLiteral("Ungültiger Datentyp für 'topname'."));
    QCOMPARE(umgebung.meldungen[0].caption, QStringLiteral("Zwirbelhaus"));
    QCOMPARE(umgebung.meldungen[0].icon, MessageDialog::Icon::Error);
    // The start-up ended there: no labels filled, no welcome cue; the window comes up.
    QCOMPARE(captions(*fenster, QStringLiteral("Punkte")), QStringList(7, QStringLiteral("0")));
    QVERIFY(!QFile::exists(umgebung.tonordner() + QStringLiteral("memorybeginn")));
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Spielflaeche"))->isHidden());
    QVERIFY(!Application::terminated());
    QCOMPARE(karte(*fenster, 1)->picture().size(), QSize(200, 200));
    // Only `pos` was written before the error; the other values are as they were.
    QCOMPARE(gespeichert(QStringLiteral("pos")),
             Codepage1252::fromUnicode(QDir::toNativeSeparators(QDir::currentPath())));
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("1234"));
    // Reading still throws, which proves the number was not overwritten with a default list.
    QVERIFY_THROWS_EXCEPTION(ERegistryException, gespeichert(QStringLiteral("topname")));
}

void TestBeimstart::withoutSoundDevice()
{
    Testumgebung umgebung;
    AudioOutput::setOverride(false);
    auto fenster = umgebung.fenster();
    QCOMPARE(fenster->zustand().tonan, 0);
    QVERIFY(control<TextLabel>(*fenster, QStringLiteral("LabelTon"))->isHidden());
    // The cue file is written even without a device; only the player is not given it, so its file
    // name stays empty.
    QVERIFY(QFile::exists(umgebung.tonordner() + QStringLiteral("memorybeginn")));
    QCOMPARE(fenster->findChild<TXRVSound*>(QStringLiteral("Sound"))->soundFile(), QString());

    // The device is looked up anew for each window: a second one in the same environment gets
    // sound although the first had none.
    AudioOutput::setOverride(true);
    auto mitTon = umgebung.fenster();
    QCOMPARE(mitTon->zustand().tonan, -1);
    auto* labelTon = control<TextLabel>(*mitTon, QStringLiteral("LabelTon"));
    QVERIFY(!labelTon->isHidden());
    QCOMPARE(labelTon->caption(), QStringLiteral("Ton aus = Taste \" t \""));
}

void TestBeimstart::closingHidesTheWindow()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    QVERIFY(fenster->isVisible());
    QVERIFY(fenster->close());
    QVERIFY(!fenster->isVisible());
    // Closing also leaves the window marked as minimized, so a hidden flag alone would not satisfy
    // this case.
    QVERIFY(fenster->windowState() & Qt::WindowMinimized);
}

// Supplies main() with the Qt application object the windows need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBeimstart)
#include "tst_beimstart.moc"
