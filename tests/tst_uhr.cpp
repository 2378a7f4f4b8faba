// SPDX-License-Identifier: GPL-2.0-or-later
// The game clock on the real window: Timer1 and what each tick shows.
#include "tests/fenster.h"

#include "platform/controls/rotolabel.h"

#include <QTest>
#include <QTimer>

class TestUhr : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clockCountsFromTheFirstClick();
};

void TestUhr::clockCountsFromTheFirstClick()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    auto* timer = fenster->findChild<QTimer*>(QStringLiteral("Timer1"));
    auto* lbspielzeit1 = control<TXRVRotoLabel>(*fenster, QStringLiteral("Lbspielzeit1"));
    QVERIFY(!timer->isActive());

    paareFinden(*fenster, 1);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    timer1Ticken(*fenster);
    QCOMPARE(lbspielzeit1->caption(), QStringLiteral("1s"));
    QCOMPARE(fenster->zustand().punkte, 10000 - 100 - 10);
    for (int i = 1; i < 75; ++i) {
        timer1Ticken(*fenster);
    }
    QCOMPARE(lbspielzeit1->caption(), QStringLiteral("75s"));
    QCOMPARE(fenster->zustand().sekundentext, QByteArray("75"));
    QCOMPARE(fenster->zustand().punkte, 10000 - 100 - 750);
}

QTEST_MAIN(TestUhr)
#include "tst_uhr.moc"
