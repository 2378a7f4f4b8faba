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

class TestMischen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPictureTwiceOverManySeeds();
    void resetsCountersLabelsAndClock();
    void seedIsTimeOfDayInMilliseconds();
};

void TestMischen::everyPictureTwiceOverManySeeds()
{
    // Clears the seed source however the function ends, since a failed check returns early.
    const auto saatZurueck = qScopeGuard([] { Regeln::setzeSaatquelle({}); });
    Spielzustand z;
    Tischattrappe tisch(z);
    QSet<QByteArray> deals;
    for (int saat = 0; saat < 500; ++saat) {
        // The seeds run 0, 7919, 15838 and so on to 499 * 7919 = 3951581, which fits an int
        // easily.
        Regeln::setzeSaatquelle([saat] { return saat * 7919; });
        Regeln::mischen(z, tisch);
        std::array<int, Paaranzahl + 1> anzahl{};
        const auto& karten = z.karten;
        for (int s = 1; s <= Kartenanzahl; ++s) {
            // Has to come before the count below, where a value out of range would index outside
            // anzahl.
            QVERIFY2(karten[s] >= 1 && karten[s] <= Paaranzahl, qPrintable(QString::number(s)));
            ++anzahl[karten[s]];
        }
        for (int bild = 1; bild <= Paaranzahl; ++bild) {
            QCOMPARE(anzahl[bild], 2);
        }
        deals.insert(QByteArray(reinterpret_cast<const char*>(karten.data()), karten.size()));
    }
    // A deal that ignored its seed would repeat itself.
    QVERIFY(deals.size() > 490);
}

void TestMischen::resetsCountersLabelsAndClock()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    Spielzustand& z = fenster->zustand();
    // Values a fresh deal does not have, so a reset that is left out shows.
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
    // If nachher is earlier than vorher, midnight UTC has passed between the readings and neither
    // bound applies: with 86399999 before and 2 after, a correct seed of 1 lies below vorher.
    QVERIFY(saat >= vorher.msecsSinceStartOfDay() || nachher < vorher);
    QVERIFY(saat <= nachher.msecsSinceStartOfDay() || nachher < vorher);

    // Two windows dealt with the same seed lie alike.
    Regeln::setzeSaatquelle([] { return 12345; });
    // The windows deal while they are made, so the seed has to be set before this.
    auto a = umgebung.fenster();
    auto b = umgebung.fenster();
    QCOMPARE(a->zustand().karten, b->zustand().karten);
}

QTEST_MAIN(TestMischen)
#include "tst_mischen.moc"
