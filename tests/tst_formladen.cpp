// SPDX-License-Identifier: GPL-2.0-or-later
// The window as the player first sees it: places, stacking and the covered deal.
#include "tests/fenster.h"

#include "platform/controls/cursortable.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/system/jpegdecoder.h"

#include <QLineEdit>
#include <QTest>

// Checks the built window mostly by geometry and hit-testing. childAt() on a panel returns the
// topmost child at a point and skips hidden ones, so it proves the stacking order without
// comparing pixels. Points are relative to the panel that is asked, either the board Spielflaeche
// or a panel lying on it. Each test builds its own environment and window; some go on to show the
// overlay, play a game to its end or count picture decodes.
class TestFormLaden : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardPlaces_data();
    void cardPlaces();
    void overlayLiesOverEveryCard();
    void overlayPictureWaitsUntilItIsDrawn();
    void nameEntryHidesTheBestList();
    void linkShadowLiesUnderTheLink();
    void dealtAndCoveredAfterStart();
};

void TestFormLaden::cardPlaces_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("1, top left") << 1 << QPoint(3, 3);
    QTest::newRow("7, top right") << 7 << QPoint(681, 3);
    QTest::newRow("8, second row") << 8 << QPoint(3, 116);
    // Seven cards to a row, 113 pixels apart (108 for the card, 5 for the gap), starting at 3.
    // Slot 26 is column 4 of row 3, both counted from 0: x = 3 + 4 * 113 = 455, y = 3 + 3 * 113 =
    // 342.
    QTest::newRow("26, created last") << 26 << QPoint(455, 342);
    QTest::newRow("27") << 27 << QPoint(568, 342);
    QTest::newRow("28, bottom right") << 28 << QPoint(681, 342);
}

void TestFormLaden::cardPlaces()
{
    QFETCH(int, slot);
    QFETCH(QPoint, place);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    PictureBox* bild = karte(*fenster, slot);
    QVERIFY(bild);
    QCOMPARE(bild->geometry(), QRect(place, QSize(108, 108)));
    QCOMPARE(bild->tag(), slot);
    QCOMPARE(bild->parentWidget()->objectName(), QStringLiteral("Spielflaeche"));
}

void TestFormLaden::overlayLiesOverEveryCard()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    auto* brett = control<Panel>(*fenster, QStringLiteral("Spielflaeche"));
    auto* panel1 = control<Panel>(*fenster, QStringLiteral("Panel1"));
    const QPoint mitteVon26 = karte(*fenster, 26)->geometry().center();
    // The card itself is hit while the overlay is hidden, so the hits in the loop below come from
    // showing Panel1.
    QCOMPARE(brett->childAt(mitteVon26), karte(*fenster, 26));

    panel1->show();
    for (int s = 1; s <= Kartenanzahl; ++s) {
        QWidget* oben = brett->childAt(karte(*fenster, s)->geometry().center());
        // The hit may be the panel or something inside it, such as its picture; either one covers
        // the card. The slot number is printed on failure.
        QVERIFY2(oben && (oben == panel1 || panel1->isAncestorOf(oben)),
                 qPrintable(QString::number(s)));
    }
    // The buttons' row stays uncovered.
    QCOMPARE(brett->childAt(QPoint(550 + 88, 472 + 60)),
             control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")));

    // The overlay's picture is the middle of a stretched 1300 x 475 picture.
    auto* image29 = control<PictureBox>(*fenster, QStringLiteral("Image29"));
    // The negative left and top put the picture's corner outside its parent, which clips it. The
    // stored picture keeps its own 786 x 448, so the stretching is left to the drawing.
    QCOMPARE(image29->geometry(), QRect(-259, -15, 1300, 475));
    QCOMPARE(image29->picture().size(), QSize(786, 448));
}

void TestFormLaden::overlayPictureWaitsUntilItIsDrawn()
{
    Testumgebung umgebung;
    // The counter runs on for the whole process, and other tests decode pictures too, so only the
    // difference from this value counts.
    const int vorher = JpegDecoder::decodeCount();
    auto fenster = umgebung.fenster();
    // The three buttons at rest and the back of the covered deal: what the
    // board shows. The pictures under the pointer wait for the pointer.
    QCOMPARE(JpegDecoder::decodeCount() - vorher, 4);

    fenster->show();
    auto* panel1 = control<Panel>(*fenster, QStringLiteral("Panel1"));
    panel1->show();
    // grab() renders the panel, and this first drawing brings the fifth decode.
    panel1->grab();
    QCOMPARE(JpegDecoder::decodeCount() - vorher, 5);
    auto* image29 = control<PictureBox>(*fenster, QStringLiteral("Image29"));
    QCOMPARE(image29->picture().size(), QSize(786, 448));
    // Drawing again must reuse the decoded picture, so the count stays at 5.
    panel1->grab();
    QCOMPARE(JpegDecoder::decodeCount() - vorher, 5);
}

void TestFormLaden::nameEntryHidesTheBestList()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    // The name box is made when a game first asks for a name, not at start.
    QVERIFY(!control<QLineEdit>(*fenster, QStringLiteral("Memo1")));
    fenster->show();
    fenster->activateWindow();
    paareFinden(*fenster, 14);
    auto* panel1 = control<Panel>(*fenster, QStringLiteral("Panel1"));
    auto* panel2 = control<Panel>(*fenster, QStringLiteral("Panel2"));
    QVERIFY(panel2->isVisible());
    const auto* namen4 = control<TXRVRotoLabel>(*fenster, QStringLiteral("namen4"));
    QWidget* oben = panel1->childAt(namen4->geometry().center());
    QVERIFY(oben == panel2 || panel2->isAncestorOf(oben));
    // The heading above stays visible.
    QCOMPARE(panel1->childAt(QPoint(200, 170)),
             control<TXRVRotoLabel>(*fenster, QStringLiteral("XRVRotoLabel1")));
    auto* memo1 = control<QLineEdit>(*fenster, QStringLiteral("Memo1"));
    QVERIFY(memo1);
    QCOMPARE(memo1->parentWidget(), panel2);
    QCOMPARE(memo1->geometry(), QRect(96, 48, 241, 41));
    // Above the prompt, whose bottom row it shares.
    QCOMPARE(panel2->childAt(QPoint(200, 48)), memo1);
    // Keys pass the window's preview on to the box; the eleventh character is refused (ten as
    // the list counts them, an emoji one of them: tst_namenseingabe).
    QTRY_VERIFY(memo1->hasFocus());
    QTest::keyClicks(memo1, QStringLiteral("Annabellchen"));
    QCOMPARE(memo1->text(), QStringLiteral("Annabellch"));
    QCOMPARE(memo1->focusPolicy() != Qt::NoFocus, true);
    QCOMPARE(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton3"))->focusPolicy(),
             Qt::NoFocus);
}

void TestFormLaden::linkShadowLiesUnderTheLink()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    auto* brett = control<Panel>(*fenster, QStringLiteral("Spielflaeche"));
    auto* label1 = control<TextLabel>(*fenster, QStringLiteral("Label1"));
    auto* label2 = control<TextLabel>(*fenster, QStringLiteral("Label2"));
    QCOMPARE(label2->pos(), label1->pos() + QPoint(1, 1));
    QCOMPARE(label2->caption(), label1->caption());
    QCOMPARE(brett->childAt(label1->geometry().center()), label1);
    // The strip at the shadow's right edge shows the arrow, the link the hand.
    const QPoint rand(label2->geometry().right(), label2->geometry().center().y());
    QCOMPARE(brett->childAt(rand), label2);
    QCOMPARE(label2->cursor().shape(), Qt::ArrowCursor);
    // Qt reports BitmapCursor for a cursor built from an image, as opposed to its standard shapes.
    QCOMPARE(label1->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(karte(*fenster, 1)->cursor().hotSpot(), QPoint(5, 2));
    QCOMPARE(karte(*fenster, 1)->cursor().bitmap().size(), QSize(32, 32));
}

void TestFormLaden::dealtAndCoveredAfterStart()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    QVERIFY(umgebung.meldungen.isEmpty());
    const QImage ruecken = karte(*fenster, 1)->picture();
    QCOMPARE(ruecken.size(), QSize(200, 200));
    for (int s = 1; s <= Kartenanzahl; ++s) {
        // QImage compares by content, so one differing card, for instance one dealt face up, fails
        // here.
        QCOMPARE(karte(*fenster, s)->picture(), ruecken);
    }
    const Spielzustand& z = fenster->zustand();
    QCOMPARE(z.punkte, 10000);
    QCOMPARE(z.aufgedeckt, 0);
    auto* brett = control<Panel>(*fenster, QStringLiteral("Spielflaeche"));
    // isVisible() would be false here, since the window has not been shown. isHidden() tells only
    // whether the board itself is hidden.
    QVERIFY(!brett->isHidden());
    QCOMPARE(brett->geometry(), QRect(117, 99, 790, 570));
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Memory"));
    QVERIFY(fenster->windowFlags() & Qt::FramelessWindowHint);
}

QTEST_MAIN(TestFormLaden)
#include "tst_formladen.moc"
