// SPDX-License-Identifier: GPL-2.0-or-later
// The End button and the link under it on the real window.
#include "tests/fenster.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/wavesound.h"

#include <QFileInfo>
#include <QTest>

namespace {

// Drives a real window with synthetic mouse and key events, then reads the result from two places:
// the Testumgebung, which records waits and opened links, and the window's own controls and state.
// Each test makes its own environment and takes a fresh window from it, so no state passes between
// tests. The environment is declared first and therefore outlives the window. Controls are found
// by object name.
TBSMorphButton* endeKnopf(Tmemory1& fenster)
{
    return control<TBSMorphButton>(fenster, QStringLiteral("BSMorphButton1"));
}

} // namespace

class TestEndeknopf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endButton_data();
    void endButton();
    void linkOpensTheMakersPageWhileEndIsShown();
    void linkColourFollowsTheMouse();
};

void TestEndeknopf::endButton_data()
{
    QTest::addColumn<int>("tonan");
    QTest::addColumn<QList<int>>("wartezeiten");
    // endButton() copies the first value into zustand().tonan: -1 must give exactly one recorded
    // wait of 2000 ms, 0 must leave the list empty.
    QTest::newRow("sound on: cue, then 2 s") << -1 << QList<int>{2000};
    QTest::newRow("sound off: at once") << 0 << QList<int>{};
}

void TestEndeknopf::endButton()
{
    QFETCH(int, tonan);
    QFETCH(QList<int>, wartezeiten);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    fenster->zustand().tonan = tonan;
    auto* sound = fenster->findChild<TXRVSound*>(QStringLiteral("Sound"));
    QTest::mouseClick(endeKnopf(*fenster), Qt::LeftButton);
    QCOMPARE(umgebung.wartezeiten, wartezeiten);
    // The start has already loaded memorybeginn. With tonan 0 the click leaves that name in place;
    // with -1 it replaces it with memoryende.
    QCOMPARE(QFileInfo(sound->soundFile()).fileName(),
             QLatin1String(tonan ? "memoryende" : "memorybeginn"));
    QVERIFY(!fenster->isVisible());
    QVERIFY(fenster->windowState() & Qt::WindowMinimized);
}

void TestEndeknopf::linkOpensTheMakersPageWhileEndIsShown()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    auto* label1 = control<TextLabel>(*fenster, QStringLiteral("Label1"));
    QTest::mouseClick(label1, Qt::LeftButton);
    QCOMPARE(umgebung.geoeffnet.size(), 1);
    QCOMPARE(umgebung.geoeffnet[0].host(), QStringLiteral("www.rezuvadavazez.de"));
    QTest::keyClick(fenster.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::mouseClick(label1, Qt::LeftButton);
    QCOMPARE(umgebung.geoeffnet.size(), 1);
}

void TestEndeknopf::linkColourFollowsTheMouse()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    auto* brett = control<Panel>(*fenster, QStringLiteral("Spielflaeche"));
    auto* label1 = control<TextLabel>(*fenster, QStringLiteral("Label1"));
    const QColor ruhe(0, 0, 204);
    const QColor navy(0, 0, 128);
    QCOMPARE(label1->fontColor(), ruhe);
    // The label's geometry is relative to the board, but the move is sent to the window, so the
    // point has to be mapped first.
    QTest::mouseMove(fenster.get(), brett->mapTo(fenster.get(), label1->geometry().center()));
    QTRY_COMPARE(label1->fontColor(), navy);
    // Over a card or another label it stays; over the bare board it goes back.
    for (QWidget* anderes : {static_cast<QWidget*>(karte(*fenster, 23)),
                             static_cast<QWidget*>(control<TextLabel>(*fenster, "LabelEnde"))}) {
        QTest::mouseMove(fenster.get(), brett->mapTo(fenster.get(), anderes->geometry().center()));
        // QTRY_COMPARE would pass at once here, because the colour is already navy. The fixed wait
        // gives a wrong change time to arrive.
        QTest::qWait(20);
        QCOMPARE(label1->fontColor(), navy);
    }
    QTest::mouseMove(fenster.get(), brett->mapTo(fenster.get(), QPoint(450, 520)));
    QTRY_COMPARE(label1->fontColor(), ruhe);
    // Back to navy first, otherwise the last check would find the resting colour without any
    // change.
    QTest::mouseMove(fenster.get(), brett->mapTo(fenster.get(), label1->geometry().center()));
    QTRY_COMPARE(label1->fontColor(), navy);
    QTest::mouseMove(fenster.get(), QPoint(5, 5)); // the window outside the board
    QTRY_COMPARE(label1->fontColor(), ruhe);
}

QTEST_MAIN(TestEndeknopf)
#include "tst_endeknopf.moc"
