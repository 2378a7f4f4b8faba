// SPDX-License-Identifier: GPL-2.0-or-later
// A picture control whose picture is made on first use, and drawn stretched.
#include "platform/controls/picturebox.h"

#include "platform/controls/sizedpicture.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <stdexcept>

class TestPictureBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sourceRunsOnceAtFirstUse_data();
    void sourceRunsOnceAtFirstUse();
    void setPictureDropsTheSource();
    void failingSourceFailsOnceAndLeavesNoPicture();
    void stretchedAsDrawnStraightAway_data();
    void stretchedAsDrawnStraightAway();
    void stretchedPictureFollowsPictureAndSize();
    void sizedPictureMadeOncePerSize();
    void sizedSourceWaitsForFirstUse();
};

namespace {

QImage farbbild(QSize size, QColor farbe)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(farbe);
    return image;
}

} // namespace

void TestPictureBox::sourceRunsOnceAtFirstUse_data()
{
    QTest::addColumn<bool>("drawn");
    QTest::newRow("asked for") << false;
    QTest::newRow("drawn") << true;
}

void TestPictureBox::sourceRunsOnceAtFirstUse()
{
    QFETCH(bool, drawn);
    PictureBox box;
    box.resize(20, 10);
    int calls = 0;
    box.setPictureSource([&calls] {
        ++calls;
        return farbbild(QSize(4, 2), Qt::red);
    });
    QCOMPARE(calls, 0);

    if (drawn) {
        // Drawn stretched over the whole control, as a picture set outright is.
        const QImage shown = box.grab().toImage();
        QCOMPARE(calls, 1);
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(19, 9), QColor(Qt::red));
    }
    QCOMPARE(box.picture(), farbbild(QSize(4, 2), Qt::red));
    box.grab();
    QCOMPARE(box.picture().size(), QSize(4, 2));
    QCOMPARE(calls, 1);
}

void TestPictureBox::setPictureDropsTheSource()
{
    PictureBox box;
    int calls = 0;
    box.setPictureSource([&calls] {
        ++calls;
        return farbbild(QSize(4, 2), Qt::red);
    });
    box.setPicture(farbbild(QSize(3, 3), Qt::green));
    QCOMPARE(box.picture(), farbbild(QSize(3, 3), Qt::green));
    QCOMPARE(calls, 0);
}

void TestPictureBox::failingSourceFailsOnceAndLeavesNoPicture()
{
    PictureBox box;
    box.setPicture(farbbild(QSize(3, 3), Qt::green));
    int calls = 0;
    box.setPictureSource([&calls]() -> QImage {
        ++calls;
        throw std::runtime_error("kein Bild");
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, box.picture());
    QVERIFY(box.picture().isNull());
    QCOMPARE(calls, 1);
}

namespace {

// Every pixel different, so that a pixel taken from the wrong place shows.
QImage rauschen(QSize size, quint32 seed)
{
    QRandomGenerator zufall(seed);
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, zufall.generate() | 0xff000000);
        }
    }
    return image;
}

// A picture box at a place on a window of the board's colour, as drawn there.
QImage gezeigt(const QImage& picture, const QRect& place)
{
    QWidget fenster;
    fenster.resize(place.right() + 20, place.bottom() + 20);
    fenster.setAutoFillBackground(true);
    QPalette gelb = fenster.palette();
    gelb.setColor(QPalette::Window, QColor(245, 245, 53));
    fenster.setPalette(gelb);
    auto* box = new PictureBox(&fenster);
    box->setGeometry(place);
    box->setPicture(picture);
    return fenster.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The same, drawn the plain way: stretched onto the window where it stands.
QImage geradeSo(const QImage& picture, const QRect& place, QSize fenster = {})
{
    if (fenster.isEmpty()) {
        fenster = QSize(place.right() + 20, place.bottom() + 20);
    }
    QImage bild(fenster, QImage::Format_RGB32);
    bild.fill(QColor(245, 245, 53));
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(place, picture);
    return bild;
}

QImage bildVon(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestPictureBox::stretchedAsDrawnStraightAway_data()
{
    QTest::addColumn<QSize>("bildgroesse");
    QTest::addColumn<QRect>("ort");
    // The back and a face on card slot 1 of a board centred on 1024 x 768.
    QTest::newRow("back 200 on 108") << QSize(200, 200) << QRect(120, 102, 108, 108);
    QTest::newRow("face 375 on 108") << QSize(375, 375) << QRect(120, 102, 108, 108);
    QTest::newRow("odd place and size") << QSize(211, 157) << QRect(7, 13, 97, 61);
    QTest::newRow("one to one") << QSize(108, 108) << QRect(3, 3, 108, 108);
    // Enlarged, as the overlay's picture: drawn afresh each time.
    QTest::newRow("enlarged") << QSize(79, 45) << QRect(-26, -2, 130, 48);
}

void TestPictureBox::stretchedAsDrawnStraightAway()
{
    QFETCH(QSize, bildgroesse);
    QFETCH(QRect, ort);
    const QImage bild = rauschen(bildgroesse, 18);
    QCOMPARE(gezeigt(bild, ort), geradeSo(bild, ort));
}

void TestPictureBox::stretchedPictureFollowsPictureAndSize()
{
    const QImage ruecken = rauschen(QSize(200, 200), 1);
    const QImage gesicht = rauschen(QSize(375, 375), 2);
    QWidget fenster;
    fenster.resize(300, 300);
    // Two cards with one back, as the board deals them.
    auto* eins = new PictureBox(&fenster);
    auto* zwei = new PictureBox(&fenster);
    eins->setGeometry(3, 3, 108, 108);
    zwei->setGeometry(116, 3, 108, 108);
    eins->setPicture(ruecken);
    zwei->setPicture(ruecken);
    const QImage rueckenGezeigt = bildVon(eins);
    QCOMPARE(bildVon(zwei), rueckenGezeigt);

    // Turned over and back again; then drawn at another size.
    eins->setPicture(gesicht);
    QCOMPARE(bildVon(eins), geradeSo(gesicht, QRect(0, 0, 108, 108), QSize(108, 108)));
    QCOMPARE(bildVon(zwei), rueckenGezeigt);
    eins->setPicture(ruecken);
    QCOMPARE(bildVon(eins), rueckenGezeigt);
    eins->resize(90, 100);
    QCOMPARE(bildVon(eins), geradeSo(ruecken, QRect(0, 0, 90, 100), QSize(90, 100)));
}

// Made for the size shown, once for all controls of that size, again when the
// size changes; a failure then keeps the picture made before.
void TestPictureBox::sizedPictureMadeOncePerSize()
{
    QList<QSize> gemacht;
    bool scheitern = false;
    auto bild = std::make_shared<SizedPicture>([&](QSize pixels) {
        gemacht.append(pixels);
        if (scheitern) {
            throw std::runtime_error("kein Bild");
        }
        return farbbild(pixels, gemacht.size() == 1 ? Qt::red : Qt::blue);
    });
    QWidget fenster;
    fenster.resize(300, 300);
    auto* eins = new PictureBox(&fenster);
    auto* zwei = new PictureBox(&fenster);
    eins->setGeometry(3, 3, 40, 30);
    zwei->setGeometry(50, 3, 40, 30);
    eins->setPicture(bild);
    zwei->setPicture(bild);
    QCOMPARE(gemacht, QList<QSize>{QSize(40, 30)});
    QCOMPARE(eins->picture(), farbbild(QSize(40, 30), Qt::red));
    QCOMPARE(bildVon(zwei),
             geradeSo(farbbild(QSize(40, 30), Qt::red), QRect(0, 0, 40, 30), QSize(40, 30)));

    eins->resize(60, 50);
    QCOMPARE(bildVon(eins),
             geradeSo(farbbild(QSize(60, 50), Qt::blue), QRect(0, 0, 60, 50), QSize(60, 50)));
    QCOMPARE(gemacht.last(), QSize(60, 50));

    scheitern = true;
    eins->resize(70, 70);
    QCOMPARE(bildVon(eins),
             geradeSo(farbbild(QSize(60, 50), Qt::blue), QRect(0, 0, 70, 70), QSize(70, 70)));
    QCOMPARE(gemacht.last(), QSize(70, 70));
    // Tried once for that size, not at every paint.
    const qsizetype versuche = gemacht.size();
    bildVon(eins);
    QCOMPARE(gemacht.size(), versuche);
}

// Made at the first use, for the size then; a failure then is the first
// use's, once, as a plain source's is.
void TestPictureBox::sizedSourceWaitsForFirstUse()
{
    QList<QSize> gemacht;
    bool scheitern = true;
    PictureBox box;
    box.resize(30, 20);
    box.setPictureSource(std::make_shared<SizedPicture>([&](QSize pixels) {
        gemacht.append(pixels);
        if (scheitern) {
            throw std::runtime_error("kein Bild");
        }
        return farbbild(pixels, Qt::red);
    }));
    QVERIFY(gemacht.isEmpty());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, box.picture());
    QVERIFY(box.picture().isNull());
    QCOMPARE(gemacht, QList<QSize>{QSize(30, 20)});

    scheitern = false;
    box.resize(40, 25);
    QCOMPARE(box.picture(), farbbild(QSize(40, 25), Qt::red));
}

QTEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
