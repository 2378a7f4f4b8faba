// SPDX-License-Identifier: GPL-2.0-or-later
// A child's double click acts as one click, on every control that takes clicks.
// The mouse goes through the window system as the real one does (press,
// release, press, release), so Qt itself decides that the second press is a
// double click and delivers it to the control under the pointer.
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/fenster.h"

#include "platform/controls/morphbutton.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/wavesound.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

void doppelklick(QWidget* control)
{
    QTest::mouseDClick(control, Qt::LeftButton, {}, control->rect().center());
}

void klick(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

std::unique_ptr<Tmemory1> gezeigt(Testumgebung& umgebung)
{
    auto fenster = umgebung.fenster();
    fenster->show();
    if (!QTest::qWaitForWindowExposed(fenster.get())) {
        return nullptr;
    }
    return fenster;
}

} // namespace

class TestDoppelklick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlClicksOnce_data();
    void controlClicksOnce();
    void secondCardDoubleClickedLeavesTheMismatchUp();
    void newGameOnce();
    void linkOpensOnce();
};

using Aufbau = std::function<QWidget*(QWidget* parent)>;
Q_DECLARE_METATYPE(Aufbau)

void TestDoppelklick::controlClicksOnce_data()
{
    QTest::addColumn<Aufbau>("aufbau");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("morph button") << Aufbau([](QWidget* p) { return new TBSMorphButton(p); })
                                  << QByteArray(SIGNAL(clicked()));
    QTest::newRow("picture box") << Aufbau([](QWidget* p) { return new PictureBox(p); })
                                 << QByteArray(SIGNAL(clicked(PictureBox*)));
    QTest::newRow("text label") << Aufbau([](QWidget* p) { return new TextLabel(p); })
                                << QByteArray(SIGNAL(clicked()));
}

void TestDoppelklick::controlClicksOnce()
{
    QFETCH(Aufbau, aufbau);
    QFETCH(QByteArray, signal);
    QWidget fenster;
    fenster.resize(200, 200);
    QWidget* control = aufbau(&fenster);
    control->setGeometry(20, 20, 100, 60);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QSignalSpy clicks(control, signal.constData());

    doppelklick(control);
    QCOMPARE(clicks.count(), 1);
    // Two clicks further apart than a double click are two clicks.
    klick(control);
    klick(control);
    QCOMPARE(clicks.count(), 3);
}

void TestDoppelklick::secondCardDoubleClickedLeavesTheMismatchUp()
{
    Testumgebung umgebung;
    auto fenster = gezeigt(umgebung);
    QVERIFY(fenster);
    fenster->zustand().tonan = -1;
    auto* sound = fenster->findChild<TXRVSound*>(QStringLiteral("Sound"));
    QSignalSpy gespielt(sound, &TXRVSound::played);
    const int a = slotsVon(*fenster, 1).at(0);
    const int b = slotsVon(*fenster, 2).at(0);

    klick(karte(*fenster, a));
    doppelklick(karte(*fenster, b));

    const Spielzustand& z = fenster->zustand();
    QCOMPARE(z.aufgedeckt, 2);
    QCOMPARE(z.spielzuege, 1);
    QCOMPARE(z.feld1, a);
    QCOMPARE(z.feld2, b);
    // Both faces stay up for the child to see; one click cue for each card.
    QCOMPARE(karte(*fenster, a)->picture().width(), 375);
    QCOMPARE(karte(*fenster, b)->picture().width(), 375);
    QCOMPARE(gespielt.count(), 2);
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("Lbspielzug1"))->caption(),
             QStringLiteral("1"));
}

void TestDoppelklick::newGameOnce()
{
    Testumgebung umgebung;
    auto fenster = gezeigt(umgebung);
    QVERIFY(fenster);
    fenster->zustand().tonan = -1;

    doppelklick(control<TBSMorphButton>(*fenster, QStringLiteral("BSMorphButton2")));

    // One "Neu" cue heard to its end: one wait, not two.
    QCOMPARE(umgebung.wartezeiten, QList<int>{3000});
}

void TestDoppelklick::linkOpensOnce()
{
    Testumgebung umgebung;
    auto fenster = gezeigt(umgebung);
    QVERIFY(fenster);

    doppelklick(control<TextLabel>(*fenster, QStringLiteral("Label1")));

    QCOMPARE(umgebung.geoeffnet.size(), 1);
}

QTEST_MAIN(TestDoppelklick)
#include "tst_doppelklick.moc"
