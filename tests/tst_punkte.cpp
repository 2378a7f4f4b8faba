// SPDX-License-Identifier: GPL-2.0-or-later
// The score's rules without the window: what a clock tick takes and what a
// finished game keeps.
#include "tests/attrappen.h"

#include "game/punkte.h"
#include "game/spielzustand.h"

#include <QTest>

class TestPunkte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tickCostsTenPoints_data();
    void tickCostsTenPoints();
    void finalScore_data();
    void finalScore();
};

void TestPunkte::tickCostsTenPoints_data()
{
    QTest::addColumn<int>("sekunden");
    QTest::addColumn<int>("punkte");
    QTest::addColumn<int>("punkteDanach");
    QTest::newRow("first tick") << 0 << 10000 << 9990;
    QTest::newRow("75th tick") << 74 << 9260 << 9250;
    // Nothing bounds the clock: the score may go below 0 during play.
    QTest::newRow("below 0") << 1004 << 5 << -5;
}

void TestPunkte::tickCostsTenPoints()
{
    QFETCH(int, sekunden);
    QFETCH(int, punkte);
    QFETCH(int, punkteDanach);
    Spielzustand z;
    z.sekunden = sekunden;
    z.punkte = punkte;
    Tischattrappe tisch(z);

    Regeln::uhrTick(z, tisch);

    QCOMPARE(z.sekunden, sekunden + 1);
    QCOMPARE(z.sekundentext, QByteArray::number(sekunden + 1));
    QCOMPARE(z.punkte, punkteDanach);
    // The new time is shown; the tick itself neither starts nor stops anything.
    QCOMPARE(tisch.alle(), QStringLiteral("sekundenZeigen %1").arg(sekunden + 1));
}

void TestPunkte::finalScore_data()
{
    QTest::addColumn<int>("punkte");
    QTest::addColumn<int>("endpunkte");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("four digits") << 8600 << 8600 << QByteArray("8600");
    QTest::newRow("three digits") << 990 << 990 << QByteArray(" 990");
    QTest::newRow("two digits") << 50 << 50 << QByteArray("  50");
    QTest::newRow("one digit") << 0 << 0 << QByteArray("   0");
    QTest::newRow("negative: 0") << -2600 << 0 << QByteArray("   0");
}

void TestPunkte::finalScore()
{
    QFETCH(int, punkte);
    QFETCH(int, endpunkte);
    QFETCH(QByteArray, text);
    Spielzustand z;
    z.punkte = punkte;
    Regeln::endpunkteFestlegen(z);
    QCOMPARE(z.punkte, endpunkte);
    QCOMPARE(z.punktetext, text);
}

QTEST_GUILESS_MAIN(TestPunkte)
#include "tst_punkte.moc"
