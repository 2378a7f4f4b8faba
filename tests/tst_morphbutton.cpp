// SPDX-License-Identifier: GPL-2.0-or-later
// The morph button: the fade between its two pictures as the mouse comes and goes.
#include "tests/fenster.h"

#include "platform/controls/morphbutton.h"

#include <QTest>

// Sends the button an enter and a leave event and follows the fade to either end, checking
// position, repaint count and picture.
class TestMorphButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void morphButtonFadesIn251Repaints();
};

void TestMorphButton::morphButtonFadesIn251Repaints()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    auto* neu = control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2"));
    QCOMPARE(neu->size(), QSize(176, 76));
    const QImage ruhe = neu->grab().toImage();

    QEnterEvent hinein(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(neu, &hinein);
    QTRY_COMPARE_WITH_TIMEOUT(neu->morphPosition(), 250, 15000);
    // Positions 0 to 250 inclusive make 251 repaints.
    QCOMPARE(neu->morphRepaints(), 251);
    QVERIFY(neu->grab().toImage() != ruhe);

    QEvent hinaus(QEvent::Leave);
    QCoreApplication::sendEvent(neu, &hinaus);
    QTRY_COMPARE_WITH_TIMEOUT(neu->morphPosition(), 0, 15000);
    // Twice 251: the counter runs on over both fades, and the grabs in between add nothing to it.
    QCOMPARE(neu->morphRepaints(), 502);
    QCOMPARE(neu->grab().toImage(), ruhe);
}

QTEST_MAIN(TestMorphButton)
#include "tst_morphbutton.moc"
