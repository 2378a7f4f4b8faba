// SPDX-License-Identifier: GPL-2.0-or-later
// The end of a game on the real window with a real store file: the final
// score shown, the list saved, the name asked for or not.
#include "tests/fenster.h"

#include "platform/controls/panel.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/wavesound.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

QString caption(Tmemory1& fenster, const QString& name)
{
    return control<TXRVRotoLabel>(fenster, name)->caption();
}

// Fills all seven places. A list shorter than seven leaves the remaining places with empty points,
// since value() returns an empty string past the end. Names are cut to ten characters, the width
// each takes in the stored list: "Name1" and five spaces.
void listeSetzen(Tmemory1& fenster, const QStringList& punkte)
{
    for (int k = 1; k <= 7; ++k) {
        fenster.setzeName(k, QStringLiteral("Name%1     ").arg(k).left(10).toLatin1());
        fenster.setzePunkte(k, punkte.value(k - 1).toLatin1());
    }
}

} // namespace

// Each test builds its own Testumgebung and window and plays pairs through paareFinden, so no game
// or list carries over from one test to the next.
class TestSpielende : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void finalScore_data();
    void finalScore();
    void gameThatWinsAPlaceAsksForTheName();
    void gameWithoutAPlaceShowsTheResultOnly();
};

// With 14 moves the expected score is 8600 less 10 for each second, held at 0 and padded on the
// left to four characters: 761 s gives 8600 - 7610 = 990, shown as " 990".
void TestSpielende::finalScore_data()
{
    QTest::addColumn<int>("sekunden");
    QTest::addColumn<QString>("gesamt");
    QTest::newRow("100 s") << 100 << "7600";
    QTest::newRow("761 s: three digits") << 761 << " 990";
    QTest::newRow("855 s: two digits") << 855 << "  50";
    QTest::newRow("860 s: nothing left") << 860 << "   0";
    QTest::newRow("1200 s: never below 0") << 1200 << "   0";
}

void TestSpielende::finalScore()
{
    QFETCH(int, sekunden);
    QFETCH(QString, gesamt);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->zustand().tonan = -1;
    auto* sound = fenster->findChild<TXRVSound*>(QStringLiteral("Sound"));
    // Stops one pair short, so that the clock can be run by hand while the game is still on.
    paareFinden(*fenster, 13);
    for (int i = 0; i < sekunden; ++i) {
        timer1Ticken(*fenster);
    }
    QStringList gehoert;
    // Connected only now, so the list holds the sounds of the last pair alone.
    connect(sound, &TXRVSound::played, this,
            [&] { gehoert.append(QFileInfo(sound->soundFile()).fileName()); });

    // The 14 is the total to reach, not a further count: one pair is left, hence two card clicks
    // and 14 moves below.
    paareFinden(*fenster, 14);

    QVERIFY(umgebung.meldungen.isEmpty());
    // The last pair sounds the end, not the pair cue.
    QCOMPARE(gehoert, QStringList({"memoryklick", "memoryklick", "memoryfertig"}));
    QVERIFY(!fenster->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(caption(*fenster, QStringLiteral("LbPunkte2")), gesamt);
    QCOMPARE(fenster->zustand().punktetext, gesamt.toLatin1());
    QCOMPARE(caption(*fenster, QStringLiteral("Lbspielzug1")), QStringLiteral("14"));
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    // Panel1 also shows during a pause; the hidden label tells the result apart from it.
    QVERIFY(control<TextLabel>(*fenster, QStringLiteral("Labelpause"))->isHidden());
    QCOMPARE(fenster->zustand().sekunden, sekunden);
}

void TestSpielende::gameThatWinsAPlaceAsksForTheName()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    fenster->activateWindow();
    paareFinden(*fenster, 14);
    QCOMPARE(fenster->zustand().platz, 1);
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    auto* memo1 = control<QLineEdit>(*fenster, QStringLiteral("Memo1"));
    QCOMPARE(memo1->text(), QString());
    // Focus arrives through the event loop once the window is active, so this polls instead of
    // checking once.
    QTRY_VERIFY(memo1->hasFocus());
    // Saved at once: the new points and a blank name at the top.
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("8600   0   0   0   0   0   0"));
    // Seven names of ten characters: the blank new one, then six unused places filled with
    // underscores.
    QCOMPARE(gespeichert(QStringLiteral("topname")), QByteArray(10, ' ') + QByteArray(60, '_'));
}

void TestSpielende::gameWithoutAPlaceShowsTheResultOnly()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    // 9999 in every place is above the 8600 this game scores, so no place can be won.
    listeSetzen(*fenster, QStringList(7, QStringLiteral("9999")));
    paareFinden(*fenster, 14);
    QCOMPARE(fenster->zustand().platz, 0);
    QVERIFY(control<Panel>(*fenster, QStringLiteral("Panel2"))->isHidden());
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    // A finished game that wins nothing still writes the list, unchanged.
    QCOMPARE(gespeichert(QStringLiteral("toppk")), QByteArray("9999").repeated(7));
    // Pause and resume are over for this game.
    QTest::keyClick(fenster.get(), Qt::Key_W);
    // W resumes a paused game; here it must neither hide the result nor restart the clock.
    QVERIFY(!control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    QVERIFY(!fenster->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

QTEST_MAIN(TestSpielende)
#include "tst_spielende.moc"
