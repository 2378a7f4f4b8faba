// SPDX-License-Identifier: GPL-2.0-or-later
// The deal: every picture twice over many seeds, on a stand-in board; on the
// real window, counters, labels and clock reset.
#include "tests/attrappen.h"
#include "tests/fenster.h"

#include "game/mischen.h"
#include "platform/controls/panel.h"
#include "platform/controls/rotolabel.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimer>

// Drives the shuffle at two levels. The first tests feed a chain of known seeds to Regeln::mischen
// and count the pictures that land in the slots of a bare Spielzustand. The later ones go through
// a complete window, to see what a deal resets around the cards and where its seed comes from. The
// seed source is shared by all deals, so a test sets it before the deal it is meant for.
class TestMischen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPictureTwiceOverManySeeds();
    void smallBoardPicksItsPicturesAtRandom_data();
    void smallBoardPicksItsPicturesAtRandom();
    void resetsCountersLabelsAndClock();
    void seedIsTimeOfDayInMilliseconds();
};

void TestMischen::everyPictureTwiceOverManySeeds()
{
    // The seed source outlives the test function. The guard puts back an empty one even when a
    // failed check returns early.
    const auto saatZurueck = qScopeGuard([] { Regeln::setzeSaatquelle({}); });
    Spielzustand z;
    Tischattrappe tisch(z);
    QSet<QByteArray> deals;
    for (int saat = 0; saat < 500; ++saat) {
        // Fixed seeds 0, 7919, 15838 and so on make a failing deal repeatable.
        Regeln::setzeSaatquelle([saat] { return saat * 7919; });
        Regeln::mischen(z, tisch);
        std::array<int, Paaranzahl + 1> anzahl{};
        const auto& karten = z.karten;
        for (int s = 1; s <= Kartenanzahl; ++s) {
            // The picture number becomes an index on the next line, so its range has to be checked
            // first. Entry 0 of the counters stays unused.
            QVERIFY2(karten[s] >= 1 && karten[s] <= Paaranzahl, qPrintable(QString::number(s)));
            ++anzahl[karten[s]];
        }
        for (int bild = 1; bild <= Paaranzahl; ++bild) {
            QCOMPARE(anzahl[bild], 2);
        }
        // Equal deals fall together in the set, so its size is the number of different deals.
        deals.insert(QByteArray(reinterpret_cast<const char*>(karten.data()), karten.size()));
    }
    // A deal that ignored its seed would repeat itself.
    QVERIFY(deals.size() > 490);
}

void TestMischen::smallBoardPicksItsPicturesAtRandom_data()
{
    QTest::addColumn<int>("paare");
    // The full board is left out: it uses every picture, so there is no choice to test.
    for (const int paare : Brett::Groessen) {
        if (paare < Paaranzahl) {
            QTest::addRow("%d pairs", paare) << paare;
        }
    }
}

// Each deal of a smaller board lies on its own slots, its pictures twice each;
// over many deals every one of the fourteen pictures comes about as often.
void TestMischen::smallBoardPicksItsPicturesAtRandom()
{
    QFETCH(int, paare);
    const auto saatZurueck = qScopeGuard([] { Regeln::setzeSaatquelle({}); });
    Spielzustand z;
    z.brett = Brett(paare);
    Tischattrappe tisch(z);
    constexpr int Deals = 700;
    std::array<int, Paaranzahl + 1> gewaehlt{};
    for (int saat = 0; saat < Deals; ++saat) {
        Regeln::setzeSaatquelle([saat] { return saat * 7919; });
        Regeln::mischen(z, tisch);
        std::array<int, Paaranzahl + 1> anzahl{};
        for (int s = 1; s <= Kartenanzahl; ++s) {
            // Slots past the board must be empty: with 6 pairs, slots 13 to 28 hold 0.
            if (s > 2 * paare) {
                QCOMPARE(int(z.karten[s]), 0);
                continue;
            }
            QVERIFY2(z.karten[s] >= 1 && z.karten[s] <= Paaranzahl, qPrintable(QString::number(s)));
            ++anzahl[z.karten[s]];
        }
        int bilder = 0;
        for (int bild = 1; bild <= Paaranzahl; ++bild) {
            QVERIFY(anzahl[bild] == 0 || anzahl[bild] == 2);
            if (anzahl[bild] == 2) {
                ++bilder;
                // Counts deals that chose the picture, not cards, so it grows by one per deal at
                // most.
                ++gewaehlt[bild];
            }
        }
        QCOMPARE(bilder, paare);
    }
    // Each picture is expected in Deals x paare / 14 deals.
    const int erwartet = Deals * paare / Paaranzahl;
    // With 7 pairs, 700 * 7 / 14 gives 350 expected deals, and counts from 234 to 465 pass.
    for (int bild = 1; bild <= Paaranzahl; ++bild) {
        QVERIFY2(gewaehlt[bild] > erwartet * 2 / 3 && gewaehlt[bild] < erwartet * 4 / 3,
                 qPrintable(QStringLiteral("picture %1: %2 deals of about %3")
                                .arg(bild)
                                .arg(gewaehlt[bild])
                                .arg(erwartet)));
    }
}

void TestMischen::resetsCountersLabelsAndClock()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    Spielzustand& z = fenster->zustand();
    // Every value starts away from its reset state, so a deal that left one alone would show.
    z.spielzuege = 9;
    z.paare = 3;
    z.sekunden = 42;
    z.punkte = 777;
    z.aufgedeckt = 2;
    auto* timer = fenster->findChild<QTimer*>(QStringLiteral("Timer1"));
    timer->start();
    control<Panel>(*fenster, QStringLiteral("Panel1"))->show();
    control<TXRVRotoLabel>(*fenster, QStringLiteral("Lbspielzug1"))
        ->setCaption(QStringLiteral("9"));

    fenster->mischen();

    QCOMPARE(z.spielzuege, 0);
    QCOMPARE(z.paare, 0);
    QCOMPARE(z.sekunden, 0);
    QCOMPARE(z.spielzuegetext, QByteArray("0"));
    QCOMPARE(z.sekundentext, QByteArray("0"));
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("Lbspielzug1"))->caption(),
             QStringLiteral("0"));
    // The label carries the unit, while sekundentext above holds the bare number.
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("Lbspielzeit1"))->caption(),
             QStringLiteral("0s"));
    QVERIFY(!timer->isActive());
    QVERIFY(control<Panel>(*fenster, QStringLiteral("Panel1"))->isHidden());
    // The deal leaves the score and the turn state to its callers.
    QCOMPARE(z.punkte, 777);
    QCOMPARE(z.aufgedeckt, 2);
}

void TestMischen::seedIsTimeOfDayInMilliseconds()
{
    Testumgebung umgebung;
    const QTime vorher = QDateTime::currentDateTimeUtc().time();
    const int saat = Regeln::tageszeitMillisekunden();
    const QTime nachher = QDateTime::currentDateTimeUtc().time();
    // Past midnight the later time is the smaller one, for example 86399999 before and 3 after;
    // neither bound means anything then, so both are waived.
    QVERIFY(saat >= vorher.msecsSinceStartOfDay() || nachher < vorher);
    QVERIFY(saat <= nachher.msecsSinceStartOfDay() || nachher < vorher);

    // Two windows dealt with the same seed lie alike.
    Regeln::setzeSaatquelle([] { return 12345; });
    // The source must be set before the windows are made, as the cards compared are those each
    // window starts with.
    auto a = umgebung.fenster();
    auto b = umgebung.fenster();
    QCOMPARE(a->zustand().karten, b->zustand().karten);
}

QTEST_MAIN(TestMischen)
#include "tst_mischen.moc"
