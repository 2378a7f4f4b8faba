// SPDX-License-Identifier: GPL-2.0-or-later
// Keys and pause on the real window.
#include "tests/fenster.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/audiooutput.h"
#include "platform/sound/wavesound.h"

#include <QFileInfo>
#include <QTest>
#include <QTimer>

namespace {

// What a player can tell about a pause, taken at one moment, so that later events do not alter the
// values being compared.
struct Blick
{
    bool pausiert;
    bool uhr;
    QString hinweis;
};

// The pause is read from Panel1 being shown and the clock from Timer1 running. They are read
// separately, so a panel that opens while the clock runs on is noticed. The order of the values
// must follow the fields of Blick.
Blick blick(Tmemory1& fenster)
{
    return {!control<Panel>(fenster, QStringLiteral("Panel1"))->isHidden(),
            fenster.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive(),
            control<TextLabel>(fenster, QStringLiteral("Labelpause"))->caption()};
}

// The hint names the key that works next, so "Pause" is expected while the game runs and "Weiter"
// during a pause.
const QString Pause = QStringLiteral("Pause = Taste \" p \"");
const QString Weiter = QStringLiteral("Weiter = Taste \" w \"");

TBSMorphButton* endeKnopf(Tmemory1& fenster)
{
    return control<TBSMorphButton>(fenster, QStringLiteral("BSMorphButton1"));
}

} // namespace

class TestTasten : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each _data slot feeds the test of the same name, one run for each of its rows.
    void pauseAndResume_data();
    void pauseAndResume();
    void pauseStopsTheClockAndTheScore();
    void soundSwitch();
    void noSoundSwitchWithoutADevice();
    void ctrlAHidesAndShowsTheEndButton_data();
    void ctrlAHidesAndShowsTheEndButton();
};

void TestTasten::pauseAndResume_data()
{
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<bool>("pausiert");
    QTest::addColumn<bool>("uhr");
    QTest::addColumn<QString>("hinweis");
    // The sound state is -1 while sound is on and 0 once it is switched off, so only the row with
    // "t" expects 0.
    QTest::addColumn<int>("tonan");
    // The clock is running from a first card click before the keys.
    QTest::newRow("p") << "p" << true << false << Weiter << -1;
    // A second "p" does not end the pause; if it did, this row could not tell which key resumed
    // the game. The row "w without a pause" shows that "w" changes nothing in a running game.
    QTest::newRow("p twice, then w") << "ppw" << false << true << Pause << -1;
    QTest::newRow("w without a pause") << "w" << false << true << Pause << -1;
    QTest::newRow("t") << "t" << false << true << Pause << 0;
    // Only the lower-case letters count: each capital on its own does nothing.
    QTest::newRow("P") << "P" << false << true << Pause << -1;
    // The lower-case "p" comes first because a capital W could only show an effect during a pause.
    QTest::newRow("W during a pause") << "pW" << true << false << Weiter << -1;
    QTest::newRow("T") << "T" << false << true << Pause << -1;
}

void TestTasten::pauseAndResume()
{
    QFETCH(QString, tasten);
    QFETCH(bool, pausiert);
    QFETCH(bool, uhr);
    QFETCH(QString, hinweis);
    QFETCH(int, tonan);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    // The click starts the clock, so that a stopped clock in a row's result can be put down to the
    // keys.
    QTest::mouseClick(karte(*fenster, 1), Qt::LeftButton);
    // The text is sent as single key presses in order, so "ppw" is three keys on the same window.
    QTest::keyClicks(fenster.get(), tasten);
    const Blick b = blick(*fenster);
    QCOMPARE(b.pausiert, pausiert);
    QCOMPARE(b.uhr, uhr);
    QCOMPARE(b.hinweis, hinweis);
    QCOMPARE(fenster->zustand().tonan, tonan);
    // The total line is left out of a pause.
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("LbPunkte2"))->isHidden(), pausiert);
    // The hint keeps its place as its caption changes.
    QCOMPARE(control<TextLabel>(*fenster, QStringLiteral("Labelpause"))->pos(), QPoint(688, 556));
}

void TestTasten::pauseStopsTheClockAndTheScore()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    // "w" before the first card starts the clock all the same.
    QTest::keyClick(fenster.get(), Qt::Key_W);
    // The ticks are triggered by the test, so the seconds can be compared exactly without waiting
    // for real time.
    timer1Ticken(*fenster);
    QCOMPARE(fenster->zustand().sekunden, 1);
    QTest::keyClick(fenster.get(), Qt::Key_P);
    // Two ticks, because the clock would stand at 3 if the pause let them through.
    timer1Ticken(*fenster);
    timer1Ticken(*fenster);
    QCOMPARE(fenster->zustand().sekunden, 1);
    // 9990 are the points after one counted second; the ticks during the pause must not lower
    // them.
    QCOMPARE(fenster->zustand().punkte, 9990);
    QTest::keyClick(fenster.get(), Qt::Key_W);
    timer1Ticken(*fenster);
    // The count goes on from 1 to 2, so resuming neither starts again at 0 nor makes up for the
    // ticks missed.
    QCOMPARE(fenster->zustand().sekunden, 2);
}

void TestTasten::soundSwitch()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    auto* labelTon = control<TextLabel>(*fenster, QStringLiteral("LabelTon"));
    // The player is looked up by its object name, since the test follows the cues through the file
    // it was last given.
    auto* sound = fenster->findChild<TXRVSound*>(QStringLiteral("Sound"));
    QCOMPARE(fenster->zustand().tonan, -1);
    QTest::keyClick(fenster.get(), Qt::Key_T);
    QCOMPARE(fenster->zustand().tonan, 0);
    QCOMPARE(labelTon->caption(), QStringLiteral("Ton ein = Taste \" t \""));
    // Cues after it are silent.
    const QString zuletzt = sound->soundFile();
    QTest::mouseClick(karte(*fenster, 1), Qt::LeftButton);
    // The file stays what it was before the click, which shows that no new cue was set while the
    // sound was off.
    QCOMPARE(sound->soundFile(), zuletzt);
    QTest::keyClick(fenster.get(), Qt::Key_T);
    QCOMPARE(fenster->zustand().tonan, -1);
    QCOMPARE(labelTon->caption(), QStringLiteral("Ton aus = Taste \" t \""));
    // Card 1 was already clicked above, so a fresh card is used to call for a cue. The player then
    // holds the click sound, which proves that the second "t" brought the cues back.
    QTest::mouseClick(karte(*fenster, 2), Qt::LeftButton);
    QCOMPARE(QFileInfo(sound->soundFile()).fileName(), QStringLiteral("memoryklick"));
}

void TestTasten::noSoundSwitchWithoutADevice()
{
    Testumgebung umgebung;
    // This has to come before the window is created, so that the window finds no device from the
    // start.
    AudioOutput::setOverride(false);
    auto fenster = umgebung.fenster();
    QTest::keyClick(fenster.get(), Qt::Key_T);
    // With a device the key moves between -1 and 0; here it must not leave the sound marked as on,
    // and the label offering the switch is hidden.
    QCOMPARE(fenster->zustand().tonan, 0);
    QVERIFY(control<TextLabel>(*fenster, QStringLiteral("LabelTon"))->isHidden());
}

void TestTasten::ctrlAHidesAndShowsTheEndButton_data()
{
    // The modifiers travel as a plain int and are turned back into Qt's flags at the key press.
    // The rows with Shift and Alt show that further modifiers beside Ctrl do not get in the way.
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+A") << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+A") << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Alt+A") << int(Qt::ControlModifier | Qt::AltModifier);
}

void TestTasten::ctrlAHidesAndShowsTheEndButton()
{
    QFETCH(int, modifiers);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    auto* labelEnde = control<TextLabel>(*fenster, QStringLiteral("LabelEnde"));
    QTest::keyClick(fenster.get(), Qt::Key_A, Qt::KeyboardModifiers(modifiers));
    QVERIFY(endeKnopf(*fenster)->isHidden());
    // The caption names what the next press will do, so it offers "einblenden" while the button is
    // hidden and "ausblenden" once it is back.
    QCOMPARE(labelEnde->caption(), QStringLiteral("Button Ende einblenden = Taste \"str + a\""));
    // The same keys a second time undo the first press, so each row tests both directions.
    QTest::keyClick(fenster.get(), Qt::Key_A, Qt::KeyboardModifiers(modifiers));
    QVERIFY(!endeKnopf(*fenster)->isHidden());
    QCOMPARE(labelEnde->caption(), QStringLiteral("Button Ende ausblenden = Taste \"str + a\""));
    // A alone does nothing.
    QTest::keyClick(fenster.get(), Qt::Key_A);
    // The button is visible before this last key, so an A that worked without Ctrl would hide it
    // and be noticed.
    QVERIFY(!endeKnopf(*fenster)->isHidden());
}

// These tests build real widgets, which need the full application object that this macro creates.
QTEST_MAIN(TestTasten)
#include "tst_tasten.moc"
