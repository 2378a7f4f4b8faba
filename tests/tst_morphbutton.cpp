// SPDX-License-Identifier: GPL-2.0-or-later
// The morph button: the fade between its two pictures as the mouse comes and goes.
#include "tests/fenster.h"

#include "platform/controls/morphbutton.h"
#include "platform/system/jpegdecoder.h"
#include "platform/system/resourcestore.h"

#include <QTest>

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

    // The picture under the pointer is decoded as the first fade starts, once.
    const int vorher = JpegDecoder::decodeCount();
    QEnterEvent hinein(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(neu, &hinein);
    QCOMPARE(JpegDecoder::decodeCount() - vorher, 1);
    QTRY_COMPARE_WITH_TIMEOUT(neu->morphPosition(), 250, 15000);
    QCOMPARE(neu->morphRepaints(), 251);
    const QImage unterDerMaus = neu->grab().toImage();
    QVERIFY(unterDerMaus != ruhe);
    // At the end of the fade the button shows its second picture as it is.
    QCOMPARE(unterDerMaus.convertToFormat(QImage::Format_RGB888),
             JpegDecoder::decode(ResourceStore::load(QStringLiteral("KnopfNeu2"))));

    QEvent hinaus(QEvent::Leave);
    QCoreApplication::sendEvent(neu, &hinaus);
    QTRY_COMPARE_WITH_TIMEOUT(neu->morphPosition(), 0, 15000);
    QCOMPARE(neu->morphRepaints(), 502);
    QCOMPARE(neu->grab().toImage(), ruhe);

    // The second fade finds it made.
    const int nachher = JpegDecoder::decodeCount();
    QCoreApplication::sendEvent(neu, &hinein);
    QTRY_COMPARE_WITH_TIMEOUT(neu->morphPosition(), 250, 15000);
    QCOMPARE(neu->grab().toImage(), unterDerMaus);
    QCOMPARE(JpegDecoder::decodeCount(), nachher);
}

QTEST_MAIN(TestMorphButton)
#include "tst_morphbutton.moc"
