// SPDX-License-Identifier: GPL-2.0-or-later
// Card pictures: decoded anew each time, and a picture that cannot be had
// changes no card.
#include "tests/dateien.h"
#include "tests/fenster.h"

#include "media/kartenbilder.h"
#include "platform/controls/picturebox.h"
#include "platform/system/errors.h"
#include "platform/system/jpegdecoder.h"
#include "platform/system/resourcestore.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>

namespace {

// With libjpeg itself: Qt's JPEG plugin is not everywhere the game runs.
QByteArray jpeg(const QImage& bild)
{
    // RGB888 holds three bytes a pixel in the order red, green, blue, which is what
    // input_components and in_color_space announce below.
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr fehler{};
    // The error manager has to be in place before jpeg_create_compress, which already reports its
    // own errors through it.
    info.err = jpeg_std_error(&fehler);
    jpeg_create_compress(&info);
    unsigned char* puffer = nullptr;
    unsigned long groesse = 0;
    // Given a null buffer of size zero, libjpeg allocates one itself and enlarges it as needed, so
    // it falls to this function to free it.
    jpeg_mem_dest(&info, &puffer, &groesse);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // This reads in_color_space, so that must be set first; it also resets the quality, so
    // jpeg_set_quality has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are fetched one at a time because QImage may pad each to a multiple of four bytes.
        // The cast only meets libjpeg's signature, which takes a non-const row; writing a row
        // advances next_scanline and so ends the loop.
        JSAMPROW zeile = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &zeile, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Pointer and size are final only after jpeg_finish_compress. The QByteArray copies the bytes,
    // so the buffer can be freed right after.
    const QByteArray daten(reinterpret_cast<const char*>(puffer), qsizetype(groesse));
    std::free(puffer);
    return daten;
}

// Slot s ends up at index s - 1. The copies keep their pixels when a card later gets another
// picture, so two such lists compare the board before and after a step.
QList<QImage> bilderAllerKarten(Tmemory1& fenster)
{
    QList<QImage> bilder;
    for (int s = 1; s <= Kartenanzahl; ++s) {
        bilder.append(karte(fenster, s)->picture());
    }
    return bilder;
}

} // namespace

// Tests that need a missing, damaged or odd picture change the copied resources before they make
// the window, then click a slot that slotsVon gives for that picture's number, so they do not
// depend on where the deal puts it.
class TestKartenbilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void faceNames();
    void missingFaceIsReportedAndCardKeepsItsBack();
    void damagedPictureIsReportedAndChangesNoCard_data();
    void damagedPictureIsReportedAndChangesNoCard();
    void pictureOfAnotherSizeFillsTheCard();
    void zudeckenDecodesTheBackOnce_data();
    void zudeckenDecodesTheBackOnce();
    void zurueckdrehenChangesOnlyThePair();
};

void TestKartenbilder::faceNames()
{
    // The number leads without padding, checked with one digit and with two.
    QCOMPARE(Kartenbilder::bildname(7), QStringLiteral("7Bild"));
    QCOMPARE(Kartenbilder::bildname(12), QStringLiteral("12Bild"));
    // Every face the deal can ask for is there, in the size the board was drawn for.
    for (int bild = 1; bild <= Paaranzahl; ++bild) {
        QCOMPARE(Kartenbilder::bildladen(Kartenbilder::bildname(bild)).size(), QSize(375, 375));
    }
}

void TestKartenbilder::missingFaceIsReportedAndCardKeepsItsBack()
{
    Testumgebung umgebung;
    const QString ordner = umgebung.ressourcenKopieren();
    // If nothing was removed, the click below would simply turn the card, so the test stops here.
    QVERIFY(QFile::remove(ordner + QStringLiteral("/7Bild")));
    auto fenster = umgebung.fenster();
    const int slot = slotsVon(*fenster, 7).first();
    const QImage ruecken = karte(*fenster, slot)->picture();

    QTest::mouseClick(karte(*fenster, slot), Qt::LeftButton);

    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen[0].text, QStringLiteral("Ressource 7Bild nicht gefunden."));
    QCOMPARE(umgebung.meldungen[0].caption, QStringLiteral("Zwirbelhaus"));
    QCOMPARE(umgebung.meldungen[0].icon, MessageDialog::Icon::Error);
    QCOMPARE(karte(*fenster, slot)->picture(), ruecken);
    // The click does not count as the first card of a move.
    QCOMPARE(fenster->zustand().aufgedeckt, 0);

    // Another picture still turns.
    const int andere = slotsVon(*fenster, 8).first();
    QTest::mouseClick(karte(*fenster, andere), Qt::LeftButton);
    // Still the one message from before: the second click added none.
    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(karte(*fenster, andere)->picture().size(), QSize(375, 375));
}

// Each row pairs the bytes put in place of a picture with the libjpeg message code expected in the
// report. The JWRN codes are mere warnings to libjpeg, yet here they must be reported like errors.
void TestKartenbilder::damagedPictureIsReportedAndChangesNoCard_data()
{
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<int>("code");
    const QByteArray ganz = dateiLesen(QStringLiteral(":/res/3Bild"));
    // Cut in the middle of the picture data: libjpeg would fill the rest grey.
    QTest::newRow("cut in half") << ganz.left(ganz.size() / 2) << int(JWRN_JPEG_EOF);
    QTest::newRow("cut in the header") << ganz.left(300) << int(JWRN_JPEG_EOF);
    QByteArray kaputt = ganz;
    // FF D9 is JPEG's end-of-image marker, so the decoder meets the end while it still expects
    // picture data. The length stays the same.
    kaputt[ganz.size() / 2] = char(0xFF);
    kaputt[ganz.size() / 2 + 1] = char(0xD9);
    QTest::newRow("end marker in the data") << kaputt << int(JWRN_HIT_MARKER);
    // Headers claiming more pixels than Qt lets an image reader allocate (a
    // square picture just beyond the limit, and one of 10 GB): refused before
    // anything that large is allocated.
    qsizetype sof = ganz.indexOf("\xFF\xC0");
    // The frame header starts with FF C0 in a baseline JPEG and with FF C2 in a progressive one.
    if (sof < 0) {
        sof = ganz.indexOf("\xFF\xC2");
    }
    QVERIFY(sof > 0);
    const auto mitSeite = [&](int seite) {
        QByteArray daten = ganz;
        // After the marker come two bytes of length and one of precision, so the height lies at
        // sof + 5 and the width at sof + 7, each with the high byte first. A side of 60000 is
        // written as EA 60.
        for (const qsizetype at : {sof + 5, sof + 7}) {
            daten[at] = char(seite >> 8);
            daten[at + 1] = char(seite & 0xFF);
        }
        return daten;
    };
    // Qt gives the limit in megabytes, and 0 would mean no limit, which leaves nothing to exceed.
    const qint64 grenze = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    QVERIFY(grenze > 0);
    // At three bytes a pixel, a limit of 256 MB gives a root of about 9459.3, so the side becomes
    // 9460 and the picture needs 268474800 bytes against 268435456 allowed.
    const int knappDarueber = int(std::sqrt(double(grenze) / 3)) + 1;
    QTest::newRow("just beyond the allocation limit")
        << mitSeite(knappDarueber) << int(JERR_OUT_OF_MEMORY);
    QTest::newRow("60000 x 60000 pixels") << mitSeite(60000) << int(JERR_OUT_OF_MEMORY);
    QTest::newRow("no JPEG at all") << QByteArray("GIF89a and more") << int(JERR_NO_SOI);
    QTest::newRow("empty") << QByteArray() << int(JERR_INPUT_EMPTY);
}

void TestKartenbilder::damagedPictureIsReportedAndChangesNoCard()
{
    QFETCH(QByteArray, daten);
    QFETCH(int, code);
    Testumgebung umgebung;
    const QString ordner = umgebung.ressourcenKopieren();
    dateiSchreiben(ordner + QStringLiteral("/3Bild"), daten);
    auto fenster = umgebung.fenster();
    // Taken before the click, so that a change to any card shows, not just to the one clicked.
    const QList<QImage> vorher = bilderAllerKarten(*fenster);

    QTest::mouseClick(karte(*fenster, slotsVon(*fenster, 3).first()), Qt::LeftButton);

    QCOMPARE(umgebung.meldungen.size(), 1);
    QCOMPARE(umgebung.meldungen[0].text, QStringLiteral("JPEG-Fehler #%1.").arg(code));
    QVERIFY(bilderAllerKarten(*fenster) == vorher);
}

void TestKartenbilder::pictureOfAnotherSizeFillsTheCard()
{
    Testumgebung umgebung;
    const QString ordner = umgebung.ressourcenKopieren();
    // Not square on purpose: filling 108 x 108 stretches the width by 2.16 and the height by 3.6.
    // With its proportions kept, the picture would be only about 65 pixels high and miss the
    // corners checked below.
    QImage klein(50, 30, QImage::Format_RGB888);
    klein.fill(QColor(200, 20, 20));
    dateiSchreiben(ordner + QStringLiteral("/5Bild"), jpeg(klein));
    auto fenster = umgebung.fenster();
    fenster->show();
    PictureBox* bild = karte(*fenster, slotsVon(*fenster, 5).first());

    QTest::mouseClick(bild, Qt::LeftButton);

    QVERIFY2(umgebung.meldungen.isEmpty(), qPrintable(umgebung.meldungen.value(0).text));
    const QImage gezeigt = bild->grab().toImage();
    QCOMPARE(gezeigt.size(), QSize(108, 108));
    for (const QPoint p :
         {QPoint(0, 0), QPoint(107, 0), QPoint(0, 107), QPoint(107, 107), QPoint(54, 54)}) {
        const QColor c = gezeigt.pixelColor(p);
        // The bounds leave room around 200, 20, 20 because JPEG does not keep colours exactly.
        QVERIFY2(c.red() > 170 && c.green() < 60 && c.blue() < 60,
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
}

void TestKartenbilder::zudeckenDecodesTheBackOnce_data()
{
    QTest::addColumn<int>("paare");
    QTest::newRow("14 pairs") << 14;
    // Bigger cards, and the cards off the board get theirs only when shown.
    QTest::newRow("2 pairs") << 2;
}

void TestKartenbilder::zudeckenDecodesTheBackOnce()
{
    QFETCH(int, paare);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->brettWaehlen(paare);
    // Counted from here, so that decodes made while opening the window and choosing the board stay
    // out of the sums.
    const int vorher = JpegDecoder::decodeCount();
    fenster->zudecken();
    QCOMPARE(JpegDecoder::decodeCount() - vorher, 1);

    // A face is decoded anew at every click, also the same card again.
    const int slot = slotsVon(*fenster, 2).first();
    QTest::mouseClick(karte(*fenster, slot), Qt::LeftButton);
    QTest::mouseClick(karte(*fenster, slot), Qt::LeftButton);
    // One decode for the back and one for each of the two clicks.
    QCOMPARE(JpegDecoder::decodeCount() - vorher, 3);
}

void TestKartenbilder::zurueckdrehenChangesOnlyThePair()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    // Has to be fetched before the loop below paints over every card.
    const QImage ruecken = karte(*fenster, 1)->picture();
    // A picture unlike the back in size and colour, so a card that was turned back can be told
    // from one left alone.
    QImage markiert(10, 10, QImage::Format_RGB888);
    markiert.fill(Qt::green);
    for (int s = 1; s <= Kartenanzahl; ++s) {
        karte(*fenster, s)->setPicture(markiert);
    }
    // The pair is entered straight into the state, without clicks; slots 5 and 12 must then show
    // the back and the others stay green.
    fenster->zustand().feld1 = 5;
    fenster->zustand().feld2 = 12;
    fenster->zurueckdrehen();
    for (int s = 1; s <= Kartenanzahl; ++s) {
        QCOMPARE(karte(*fenster, s)->picture(), (s == 5 || s == 12) ? ruecken : markiert);
    }
}

QTEST_MAIN(TestKartenbilder)
#include "tst_kartenbilder.moc"
