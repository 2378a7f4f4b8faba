// SPDX-License-Identifier: GPL-2.0-or-later
// Fingers on a touch screen: a tap is a click, a double tap is one click, and
// the buttons need no pointer hovering over them. The touches go through the
// window system, so Qt itself turns them into the mouse events the controls
// know.
#include "tests/fenster.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/sound/wavesound.h"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <memory>

namespace {

QPointingDevice* touchscreen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// The centre of a control in the window's coordinates.
QPoint mitte(Tmemory1& fenster, QWidget* control)
{
    return control->mapTo(&fenster, control->rect().center());
}

void tippen(Tmemory1& fenster, QWidget* control)
{
    const QPoint p = mitte(fenster, control);
    QTest::touchEvent(fenster.windowHandle(), touchscreen()).press(0, p);
    QTest::touchEvent(fenster.windowHandle(), touchscreen()).release(0, p);
}

std::unique_ptr<Tmemory1> gezeigt(Testumgebung& umgebung)
{
    auto fenster = umgebung.fenster();
    fenster->show();
    if (!QTest::qWaitForWindowExposed(fenster.get())) {
        return nullptr;
    }
    // The board in the window's corner, so that the offscreen screen of 800 x 800
    // holds all of it and every card can be touched.
    fenster->findChild<Panel*>(QStringLiteral("Spielflaeche"))->move(0, 0);
    return fenster;
}

TBSMorphButton* knopf(Tmemory1& fenster, const char* name)
{
    return control<TBSMorphButton>(fenster, QLatin1String(name));
}

} // namespace

class TestBeruehrung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tapTurnsACard();
    void doubleTapOnTheSecondCardCountsOnce();
    void tapOnAButton_data();
    void tapOnAButton();
};

// Two taps on one spot are a double tap however slow the machine is; taps
// on different cards never are.
void TestBeruehrung::initTestCase()
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
}

void TestBeruehrung::tapTurnsACard()
{
    Testumgebung umgebung;
    auto fenster = gezeigt(umgebung);
    QVERIFY(fenster);
    const int a = slotsVon(*fenster, 4).at(0);
    const int b = slotsVon(*fenster, 4).at(1);

    tippen(*fenster, karte(*fenster, a));
    QCOMPARE(fenster->zustand().aufgedeckt, 1);
    QCOMPARE(fenster->zustand().feld1, a);
    QCOMPARE(karte(*fenster, a)->picture().width(), 375);
    tippen(*fenster, karte(*fenster, b));
    QCOMPARE(fenster->zustand().paare, 1);
    QCOMPARE(fenster->zustand().spielzuege, 1);
}

// As with a double click: the first card of the move stays up beside the
// second, and each card sounds one click.
void TestBeruehrung::doubleTapOnTheSecondCardCountsOnce()
{
    Testumgebung umgebung;
    auto fenster = gezeigt(umgebung);
    QVERIFY(fenster);
    fenster->zustand().tonan = -1;
    auto* sound = fenster->findChild<TXRVSound*>(QStringLiteral("Sound"));
    QSignalSpy gespielt(sound, &TXRVSound::played);
    const int a = slotsVon(*fenster, 1).at(0);
    const int b = slotsVon(*fenster, 2).at(0);

    tippen(*fenster, karte(*fenster, a));
    tippen(*fenster, karte(*fenster, b));
    tippen(*fenster, karte(*fenster, b));

    const Spielzustand& z = fenster->zustand();
    QCOMPARE(z.aufgedeckt, 2);
    QCOMPARE(z.feld1, a);
    QCOMPARE(z.feld2, b);
    QCOMPARE(z.spielzuege, 1);
    QCOMPARE(karte(*fenster, a)->picture().width(), 375);
    QCOMPARE(gespielt.count(), 2);
}

void TestBeruehrung::tapOnAButton_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("doppelt");
    QTest::addColumn<QList<int>>("wartezeiten");
    QTest::addColumn<bool>("offen");
    QTest::newRow("Neu") << QByteArray("BSMorphButton2") << false << QList<int>{3000} << true;
    QTest::newRow("Neu, double tap")
        << QByteArray("BSMorphButton2") << true << QList<int>{3000} << true;
    QTest::newRow("Ende") << QByteArray("BSMorphButton1") << false << QList<int>{2000} << false;
}

// A finger never hovers: the buttons act on the tap alone.
void TestBeruehrung::tapOnAButton()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, doppelt);
    QFETCH(QList<int>, wartezeiten);
    QFETCH(bool, offen);
    Testumgebung umgebung;
    auto fenster = gezeigt(umgebung);
    QVERIFY(fenster);
    tippen(*fenster, karte(*fenster, 1));
    QVERIFY(fenster->zustand().aufgedeckt == 1);

    tippen(*fenster, knopf(*fenster, name.constData()));
    if (doppelt) {
        tippen(*fenster, knopf(*fenster, name.constData()));
    }

    QCOMPARE(umgebung.wartezeiten, wartezeiten);
    QCOMPARE(fenster->isVisible(), offen);
    if (offen) {
        QCOMPARE(fenster->zustand().aufgedeckt, 0);
        QCOMPARE(karte(*fenster, 1)->picture().width(), 200);
    }
}

QTEST_MAIN(TestBeruehrung)
#include "tst_beruehrung.moc"
