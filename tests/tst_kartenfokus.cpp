// SPDX-License-Identifier: GPL-2.0-or-later
// Playing by keys on the real window: the focus ring over cards and buttons,
// Space and Return as a click, and every place where a click does nothing.
// Keys go in through the window system, so Qt routes them to the control
// that has the focus, as it does for a keyboard or a switch.
#include "tests/fenster.h"

#include "game/brett.h"
#include "platform/controls/focusframe.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// The name of the control the ring stands around; empty while it is hidden.
QString ring(Tmemory1& fenster)
{
    auto* rahmen = fenster.findChild<FocusFrame*>();
    if (!rahmen || rahmen->isHidden() || !rahmen->surrounded()) {
        return {};
    }
    // The ring and the keyboard focus are one.
    if (QApplication::focusWidget() != rahmen->surrounded()) {
        return QStringLiteral("<ring away from the focus>");
    }
    return rahmen->surrounded()->objectName();
}

// The slots showing their face.
QList<int> offen(Tmemory1& fenster)
{
    QList<int> slots;
    for (int s = 1; s <= Kartenanzahl; ++s) {
        if (karte(fenster, s)->picture().width() != 200) {
            slots.append(s);
        }
    }
    return slots;
}

bool uhrLaeuft(Tmemory1& fenster)
{
    return fenster.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive();
}

Panel* panel(Tmemory1& fenster, const char* name)
{
    return control<Panel>(fenster, QLatin1String(name));
}

QString wiederholt(const QString& taste, int mal)
{
    return QStringList(mal, taste).join(QLatin1Char(' '));
}

// Moves the ring with the arrows from the card `von` to the card `nach` of the full board.
QString pfeileZu(int von, int nach)
{
    const Brett brett;
    const int spalten = brett.spalten();
    const int reihen = brett.reihen();
    QStringList weg;
    const int rechts = (brett.spalte(nach) - brett.spalte(von) + spalten) % spalten;
    const int runter = (brett.reihe(nach) - brett.reihe(von) + reihen) % reihen;
    weg << QStringList(rechts, QStringLiteral("Right"))
        << QStringList(runter, QStringLiteral("Down"));
    return weg.join(QLatin1Char(' '));
}

// A whole game of the fixed deal by keys alone: with the arrows, or with Tab
// as a switch does. The ring starts hidden and ends on the last card turned.
void ganzesSpiel(Tmemory1& fenster, bool mitTab)
{
    int hier = 1;
    tasten(fenster, mitTab ? QStringLiteral("Tab") : QStringLiteral("Right"));
    for (int bild = 1; bild <= Paaranzahl; ++bild) {
        for (const int s : slotsVon(fenster, bild)) {
            // Tab's round: the cards, "Neu" and "Ende".
            const int runde = Kartenanzahl + 2;
            tasten(fenster, mitTab ? wiederholt(QStringLiteral("Tab"), (s - hier + runde) % runde)
                                   : pfeileZu(hier, s));
            QCOMPARE(ring(fenster), QStringLiteral("Image%1").arg(s));
            tasten(fenster, QStringLiteral("Space"));
            hier = s;
        }
    }
}

} // namespace

class TestKartenfokus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keySequences_data();
    void keySequences();
    void spaceAndReturnAreAClick_data();
    void spaceAndReturnAreAClick();
    void foundCardIgnoresTheKeyAsTheClick();
    void mouseClickHidesTheRing();
    void clicksGiveNoFocus();
    void nameEntryKeepsEveryKey();
    void nameEntryByTwoSwitches_data();
    void nameEntryByTwoSwitches();
    void wholeGameNewGameAndEndByKeys_data();
    void wholeGameNewGameAndEndByKeys();
    void ringLiesInTheGapOnly_data();
    void ringLiesInTheGapOnly();
};

void TestKartenfokus::keySequences_data()
{
    QTest::addColumn<QString>("folge");
    QTest::addColumn<QString>("ring");
    QTest::addColumn<QList<int>>("offen");
    QTest::addColumn<bool>("pausiert");
    const QList<int> keine;
    // The first key shows the ring on the top-left card and does nothing else.
    QTest::newRow("first Right") << "Right"
                                 << "Image1" << keine << false;
    QTest::newRow("first Left") << "Left"
                                << "Image1" << keine << false;
    QTest::newRow("first Down") << "Down"
                                << "Image1" << keine << false;
    QTest::newRow("first Space") << "Space"
                                 << "Image1" << keine << false;
    QTest::newRow("first Return") << "Return"
                                  << "Image1" << keine << false;
    QTest::newRow("first Tab") << "Tab"
                               << "Image1" << keine << false;
    QTest::newRow("first Shift+Tab") << "Shift+Tab"
                                     << "Image1" << keine << false;
    QTest::newRow("letters show nothing") << "a x Shift+T"
                                          << "" << keine << false;
    // Arrows: one card per press, wrapping within the row or column.
    QTest::newRow("Right") << "Right Right"
                           << "Image2" << keine << false;
    QTest::newRow("Left wraps in the row") << "Right Left"
                                           << "Image7" << keine << false;
    QTest::newRow("Right wraps in the row")
        << "Down " + wiederholt("Right", 7) << "Image1" << keine << false;
    QTest::newRow("Up wraps in the column") << "Down Left Up"
                                            << "Image28" << keine << false;
    QTest::newRow("Down wraps in the column") << "Down Down Down Down Down"
                                              << "Image1" << keine << false;
    QTest::newRow("Down, Right") << "Down Down Right"
                                 << "Image9" << keine << false;
    // Space turns the card under the ring.
    QTest::newRow("Space turns") << "Right Right Space"
                                 << "Image2" << QList<int>{2} << false;
    QTest::newRow("Return turns") << "Right Down Return"
                                  << "Image8" << QList<int>{8} << false;
    QTest::newRow("Enter turns") << "Right Enter"
                                 << "Image1" << QList<int>{1} << false;
    // Tab: the cards in reading order, then "Neu", then "Ende", and round again.
    QTest::newRow("Tab") << "Tab Tab"
                         << "Image2" << keine << false;
    QTest::newRow("Tab to the 8th card") << wiederholt("Tab", 8) << "Image8" << keine << false;
    QTest::newRow("Tab past the cards")
        << wiederholt("Tab", 29) << "BSMorphButton2" << keine << false;
    QTest::newRow("Tab to Ende") << wiederholt("Tab", 30) << "BSMorphButton1" << keine << false;
    QTest::newRow("Tab round") << wiederholt("Tab", 31) << "Image1" << keine << false;
    QTest::newRow("Shift+Tab back") << "Tab Shift+Tab"
                                    << "BSMorphButton1" << keine << false;
    QTest::newRow("Shift+Tab to the last card") << "Tab Shift+Tab Shift+Tab Shift+Tab"
                                                << "Image28" << keine << false;
    QTest::newRow("Ctrl+A takes Ende out of the round")
        << "Ctrl+A " + wiederholt("Tab", 30) << "Image1" << keine << false;
    QTest::newRow("Ctrl+A on Ende moves the ring to Neu") << wiederholt("Tab", 30) + " Ctrl+A"
                                                          << "BSMorphButton2" << keine << false;
    QTest::newRow("arrows between the buttons") << wiederholt("Tab", 29) + " Left"
                                                << "BSMorphButton1" << keine << false;
    QTest::newRow("up from Neu to the cards") << wiederholt("Tab", 29) + " Up"
                                              << "Image27" << keine << false;
    QTest::newRow("down from Ende to the cards") << wiederholt("Tab", 30) + " Down"
                                                 << "Image2" << keine << false;
    // Under the pause the cards are out of reach: the first key shows the ring
    // on "Neu", Tab walks the buttons only, arrows and Space touch no card.
    QTest::newRow("pause: first key on Neu") << "p Right"
                                             << "BSMorphButton2" << keine << true;
    QTest::newRow("pause: first Space presses nothing") << "p Space"
                                                        << "BSMorphButton2" << keine << true;
    QTest::newRow("pause: Tab walks the buttons") << "p Tab Tab"
                                                  << "BSMorphButton1" << keine << true;
    QTest::newRow("pause: and round") << "p Tab Tab Tab"
                                      << "BSMorphButton2" << keine << true;
    QTest::newRow("pause: Up and Down stay") << "p Tab Up Down"
                                             << "BSMorphButton2" << keine << true;
    QTest::newRow("pause hides a ring on a card") << "Right Right p"
                                                  << "" << keine << true;
    QTest::newRow("pause: a card's ring comes back on Neu") << "Right Right p Down"
                                                            << "BSMorphButton2" << keine << true;
    QTest::newRow("pause: Return only shows the ring on Neu") << "Right p Return"
                                                              << "BSMorphButton2" << keine << true;
    QTest::newRow("resumed: the ring comes back where it was") << "Right Right p w Space"
                                                               << "Image2" << keine << false;
    QTest::newRow("resumed: then Space turns") << "Right Right p w Space Space"
                                               << "Image2" << QList<int>{2} << false;
}

void TestKartenfokus::keySequences()
{
    QFETCH(QString, folge);
    QFETCH(QString, ring);
    QFETCH(QList<int>, offen);
    QFETCH(bool, pausiert);
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);

    tasten(*fenster, folge);

    QCOMPARE(::ring(*fenster), ring);
    QCOMPARE(::offen(*fenster), offen);
    QCOMPARE(!panel(*fenster, "Panel1")->isHidden(), pausiert);
    // The clock runs from the first card turned, as with a click, or from "w";
    // and no key here presses "Neu" or "Ende".
    QCOMPARE(uhrLaeuft(*fenster), !offen.isEmpty() || folge.contains(QStringLiteral(" w ")));
    QVERIFY(umgebung.wartezeiten.isEmpty());
    QVERIFY(fenster->isVisible());
}

void TestKartenfokus::spaceAndReturnAreAClick_data()
{
    QTest::addColumn<QString>("taste");
    QTest::newRow("Space") << "Space";
    QTest::newRow("Return") << "Return";
}

// A move made by keys ends in the state the same move makes by clicks.
void TestKartenfokus::spaceAndReturnAreAClick()
{
    QFETCH(QString, taste);
    Testumgebung umgebung;
    auto perTaste = aktivesFenster(umgebung);
    QVERIFY(perTaste);
    auto perKlick = umgebung.fenster();
    const int a = slotsVon(*perTaste, 3).at(0);
    const int b = slotsVon(*perTaste, 5).at(1);
    const int c = slotsVon(*perTaste, 3).at(1);

    tasten(*perTaste, QStringLiteral("Right ") + pfeileZu(1, a) + QLatin1Char(' ') + taste +
                          QLatin1Char(' ') + pfeileZu(a, b) + QLatin1Char(' ') + taste +
                          QLatin1Char(' ') + pfeileZu(b, c) + QLatin1Char(' ') + taste);
    for (const int s : {a, b, c}) {
        QTest::mouseClick(karte(*perKlick, s), Qt::LeftButton);
    }

    const Spielzustand& k = perKlick->zustand();
    const Spielzustand& t = perTaste->zustand();
    QCOMPARE(t.karten, k.karten);
    QCOMPARE(QList<int>({t.aufgedeckt, t.feld1, t.feld2, t.wert1, t.wert2, t.spielzuege}),
             QList<int>({k.aufgedeckt, k.feld1, k.feld2, k.wert1, k.wert2, k.spielzuege}));
    QCOMPARE(offen(*perTaste), offen(*perKlick));
    QCOMPARE(offen(*perTaste), QList<int>{c});
    QCOMPARE(uhrLaeuft(*perTaste), true);
}

void TestKartenfokus::foundCardIgnoresTheKeyAsTheClick()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    paareFinden(*fenster, 1);
    const int gefunden = slotsVon(*fenster, Gefunden).at(0);
    const int x = slotsVon(*fenster, 2).at(0);
    const int y = slotsVon(*fenster, 3).at(0);
    // A mismatch stays up: a click on a found card leaves it so.
    QTest::mouseClick(karte(*fenster, x), Qt::LeftButton);
    QTest::mouseClick(karte(*fenster, y), Qt::LeftButton);
    const Spielzustand vorher = fenster->zustand();

    // The ring shows first where the last click was.
    tasten(*fenster, QStringLiteral("Right ") + pfeileZu(y, gefunden) + QStringLiteral(" Space"));

    QCOMPARE(ring(*fenster), QStringLiteral("Image%1").arg(gefunden));
    const Spielzustand& z = fenster->zustand();
    QCOMPARE(z.karten, vorher.karten);
    QCOMPARE(QList<int>({z.aufgedeckt, z.feld1, z.feld2, z.spielzuege, z.paare}),
             QList<int>(
                 {vorher.aufgedeckt, vorher.feld1, vorher.feld2, vorher.spielzuege, vorher.paare}));
    QVERIFY(offen(*fenster).contains(x));
    QVERIFY(offen(*fenster).contains(y));
}

void TestKartenfokus::mouseClickHidesTheRing()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    tasten(*fenster, QStringLiteral("Right Right"));
    QCOMPARE(ring(*fenster), QStringLiteral("Image2"));

    // A click on a card hides the ring; the next key shows it on that card and turns nothing more.
    QTest::mouseClick(karte(*fenster, 9), Qt::LeftButton);
    QCOMPARE(ring(*fenster), QString());
    tasten(*fenster, QStringLiteral("Space"));
    QCOMPARE(ring(*fenster), QStringLiteral("Image9"));
    QCOMPARE(offen(*fenster), QList<int>{9});

    // A click elsewhere hides it too; it comes back where it was.
    QTest::mouseClick(panel(*fenster, "Spielflaeche"), Qt::LeftButton, {}, QPoint(400, 460));
    QCOMPARE(ring(*fenster), QString());
    tasten(*fenster, QStringLiteral("Tab"));
    QCOMPARE(ring(*fenster), QStringLiteral("Image9"));
}

void TestKartenfokus::clicksGiveNoFocus()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    QTest::mouseClick(karte(*fenster, 4), Qt::LeftButton);
    QTest::mouseClick(control<TXRVRotoLabel>(*fenster, QStringLiteral("Lbspielzug1")),
                      Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QCOMPARE(ring(*fenster), QString());
}

// During the name entry the keys that type belong to the name box, as before.
void TestKartenfokus::nameEntryKeepsEveryKey()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    tasten(*fenster, QStringLiteral("Right"));
    paareFinden(*fenster, Paaranzahl);
    auto* memo1 = control<QLineEdit>(*fenster, QStringLiteral("Memo1"));
    QCOMPARE(QApplication::focusWidget(), memo1);
    QCOMPARE(ring(*fenster), QString());

    tasten(*fenster, QStringLiteral("A N N A Left Left Space"));
    QCOMPARE(QApplication::focusWidget(), memo1);
    QCOMPARE(ring(*fenster), QString());
    QCOMPARE(memo1->text(), QStringLiteral("an na"));
    QCOMPARE(memo1->cursorPosition(), 3);

    tasten(*fenster, QStringLiteral("Return"));
    QVERIFY(panel(*fenster, "Panel2")->isHidden());
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"))->caption(),
             QStringLiteral("  an na   "));
    // The entry is closed: the ring comes back with the next key, on "Neu".
    QCOMPARE(ring(*fenster), QString());
    tasten(*fenster, QStringLiteral("Tab"));
    QCOMPARE(ring(*fenster), QStringLiteral("BSMorphButton2"));
    QVERIFY(umgebung.wartezeiten.isEmpty());
}

void TestKartenfokus::nameEntryByTwoSwitches_data()
{
    QTest::addColumn<QString>("folge");
    QTest::addColumn<QString>("name");
    // An empty name is stored as ten blanks.
    QTest::newRow("Tab, Space on OK") << "Tab Space"
                                      << "          ";
    QTest::newRow("Tab, Return on OK") << "Tab Return"
                                       << "          ";
    QTest::newRow("Tab round to the box, typing goes on") << "K Tab Tab I M Tab Space"
                                                          << "   kim    ";
    QTest::newRow("Shift+Tab, then Return in the box") << "Shift+Tab Shift+Tab Z Return"
                                                       << "    z     ";
}

// Two switches (Tab and Space) get past the name entry: Tab and Shift+Tab move between the
// name box and "OK", Space or Return on "OK" presses it; then Tab and Space deal anew.
void TestKartenfokus::nameEntryByTwoSwitches()
{
    QFETCH(QString, folge);
    QFETCH(QString, name);
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    paareFinden(*fenster, Paaranzahl);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(*fenster, QStringLiteral("Memo1")));

    tasten(*fenster, folge.section(u' ', 0, 0));
    QCOMPARE(ring(*fenster), folge.startsWith(u"Tab") || folge.startsWith(u"Shift")
                                 ? QStringLiteral("BSMorphButton3")
                                 : QString());
    tasten(*fenster, folge.section(u' ', 1));
    QVERIFY(panel(*fenster, "Panel2")->isHidden());
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"))->caption(), name);
    QCOMPARE(gespeichert(QStringLiteral("topname")).left(10), name.toLatin1());
    QVERIFY(umgebung.meldungen.isEmpty());

    tasten(*fenster, QStringLiteral("Tab"));
    QCOMPARE(ring(*fenster), QStringLiteral("BSMorphButton2"));
    tasten(*fenster, QStringLiteral("Space"));
    QCOMPARE(umgebung.wartezeiten, QList<int>{3000});
    QVERIFY(panel(*fenster, "Panel1")->isHidden());
    QCOMPARE(fenster->zustand().paare, 0);
}

void TestKartenfokus::wholeGameNewGameAndEndByKeys_data()
{
    QTest::addColumn<bool>("mitTab");
    QTest::newRow("arrows and Space") << false;
    QTest::newRow("Tab and Space") << true;
}

void TestKartenfokus::wholeGameNewGameAndEndByKeys()
{
    QFETCH(bool, mitTab);
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);

    ganzesSpiel(*fenster, mitTab);
    QCOMPARE(fenster->zustand().paare, Paaranzahl);
    QCOMPARE(fenster->zustand().spielzuege, Paaranzahl);
    QVERIFY(!panel(*fenster, "Panel2")->isHidden());
    tippen(QApplication::focusWidget(), QStringLiteral("Kim"));
    tasten(*fenster, QStringLiteral("Return"));
    QCOMPARE(control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"))->caption(),
             QStringLiteral("   Kim    "));

    // "Neu" one or two presses away, then the new deal with its cue heard out.
    tasten(*fenster, mitTab ? QStringLiteral("Tab Space") : QStringLiteral("Down Space"));
    QCOMPARE(umgebung.wartezeiten, QList<int>{3000});
    QVERIFY(panel(*fenster, "Panel1")->isHidden());
    QCOMPARE(fenster->zustand().paare, 0);
    QCOMPARE(offen(*fenster), QList<int>{});
    QCOMPARE(ring(*fenster), QStringLiteral("BSMorphButton2"));

    // And "Ende" the same way.
    tasten(*fenster, mitTab ? QStringLiteral("Tab Space") : QStringLiteral("Left Space"));
    QCOMPARE(umgebung.wartezeiten, QList<int>({3000, 2000}));
    QVERIFY(!fenster->isVisible());
}

void TestKartenfokus::ringLiesInTheGapOnly_data()
{
    QTest::addColumn<QString>("folge");
    QTest::addColumn<QString>("control");
    QTest::newRow("top-left card") << "Tab"
                                   << "Image1";
    QTest::newRow("card at the board's right edge") << "Tab Left"
                                                    << "Image7";
    QTest::newRow("bottom-right card") << "Tab Left Up"
                                       << "Image28";
    QTest::newRow("Neu") << wiederholt("Tab", 29) << "BSMorphButton2";
    QTest::newRow("Ende") << wiederholt("Tab", 30) << "BSMorphButton1";
}

// The ring is 3 pixels wide just outside the control; nothing inside changes,
// and once hidden the window looks as it did before the first key.
void TestKartenfokus::ringLiesInTheGapOnly()
{
    QFETCH(QString, folge);
    QFETCH(QString, control);
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    // The whole screen the board was centred on, as the window is on a real one.
    fenster->resize(1024, 768);
    const QImage vorher = fenster->grab().toImage();

    tasten(*fenster, folge);
    QCOMPARE(ring(*fenster), control);
    auto* ziel = fenster->findChild<QWidget*>(control);
    const QRect innen(ziel->mapTo(fenster.get(), QPoint(0, 0)), ziel->size());
    const QRect aussen = innen.adjusted(-3, -3, 3, 3);
    const QImage mitRing = fenster->grab().toImage();
    const QColor farbe(176, 0, 64);
    int ringpunkte = 0;
    for (int y = 0; y < vorher.height(); ++y) {
        for (int x = 0; x < vorher.width(); ++x) {
            const QPoint p(x, y);
            if (aussen.contains(p) && !innen.contains(p)) {
                QCOMPARE(mitRing.pixelColor(p), farbe);
                ++ringpunkte;
            } else if (mitRing.pixel(p) != vorher.pixel(p)) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 changed").arg(x).arg(y)));
            }
        }
    }
    QCOMPARE(ringpunkte, aussen.width() * aussen.height() - innen.width() * innen.height());

    // A click on the bare board hides it without a trace.
    QTest::mouseClick(panel(*fenster, "Spielflaeche"), Qt::LeftButton, {}, QPoint(400, 460));
    QCOMPARE(fenster->grab().toImage(), vorher);
}

QTEST_MAIN(TestKartenfokus)
#include "tst_kartenfokus.moc"
