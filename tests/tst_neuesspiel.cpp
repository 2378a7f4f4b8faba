// SPDX-License-Identifier: GPL-2.0-or-later
// New game on the real window: from the middle of a move, a pause or a
// finished game back to a fresh deal.
#include "tests/fenster.h"

#include "game/mischen.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/wavesound.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

namespace {

// Clicks New game from several states of the real window and checks that the same fresh game comes
// out. The tests differ in how they bring the window into its earlier state and in whether a cue
// and a wait are expected; frischesSpiel holds the end state they share. A failed check inside
// that helper returns from the helper alone, so the calling test is marked as failed but runs on.
void neuesSpiel(Tmemory1& fenster)
{
    QTest::mouseClick(control<TBSMorphButton>(fenster, QStringLiteral("BSMorphButton2")),
                      Qt::LeftButton);
}

void klicken(Tmemory1& fenster, int slot)
{
    QTest::mouseClick(karte(fenster, slot), Qt::LeftButton);
}

// A fresh game as the player sees it.
void frischesSpiel(Tmemory1& fenster)
{
    const Spielzustand& z = fenster.zustand();
    QCOMPARE(z.punkte, 10000);
    QCOMPARE(z.aufgedeckt, 0);
    QCOMPARE(z.paare, 0);
    QCOMPARE(z.spielzuege, 0);
    QVERIFY(!fenster.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(control<Panel>(fenster, QStringLiteral("Panel1"))->isHidden());
    auto* labelpause = control<TextLabel>(fenster, QStringLiteral("Labelpause"));
    // A finished game hides this label, so New game has to bring it back.
    QVERIFY(!labelpause->isHidden());
    QCOMPARE(labelpause->caption(), QStringLiteral("Pause = Taste \" p \""));
    QVERIFY(!control<TXRVRotoLabel>(fenster, QStringLiteral("LbPunkte1"))->isHidden());
    QVERIFY(!control<TXRVRotoLabel>(fenster, QStringLiteral("LbPunkte2"))->isHidden());
    for (int s = 1; s <= Kartenanzahl; ++s) {
        // The back measures 200 x 200 and a face 375 x 375, so the size shows that the card lies
        // face down.
        QCOMPARE(karte(fenster, s)->picture().size(), QSize(200, 200));
        QVERIFY(z.karten[s] >= 1 && z.karten[s] <= 14);
    }
}

} // namespace

class TestNeuesSpiel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withSoundPlaysTheCueAndWaits();
    void withoutSoundNeitherCueNorWait();
    void fromTheMiddleOfAMove_data();
    void fromTheMiddleOfAMove();
    void duringAPause();
    void afterAFinishedGame();
};

void TestNeuesSpiel::withSoundPlaysTheCueAndWaits()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    auto* sound = fenster->findChild<TXRVSound*>(QStringLiteral("Sound"));
    Regeln::setzeSaatquelle([] { return 99; });
    neuesSpiel(*fenster);
    QCOMPARE(QFileInfo(sound->soundFile()).fileName(), QStringLiteral("memoryneu"));
    // One entry exactly: a missing wait fails, and so does a second one.
    QCOMPARE(umgebung.wartezeiten, QList<int>{3000});
    frischesSpiel(*fenster);
}

void TestNeuesSpiel::withoutSoundNeitherCueNorWait()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->zustand().tonan = 0;
    auto* sound = fenster->findChild<TXRVSound*>(QStringLiteral("Sound"));
    // Compared before and after, so the test holds whatever cue was set while the window was made.
    const QString vorher = sound->soundFile();
    neuesSpiel(*fenster);
    QCOMPARE(sound->soundFile(), vorher);
    QVERIFY(umgebung.wartezeiten.isEmpty());
    // The cue is there to be played, so a missing file is not the reason for the silence.
    QVERIFY(QFile::exists(umgebung.tonordner() + QStringLiteral("memoryneu")));
    frischesSpiel(*fenster);
}

void TestNeuesSpiel::fromTheMiddleOfAMove_data()
{
    QTest::addColumn<int>("klicks");
    QTest::newRow("one card up") << 1;
    QTest::newRow("a mismatch up") << 2;
}

void TestNeuesSpiel::fromTheMiddleOfAMove()
{
    QFETCH(int, klicks);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    // Cards of two different pictures.
    const QList<int> karten{slotsVon(*fenster, 1).first(), slotsVon(*fenster, 2).first()};
    // One click leaves a single card up; two complete a move that cannot match.
    for (int i = 0; i < klicks; ++i) {
        klicken(*fenster, karten[i]);
    }
    neuesSpiel(*fenster);
    frischesSpiel(*fenster);
    // The next click is the first card of a move.
    klicken(*fenster, 5);
    // If New game had left one card counted as open, this click would have made it two.
    QCOMPARE(fenster->zustand().aufgedeckt, 1);
    QCOMPARE(fenster->zustand().feld1, 5);
}

void TestNeuesSpiel::duringAPause()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    klicken(*fenster, 1);
    QTest::keyClick(fenster.get(), Qt::Key_P);
    // Makes sure the pause took hold; otherwise the test would start from a running game without
    // anyone noticing.
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    neuesSpiel(*fenster);
    frischesSpiel(*fenster);
}

void TestNeuesSpiel::afterAFinishedGame()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    // All seven places are set above the 8600 points that paareFinden earns, so the game wins no
    // place. A won place would ask for a name, and New game does nothing until that is given.
    for (int k = 1; k <= 7; ++k) {
        fenster->setzePunkte(k, "9999");
    }
    paareFinden(*fenster, 14);
    // Shows that the game really ended, and gives frischesSpiel a hidden label to find restored.
    QVERIFY(control<TextLabel>(*fenster, QStringLiteral("Labelpause"))->isHidden());
    neuesSpiel(*fenster);
    frischesSpiel(*fenster);
}

QTEST_MAIN(TestNeuesSpiel)
#include "tst_neuesspiel.moc"
