// SPDX-License-Identifier: GPL-2.0-or-later
// The game clock on the real window: Timer1 and what each tick shows, and on
// the real event loop its first tick, which never comes before a whole second
// has passed, whether the clock was started by a card or resumed after a
// pause. Twenty windows run at once, so one second of waiting sees twenty
// first ticks.
#include "tests/fenster.h"

#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"

#include <QElapsedTimer>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

class TestUhr : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clockCountsFromTheFirstClick();
    void firstTickNeverEarly();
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

void TestUhr::firstTickNeverEarly()
{
    Testumgebung umgebung;
    struct Lauf
    {
        std::unique_ptr<Tmemory1> fenster;
        QElapsedTimer seitStart;
        qint64 ersterTick = -1;
        int sekundenBeimErstenTick = -1;
    };
    std::vector<Lauf> laeufe(20);
    for (Lauf& lauf : laeufe) {
        lauf.fenster = umgebung.fenster();
        lauf.fenster->zustand().tonan = 0;
        auto* timer = lauf.fenster->findChild<QTimer*>(QStringLiteral("Timer1"));
        connect(timer, &QTimer::timeout, this, [&lauf] {
            if (lauf.ersterTick < 0) {
                lauf.ersterTick = lauf.seitStart.elapsed();
                lauf.sekundenBeimErstenTick = lauf.fenster->zustand().sekunden;
            }
        });
    }
    for (std::size_t i = 0; i < laeufe.size(); ++i) {
        Lauf& lauf = laeufe[i];
        auto* timer = lauf.fenster->findChild<QTimer*>(QStringLiteral("Timer1"));
        // The time is taken before the step that starts the clock, so that
        // the work of the step itself can only make the delay look longer.
        if (i % 2 == 0) {
            lauf.seitStart.start();
            QTest::mouseClick(karte(*lauf.fenster, 1), Qt::LeftButton);
        } else {
            QTest::mouseClick(karte(*lauf.fenster, 1), Qt::LeftButton);
            QTest::keyClick(lauf.fenster.get(), Qt::Key_P);
            QVERIFY(!timer->isActive());
            lauf.seitStart.start();
            QTest::keyClick(lauf.fenster.get(), Qt::Key_W);
        }
        QVERIFY(timer->isActive());
    }

    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(laeufe.begin(), laeufe.end(), [](const Lauf& l) { return l.ersterTick >= 0; }),
        5000);
    // Windows' timers count on a clock of their own with whole milliseconds, so
    // measured against ours a tick on time can read one millisecond short.
    const qint64 frueh = QSysInfo::productType() == QLatin1String("windows") ? 1 : 0;
    for (std::size_t i = 0; i < laeufe.size(); ++i) {
        QVERIFY2(
            laeufe[i].ersterTick >= 1000 - frueh,
            qPrintable(
                QStringLiteral("run %1: first tick after %2 ms").arg(i).arg(laeufe[i].ersterTick)));
        QCOMPARE(laeufe[i].sekundenBeimErstenTick, 1);
    }
}

QTEST_MAIN(TestUhr)
#include "tst_uhr.moc"
