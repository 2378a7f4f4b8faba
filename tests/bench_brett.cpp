// SPDX-License-Identifier: GPL-2.0-or-later
// Figures for what the player waits on: the window coming up, a card turned,
// the board covered, a button's fade. Printed, never asserted.
#include "tests/fenster.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/picturebox.h"

#include <QElapsedTimer>
#include <QTest>

class BenchBrett : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowComesUp();
    void cardTurns();
    void boardIsCovered();
    void buttonFades();
};

void BenchBrett::windowComesUp()
{
    Testumgebung umgebung;
    QBENCHMARK
    {
        auto fenster = umgebung.fenster();
    }
}

void BenchBrett::cardTurns()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->zustand().tonan = 0;
    PictureBox* karte1 = karte(*fenster, 1);
    QBENCHMARK
    {
        QTest::mouseClick(karte1, Qt::LeftButton);
    }
}

void BenchBrett::boardIsCovered()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    QBENCHMARK
    {
        fenster->zudecken();
    }
}

void BenchBrett::buttonFades()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    auto* neu = control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2"));
    QElapsedTimer uhr;
    uhr.start();
    QEnterEvent hinein(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(neu, &hinein);
    // QTest's waits sleep between rounds of events; wait for the events themselves.
    while (neu->morphPosition() != neu->morphRate() && uhr.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCOMPARE(neu->morphPosition(), neu->morphRate());
    qInfo("fade in: %d repaints in %lld ms", neu->morphRepaints(), uhr.elapsed());
}

QTEST_MAIN(BenchBrett)
#include "bench_brett.moc"
