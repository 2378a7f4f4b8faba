// SPDX-License-Identifier: GPL-2.0-or-later
// The embossed label: its caption centred, cut at the edges, lit from the top left.
#include "platform/controls/rotolabel.h"

#include <QTest>

class TestRotoLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void embossedLabelIsCentredAndCut();
    void embossedLabelShortTextCentredWithHighlight();
};

void TestRotoLabel::embossedLabelIsCentredAndCut()
{
    TXRVRotoLabel label;
    label.resize(40, 32);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    // Whole pixels: smoothed edges are blends of blue and yellow on some systems.
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    label.setColor(Qt::yellow);
    label.setFontColor(Qt::blue);
    label.setCaption(QStringLiteral("WWWWWWWWWW"));
    const QImage bild = label.grab().toImage();
    // Text too wide for the label reaches both edges.
    const auto blauInSpalte = [&](int x) {
        for (int y = 0; y < bild.height(); ++y) {
            const QColor c = bild.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 100) {
                return true;
            }
        }
        return false;
    };
    QVERIFY(blauInSpalte(0) || blauInSpalte(1));
    QVERIFY(blauInSpalte(bild.width() - 1) || blauInSpalte(bild.width() - 2));
}

namespace {

// The smallest rectangle holding every pixel of the given colour.
QRect flaecheVon(const QImage& bild, const QColor& farbe)
{
    QRect r;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (bild.pixelColor(x, y) == farbe) {
                r |= QRect(x, y, 1, 1);
            }
        }
    }
    return r;
}

} // namespace

void TestRotoLabel::embossedLabelShortTextCentredWithHighlight()
{
    TXRVRotoLabel label;
    label.resize(120, 40);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    // Whole pixels only, so that each colour can be found exactly.
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    label.setColor(Qt::yellow);
    label.setFontColor(Qt::blue);
    label.setCaption(QStringLiteral("II"));
    const QImage bild = label.grab().toImage();

    const QRect schrift = flaecheVon(bild, Qt::blue);
    QVERIFY(!schrift.isEmpty());
    // Centred: the margins left and right differ by at most the odd pixel of
    // the halving and one of the glyphs' side bearings.
    const int links = schrift.left();
    const int rechts = bild.width() - 1 - schrift.right();
    QVERIFY2(qAbs(links - rechts) <= 2,
             qPrintable(QStringLiteral("%1 / %2").arg(links).arg(rechts)));
    const int oben = schrift.top();
    const int unten = bild.height() - 1 - schrift.bottom();
    QVERIFY2(qAbs(oben - unten) <= 6, qPrintable(QStringLiteral("%1 / %2").arg(oben).arg(unten)));

    // The emboss: the same text in white one pixel up and to the left, under
    // the font colour, so the white shows only along the top and left edges.
    const QRect licht = flaecheVon(bild, Qt::white);
    QVERIFY(!licht.isEmpty());
    QCOMPARE(licht.topLeft(), schrift.topLeft() - QPoint(1, 1));
    QVERIFY(licht.right() <= schrift.right() - 1);
    QVERIFY(licht.bottom() <= schrift.bottom() - 1);

    // Without the emboss no white is drawn at all.
    label.setText3D(false);
    QVERIFY(flaecheVon(label.grab().toImage(), Qt::white).isEmpty());
}

QTEST_MAIN(TestRotoLabel)
#include "tst_rotolabel.moc"
