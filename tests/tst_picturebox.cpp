// SPDX-License-Identifier: GPL-2.0-or-later
// A picture control whose picture is made on first use.
#include "platform/controls/picturebox.h"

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

QTEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
