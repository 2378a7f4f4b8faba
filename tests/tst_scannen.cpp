// SPDX-License-Identifier: GPL-2.0-or-later
// One switch on the real window: the board scans itself, row by row and then
// within the row, and Space, Return, Enter or a click anywhere is the switch.
// The scan runs on a clock of the test's, which moves only when the test
// says: its alarm rings the steps, so nothing here waits.
#include "tests/fenster.h"

#include "tests/attrappen.h"

#include "bestlist/namenszentrierung.h"
#include "media/ansagetexte.h"
#include "platform/controls/focusframe.h"
#include "platform/controls/groupframe.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/store/codepage1252.h"
#include "shell/ansage.h"
#include "shell/scanner.h"
#include "shell/startoptionen.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// The window with the scan on, its clock in the test's hand.
class Scanfenster
{
public:
    explicit Scanfenster(Testumgebung& umgebung, const QList<int>& vorherGefunden = {},
                         int schrittMs = 2000)
    {
        fenster = umgebung.fenster();
        // Pairs found by clicks before the switch takes over.
        for (const int bild : vorherGefunden) {
            for (const int s : slotsVon(*fenster, bild)) {
                QTest::mouseClick(karte(*fenster, s), Qt::LeftButton);
            }
        }
        auto eigene = std::make_unique<Uhrattrappe>();
        uhr = eigene.get();
        fenster->scannen(schrittMs, std::move(eigene));
        fenster->show();
        fenster->activateWindow();
        aktiv = QTest::qWaitForWindowActive(fenster.get());
    }

    Scanner& scanner() { return *fenster->scanner(); }

    // The time moves on until the scan's alarm rings: one step. The alarm is
    // set for as long as the step was said to last.
    void schritt()
    {
        if (!scanner().gestoppt()) {
            QCOMPARE(uhr->gestellt, scanner().schrittdauer());
        }
        uhr->klingeln();
    }

    // The last pair by the switch, row by row; false when a target never comes.
    bool letztesPaar()
    {
        for (const int ziel : slotsVon(*fenster, Paaranzahl)) {
            if (!bis(Ansagetexte::reihe((ziel - 1) / 7 + 1))) {
                return false;
            }
            folge(QStringLiteral("+500 Space"));
            if (!bis(Ansagetexte::karte(ziel))) {
                return false;
            }
            folge(QStringLiteral("+500 Space"));
        }
        return true;
    }

    // Steps until the scan stands on `ziel`; false when it never comes.
    bool bis(const QString& ziel)
    {
        for (int i = 0; i < 40 && stelle() != ziel; ++i) {
            schritt();
        }
        return stelle() == ziel;
    }

    // Tokens: "s" a step, "s5" five, "+300" time passes, "Space", "Return",
    // "Enter", "Space*" a held key's repeat, "Klick" a left click on the bare
    // board, "Karte9" a click on card 9, or any key by name ("p", "Ctrl+A").
    void folge(const QString& text)
    {
        for (const QString& t : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (t.startsWith(QLatin1Char('s')) && (t.size() == 1 || t.at(1).isDigit())) {
                const int n = t.size() == 1 ? 1 : t.mid(1).toInt();
                for (int i = 0; i < n; ++i) {
                    schritt();
                }
            } else if (t.startsWith(QLatin1Char('+'))) {
                uhr->vorstellen(t.mid(1).toInt());
            } else if (t == QLatin1String("Space*")) {
                QKeyEvent wiederholung(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier,
                                       QStringLiteral(" "), true);
                QWidget* ziel = fenster->focusWidget() ? fenster->focusWidget() : fenster.get();
                QApplication::sendEvent(ziel, &wiederholung);
            } else if (t == QLatin1String("Klick")) {
                QTest::mouseClick(control<Panel>(*fenster, QStringLiteral("Spielflaeche")),
                                  Qt::LeftButton, {}, QPoint(400, 460));
            } else if (t.startsWith(QLatin1String("Karte"))) {
                QTest::mouseClick(karte(*fenster, t.mid(5).toInt()), Qt::LeftButton);
            } else {
                tasten(*fenster, t);
            }
        }
    }

    // What the player sees highlighted: "Reihe 2", "Knöpfe", "Karte 9",
    // "Neu", "Ende", "OK", or "" for nothing.
    QString stelle()
    {
        auto* rahmen = fenster->findChild<GroupFrame*>();
        auto* ring = fenster->findChild<FocusFrame*>();
        const bool rahmenZu = rahmen && rahmen->isVisible();
        const bool ringZu = ring && ring->isVisible() && ring->surrounded();
        if (rahmenZu && ringZu) {
            return QStringLiteral("<frame and ring at once>");
        }
        if (rahmenZu) {
            const QList<QWidget*> reihe = rahmen->surrounded();
            auto* erste = qobject_cast<PictureBox*>(reihe.first());
            return erste ? Ansagetexte::reihe((erste->tag() - 1) / 7 + 1) : Ansagetexte::knoepfe();
        }
        if (ringZu) {
            QWidget* w = ring->surrounded();
            if (auto* k = qobject_cast<PictureBox*>(w)) {
                return Ansagetexte::karte(k->tag());
            }
            return w->accessibleName();
        }
        return {};
    }

    QList<int> offen()
    {
        QList<int> slots;
        for (int s = 1; s <= Kartenanzahl; ++s) {
            if (karte(*fenster, s)->picture().width() != 200) {
                slots.append(s);
            }
        }
        return slots;
    }

    std::unique_ptr<Tmemory1> fenster;
    Uhrattrappe* uhr = nullptr;
    bool aktiv = false;
};

// Every picture but the last: found before the switch takes over.
QList<int> bisAufDasLetztePaar()
{
    QList<int> bilder;
    for (int bild = 1; bild < Paaranzahl; ++bild) {
        bilder << bild;
    }
    return bilder;
}

// The pictures of every card in the given rows: finding them empties the rows.
QList<int> bilderDerReihen(Testumgebung& umgebung, const QList<int>& reihen)
{
    auto fenster = umgebung.fenster();
    QList<int> bilder;
    for (const int r : reihen) {
        for (int s = (r - 1) * 7 + 1; s <= r * 7; ++s) {
            const int bild = fenster->zustand().karten[s];
            if (!bilder.contains(bild)) {
                bilder.append(bild);
            }
        }
    }
    return bilder;
}

// The card slot in reading order that still is to be turned, the n-th of row r.
int karteInReihe(Tmemory1& fenster, int reihe, int n)
{
    for (int s = (reihe - 1) * 7 + 1; s <= reihe * 7; ++s) {
        if (fenster.zustand().karten[s] < Gefunden && n-- == 0) {
            return s;
        }
    }
    return 0;
}

} // namespace

class TestScannen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepTimeFromTheCommandLine_data();
    void stepTimeFromTheCommandLine();
    void scans_data();
    void scans();
    void skipsFoundCardsAndEmptyRows_data();
    void skipsFoundCardsAndEmptyRows();
    void lastRowOfCardsHasNoRowStep();
    void pressActsAsTheClick();
    void newGameBlocksAndTheScanGoesOn();
    void nameEntryOnlyOk();
    void helperTypesTheName_data();
    void helperTypesTheName();
    void voiceSaysEachStepAndIsWaitedFor();
    void wholeGameWithOneKeyAndTheTimer();
    void stepsByTheSystemClock();
    void rowFrameLiesInTheGapsOnly_data();
    void rowFrameLiesInTheGapsOnly();
};

void TestScannen::stepTimeFromTheCommandLine_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("schrittMs");
    QTest::addColumn<bool>("meldung");
    QTest::newRow("default") << QStringList{"--scannen"} << 2000 << false;
    QTest::newRow("half a second") << QStringList{"--scannen=0.5"} << 500 << false;
    QTest::newRow("a German comma") << QStringList{"--scannen=1,5"} << 1500 << false;
    QTest::newRow("five seconds") << QStringList{"--scannen=5"} << 5000 << false;
    QTest::newRow("with the voice") << QStringList{"--scannen=3", "--vorlesen"} << 3000 << false;
    QTest::newRow("too short") << QStringList{"--scannen=0.4"} << 2000 << true;
    QTest::newRow("too long") << QStringList{"--scannen=6"} << 2000 << true;
    QTest::newRow("no number") << QStringList{"--scannen=schnell"} << 2000 << true;
    QTest::newRow("empty") << QStringList{"--scannen="} << 2000 << true;
}

// The step asked for at the start is the step of the scan, the first one longer by a step.
void TestScannen::stepTimeFromTheCommandLine()
{
    QFETCH(QStringList, argumente);
    QFETCH(int, schrittMs);
    QFETCH(bool, meldung);
    const Startoptionen optionen = Startoptionen::lesen(argumente);
    QCOMPARE(optionen.vorgaben.at(Wahl::Scannen), 1);
    const auto standard = [](Wahl wahl) { return Einstellungstabelle::zeile(wahl).standard; };
    const int schritt = optionen.gesetzt(Wahl::Scanschritt)
                            ? optionen.vorgaben.at(Wahl::Scanschritt)
                            : standard(Wahl::Scanschritt);
    QCOMPARE(schritt, schrittMs);
    QCOMPARE(optionen.meldung(standard).contains(QLatin1String("--scannen")), meldung);
    Testumgebung umgebung;
    Scanfenster s(umgebung, {}, schritt);
    QVERIFY(s.aktiv);
    QCOMPARE(s.scanner().schrittdauer(), 2 * schrittMs);
    s.schritt();
    QCOMPARE(s.scanner().schrittdauer(), schrittMs);
    QCOMPARE(s.stelle(), QStringLiteral("Reihe 2"));
}

void TestScannen::scans_data()
{
    QTest::addColumn<QString>("folge");
    QTest::addColumn<QString>("stelle");
    QTest::addColumn<int>("dauer");
    QTest::addColumn<QList<int>>("offen");
    const QList<int> keine;
    // The rows of cards, then the buttons; the first step one step longer.
    QTest::newRow("starts on row 1, a step longer") << ""
                                                    << "Reihe 1" << 4000 << keine;
    QTest::newRow("row step") << "s"
                              << "Reihe 2" << 2000 << keine;
    QTest::newRow("buttons after the cards") << "s4"
                                             << "Knöpfe" << 2000 << keine;
    QTest::newRow("and round") << "s5"
                               << "Reihe 1" << 2000 << keine;
    // A press picks the row; the scan goes over its cards.
    QTest::newRow("press picks the row") << "s Space"
                                         << "Karte 8" << 4000 << keine;
    QTest::newRow("item step") << "s Space s"
                               << "Karte 9" << 2000 << keine;
    QTest::newRow("last of the row") << "s Space s6"
                                     << "Karte 14" << 2000 << keine;
    QTest::newRow("row scanned again") << "s Space s7"
                                       << "Karte 8" << 2000 << keine;
    QTest::newRow("row scanned twice: back to the rows") << "s Space s14"
                                                         << "Reihe 1" << 2000 << keine;
    QTest::newRow("buttons picked") << "s4 Space"
                                    << "Neu" << 4000 << keine;
    QTest::newRow("buttons: Ende") << "s4 Space s"
                                   << "Ende" << 2000 << keine;
    QTest::newRow("Ctrl+A: Ende out of the row") << "Ctrl+A s4 Space s"
                                                 << "Neu" << 2000 << keine;
    // A press on a card turns it; the scan begins again at the top.
    QTest::newRow("Space turns the card") << "s Space +500 Space"
                                          << "Reihe 1" << 4000 << QList<int>{8};
    QTest::newRow("Return is the switch") << "s Return +500 s2 Return"
                                          << "Reihe 1" << 4000 << QList<int>{10};
    QTest::newRow("keypad Enter is the switch") << "Enter +500 Enter"
                                                << "Reihe 1" << 4000 << QList<int>{1};
    QTest::newRow("a click anywhere is the switch") << "s2 Klick +500 Klick"
                                                    << "Reihe 1" << 4000 << QList<int>{15};
    QTest::newRow("a click on a card is the switch too") << "Karte9 +500 Karte9"
                                                         << "Reihe 1" << 4000 << QList<int>{1};
    // A bounce, a trembling hand and a held key press once.
    QTest::newRow("press inside 0.5 s ignored") << "Space +499 Space"
                                                << "Karte 1" << 4000 << keine;
    QTest::newRow("two presses at once: one") << "Space Space"
                                              << "Karte 1" << 4000 << keine;
    QTest::newRow("held key repeats ignored") << "Space +600 Space*"
                                              << "Karte 1" << 4000 << keine;
    QTest::newRow("bounce after a step") << "Space s +100 Space"
                                         << "Reihe 1" << 4000 << QList<int>{2};
    // Three rounds without a press: the scan stops where it stands; the next
    // press only starts it again.
    QTest::newRow("rows: stops after three rounds") << "s15"
                                                    << "Knöpfe" << 0 << keine;
    QTest::newRow("stopped: steps do nothing") << "s20"
                                               << "Knöpfe" << 0 << keine;
    QTest::newRow("stopped: a press only starts it") << "s15 Space"
                                                     << "Reihe 1" << 4000 << keine;
    QTest::newRow("and it steps again") << "s15 Space s"
                                        << "Reihe 2" << 2000 << keine;
    QTest::newRow("items twice and the rows once: stopped") << "Space s19"
                                                            << "Knöpfe" << 0 << keine;
    QTest::newRow("a press counts the rounds anew") << "s14 Space s6"
                                                    << "Reihe 3" << 2000 << keine;
    // Under the pause: "Neu" and "Ende" only; the scan over the cards waits.
    QTest::newRow("pause: Neu") << "p"
                                << "Neu" << 4000 << keine;
    QTest::newRow("pause: Ende") << "p s"
                                 << "Ende" << 2000 << keine;
    QTest::newRow("pause: round") << "p s2"
                                  << "Neu" << 2000 << keine;
    QTest::newRow("pause: only Neu while Ende is hidden") << "Ctrl+A p s"
                                                          << "Neu" << 2000 << keine;
    QTest::newRow("pause: stops after three rounds") << "p s6"
                                                     << "Ende" << 0 << keine;
    QTest::newRow("resumed where it stood: a row") << "s2 p s w"
                                                   << "Reihe 3" << 4000 << keine;
    QTest::newRow("resumed where it stood: a card") << "s Space s p s w"
                                                    << "Karte 9" << 4000 << keine;
    QTest::newRow("resumed: and on") << "s Space s p s w s"
                                     << "Karte 10" << 2000 << keine;
    QTest::newRow("other keys keep their meaning") << "t s"
                                                   << "Reihe 2" << 2000 << keine;
    // Tab and the arrows move what is highlighted, and the scan goes along:
    // a press turns the card the ring shows, and the scan steps on from it.
    QTest::newRow("keys: the first shows the ring, the scan takes it")
        << "Right"
        << "Karte 1" << 4000 << keine;
    QTest::newRow("keys: the scan steps on from there") << "Right s"
                                                        << "Karte 2" << 2000 << keine;
    QTest::newRow("keys: an arrow in the row picked") << "Space s Right"
                                                      << "Karte 3" << 4000 << keine;
    QTest::newRow("keys: the press turns the card the ring shows")
        << "Space s Right +500 Space"
        << "Reihe 1" << 4000 << QList<int>{3};
    QTest::newRow("keys: down to the next row and pressed") << "Space Down +500 Space"
                                                            << "Reihe 1" << 4000 << QList<int>{8};
    QTest::newRow("keys: Tab takes it along") << "Tab Tab s"
                                              << "Karte 3" << 2000 << keine;
    QTest::newRow("keys: an arrow wakes a stopped scan") << "s15 Right"
                                                         << "Karte 1" << 4000 << keine;
    QTest::newRow("keys: over the buttons") << "s4 Space Right"
                                            << "Ende" << 4000 << keine;
}

void TestScannen::scans()
{
    QFETCH(QString, folge);
    QFETCH(QString, stelle);
    QFETCH(int, dauer);
    QFETCH(QList<int>, offen);
    Testumgebung umgebung;
    Scanfenster s(umgebung);
    QVERIFY(s.aktiv);

    s.folge(folge);

    QCOMPARE(s.stelle(), stelle);
    QCOMPARE(s.scanner().schrittdauer(), dauer);
    QCOMPARE(s.scanner().gestoppt(), dauer == 0);
    // A stopped scan waits for nothing; a running one for its next step.
    QCOMPARE(s.uhr->isActive(), dauer != 0);
    QCOMPARE(s.offen(), offen);
    // The keyboard focus goes with the scan, so that a screen reader says each
    // step: the row by the name of its frame, the card or button itself.
    QWidget* fokus = QApplication::focusWidget();
    QVERIFY(fokus);
    if (stelle.startsWith(QLatin1String("Karte"))) {
        QCOMPARE(fokus, karte(*s.fenster, stelle.mid(6).toInt()));
    } else {
        QCOMPARE(QAccessible::queryAccessibleInterface(fokus)->text(QAccessible::Name), stelle);
    }
    // Only "Neu" and "Ende" wait, and none was pressed.
    QVERIFY(umgebung.wartezeiten.isEmpty());
    QVERIFY(s.fenster->isVisible());
}

void TestScannen::skipsFoundCardsAndEmptyRows_data()
{
    QTest::addColumn<QList<int>>("leer");
    QTest::addColumn<QList<int>>("reihen");
    QTest::newRow("row 1 empty") << QList<int>{1} << QList<int>{2, 3, 4};
    QTest::newRow("rows 2 and 3 empty") << QList<int>{2, 3} << QList<int>{1, 4};
}

// Rows with nothing left to turn are stepped over, and so are found cards.
void TestScannen::skipsFoundCardsAndEmptyRows()
{
    QFETCH(QList<int>, leer);
    QFETCH(QList<int>, reihen);
    Testumgebung umgebung;
    Scanfenster s(umgebung, bilderDerReihen(umgebung, leer));
    QVERIFY(s.aktiv);
    QVERIFY(s.fenster->zustand().paare < Paaranzahl);

    QStringList gesehen;
    for (int i = 0; i < reihen.size() + 2; ++i) {
        gesehen << s.stelle();
        s.schritt();
    }
    QStringList erwartet;
    for (const int r : reihen) {
        erwartet << Ansagetexte::reihe(r);
    }
    erwartet << Ansagetexte::knoepfe() << Ansagetexte::reihe(reihen.first());
    QCOMPARE(gesehen, erwartet);

    // Within a row the found cards are passed over too.
    const int r = reihen.last();
    QStringList karten;
    for (int n = 0; karteInReihe(*s.fenster, r, n); ++n) {
        karten << Ansagetexte::karte(karteInReihe(*s.fenster, r, n));
    }
    QVERIFY(s.bis(Ansagetexte::reihe(r)));
    s.folge(QStringLiteral("Space"));
    QStringList imScan;
    for (int i = 0; i < karten.size(); ++i) {
        imScan << s.stelle();
        s.schritt();
    }
    QCOMPARE(imScan, karten);
    QCOMPARE(s.stelle(), karten.first());
}

// With one row of cards left the scan goes over its cards and then the
// buttons, without a row step.
void TestScannen::lastRowOfCardsHasNoRowStep()
{
    Testumgebung umgebung;
    Scanfenster s(umgebung, bilderDerReihen(umgebung, {1, 2, 3}));
    QVERIFY(s.aktiv);
    QVERIFY(s.fenster->zustand().paare < Paaranzahl);
    QStringList erwartet;
    for (int n = 0; karteInReihe(*s.fenster, 4, n); ++n) {
        erwartet << Ansagetexte::karte(karteInReihe(*s.fenster, 4, n));
    }
    erwartet << QStringLiteral("Neu") << QStringLiteral("Ende") << erwartet.first();

    QStringList gesehen;
    QList<int> dauern;
    for (int i = 0; i < erwartet.size(); ++i) {
        gesehen << s.stelle();
        dauern << s.scanner().schrittdauer();
        s.schritt();
    }
    QCOMPARE(gesehen, erwartet);
    QCOMPARE(dauern.first(), 4000);
    // Three rounds, and the scan stops.
    for (int i = 0; i < 3 * (erwartet.size() - 1); ++i) {
        s.schritt();
    }
    QVERIFY(s.scanner().gestoppt());
    // A press on a card turns it; the scan starts again at the first card.
    s.folge(QStringLiteral("+500 Space +500 s Space"));
    QVERIFY(!s.offen().contains(karteInReihe(*s.fenster, 4, 0)));
    QVERIFY(s.offen().contains(karteInReihe(*s.fenster, 4, 1)));
    QCOMPARE(s.fenster->zustand().aufgedeckt, 1);
    QCOMPARE(s.stelle(), erwartet.first());
    QCOMPARE(s.scanner().schrittdauer(), 4000);
}

// A card turned by the switch ends in the state the same click makes.
void TestScannen::pressActsAsTheClick()
{
    Testumgebung umgebung;
    Scanfenster s(umgebung);
    QVERIFY(s.aktiv);
    auto perKlick = umgebung.fenster();
    const int a = slotsVon(*s.fenster, 3).at(0);
    const int b = slotsVon(*s.fenster, 5).at(1);
    const int c = slotsVon(*s.fenster, 3).at(1);

    for (const int ziel : {a, b, c}) {
        QVERIFY(s.bis(Ansagetexte::reihe((ziel - 1) / 7 + 1)));
        s.folge(QStringLiteral("Space"));
        QVERIFY(s.bis(Ansagetexte::karte(ziel)));
        s.folge(QStringLiteral("+500 Space +500"));
        QTest::mouseClick(karte(*perKlick, ziel), Qt::LeftButton);
    }

    const Spielzustand& k = perKlick->zustand();
    const Spielzustand& t = s.fenster->zustand();
    QCOMPARE(t.karten, k.karten);
    QCOMPARE(QList<int>({t.aufgedeckt, t.feld1, t.feld2, t.wert1, t.wert2, t.spielzuege}),
             QList<int>({k.aufgedeckt, k.feld1, k.feld2, k.wert1, k.wert2, k.spielzuege}));
    QCOMPARE(s.offen(), QList<int>{c});
}

// "Neu" by the switch holds the window while its cue plays, as the click does;
// the scan then starts at the top of the new deal.
void TestScannen::newGameBlocksAndTheScanGoesOn()
{
    Testumgebung umgebung;
    Scanfenster s(umgebung);
    QVERIFY(s.aktiv);
    s.folge(QStringLiteral("Space +500 Space +500 p"));
    QVERIFY(!control<Panel>(*s.fenster, QStringLiteral("Panel1"))->isHidden());
    QCOMPARE(s.offen(), QList<int>{1});
    QCOMPARE(s.stelle(), QStringLiteral("Neu"));

    s.folge(QStringLiteral("+500 Space"));
    QCOMPARE(umgebung.wartezeiten, QList<int>{3000});
    QVERIFY(control<Panel>(*s.fenster, QStringLiteral("Panel1"))->isHidden());
    QCOMPARE(s.offen(), QList<int>{});
    QCOMPARE(s.stelle(), QStringLiteral("Reihe 1"));
    QCOMPARE(s.scanner().schrittdauer(), 4000);

    // "Ende" ends the program the same way.
    s.folge(QStringLiteral("+500 s4 Space +500 s Space"));
    QCOMPARE(umgebung.wartezeiten, QList<int>({3000, 2000}));
    QVERIFY(!s.fenster->isVisible());
}

// At the name entry the scan stands on "OK" alone: a press stores an empty
// name and the result shows with "Neu" and "Ende" to pick.
void TestScannen::nameEntryOnlyOk()
{
    Testumgebung umgebung;
    Scanfenster s(umgebung, bisAufDasLetztePaar());
    QVERIFY(s.aktiv);
    QVERIFY(s.letztesPaar());
    QVERIFY(!control<Panel>(*s.fenster, QStringLiteral("Panel2"))->isHidden());
    QCOMPARE(s.stelle(), QStringLiteral("OK"));
    QCOMPARE(s.scanner().schrittdauer(), 4000);
    // The name box keeps the keyboard: a helper may still type the name.
    auto* memo1 = control<QLineEdit>(*s.fenster, QStringLiteral("Memo1"));
    QCOMPARE(QApplication::focusWidget(), memo1);
    s.folge(QStringLiteral("s s"));
    QCOMPARE(s.stelle(), QStringLiteral("OK"));
    // "Neu" and "Ende" do nothing here, whatever the scan does.
    QVERIFY(umgebung.wartezeiten.isEmpty());

    s.folge(QStringLiteral("+500 Space"));
    QVERIFY(control<Panel>(*s.fenster, QStringLiteral("Panel2"))->isHidden());
    QCOMPARE(control<TXRVRotoLabel>(*s.fenster, QStringLiteral("namen1"))->caption(),
             QString(10, QLatin1Char(' ')));
    QCOMPARE(gespeichert(QStringLiteral("topname")).left(10), QByteArray(10, ' '));
    QCOMPARE(s.stelle(), QStringLiteral("Neu"));
    s.folge(QStringLiteral("s"));
    QCOMPARE(s.stelle(), QStringLiteral("Ende"));
    s.folge(QStringLiteral("Ctrl+A s"));
    QCOMPARE(s.stelle(), QStringLiteral("Neu"));
    s.folge(QStringLiteral("+500 Space"));
    QCOMPARE(umgebung.wartezeiten, QList<int>{3000});
    QCOMPARE(s.fenster->zustand().paare, 0);
    QCOMPARE(s.stelle(), QStringLiteral("Reihe 1"));
}

void TestScannen::helperTypesTheName_data()
{
    QTest::addColumn<QString>("schalter");
    QTest::newRow("Return") << "Return";
    QTest::newRow("keypad Enter") << "Enter";
    QTest::newRow("a click") << "Klick";
    QTest::newRow("Return after Tab went round") << "Tab Tab Return";
    QTest::newRow("no switch yet") << "";
}

// At the name entry the keys that type go into the name, Space among them
// once a name is begun, also while the scan stands on "OK"; Return, Enter and
// the mouse are the switch. (In the empty box Space is the switch still.)
void TestScannen::helperTypesTheName()
{
    QFETCH(QString, schalter);
    Testumgebung umgebung;
    Scanfenster s(umgebung, bisAufDasLetztePaar());
    QVERIFY(s.aktiv);
    QVERIFY(s.letztesPaar());
    auto* memo1 = control<QLineEdit>(*s.fenster, QStringLiteral("Memo1"));
    QCOMPARE(QApplication::focusWidget(), memo1);

    s.folge(QStringLiteral("+500"));
    for (const char c : QByteArray("Anna Lena")) {
        QTest::keyClick(s.fenster->windowHandle(), c);
    }
    s.folge(QStringLiteral("s +500 Space"));
    QCOMPARE(memo1->text(), QStringLiteral("Anna Lena "));
    QCOMPARE(s.stelle(), QStringLiteral("OK"));
    QTest::keyClick(s.fenster->windowHandle(), Qt::Key_Backspace);
    s.folge(schalter);

    auto* panel2 = control<Panel>(*s.fenster, QStringLiteral("Panel2"));
    auto* namen1 = control<TXRVRotoLabel>(*s.fenster, QStringLiteral("namen1"));
    if (schalter.isEmpty()) {
        QVERIFY(!panel2->isHidden());
        QCOMPARE(memo1->text(), QStringLiteral("Anna Lena"));
        return;
    }
    QVERIFY(panel2->isHidden());
    QCOMPARE(namen1->caption(), Namenseingabe::zentrieren(QStringLiteral("Anna Lena")));
    QCOMPARE(gespeichert(QStringLiteral("topname")).left(10),
             Codepage1252::fromUnicode(Namenseingabe::zentrieren(QStringLiteral("Anna Lena"))));
}

// Each step is said to the voice (not to a screen reader, which follows the
// focus), and lasts at least as long as the voice takes and a short pause.
void TestScannen::voiceSaysEachStepAndIsWaitedFor()
{
    Testumgebung umgebung;
    Scanfenster s(umgebung);
    QVERIFY(s.aktiv);
    QSignalSpy gesagt(s.fenster->ansage(), &Ansage::gesagt);
    // A slow voice for the rows 1 and 2, a quick one for everything else.
    s.fenster->ansage()->setSprechdauer([](const QString& text) {
        if (text == Ansagetexte::reihe(1)) {
            return 2500;
        }
        return text == Ansagetexte::reihe(2) ? 3000 : 700;
    });
    const int pause = Scanner::Sprechpause;

    s.folge(QStringLiteral("s"));
    QCOMPARE(s.scanner().schrittdauer(), 3000 + pause);
    s.folge(QStringLiteral("Space"));
    QCOMPARE(s.scanner().schrittdauer(), 2000 + 2000);
    s.folge(QStringLiteral("+500 Space"));
    QCOMPARE(s.stelle(), QStringLiteral("Reihe 1"));
    QCOMPARE(s.scanner().schrittdauer(), 2500 + pause + 2000);
    // Face up, a card says its picture.
    s.folge(QStringLiteral("s +500 Space"));
    QCOMPARE(s.stelle(), QStringLiteral("Karte 8"));

    QStringList texte;
    QStringList ereignisse;
    for (const QList<QVariant>& signal : gesagt) {
        // A pick is a click: the turned card is told as an event, the steps as the ring.
        const bool ring = signal.at(1).value<Ansage::Anlass>() == Ansage::Anlass::Ring;
        (ring ? texte : ereignisse) << signal.at(0).toString();
    }
    const QString offen = Ansagetexte::karteOffen(8, s.fenster->zustand().karten[8]);
    QCOMPARE(texte, QStringList({"Reihe 2", "Karte 8", "Reihe 1", "Reihe 2", offen}));
    QCOMPARE(ereignisse, QStringList({offen}));
}

// A whole game, its name entry and the next game with one key and the timer
// alone, each card picked when the scan comes to it.
void TestScannen::wholeGameWithOneKeyAndTheTimer()
{
    Testumgebung umgebung;
    Scanfenster s(umgebung);
    QVERIFY(s.aktiv);
    int druecke = 0;
    // Waits for the target to come round and presses; a hand takes a moment,
    // and the scan's first step after a press gives it that.
    const auto warten = [&](const QString& ziel) {
        for (int i = 0; s.stelle() != ziel; ++i) {
            QVERIFY2(i < 20, qPrintable(ziel + QStringLiteral(" never came")));
            s.schritt();
        }
        s.folge(QStringLiteral("+500 Space"));
        ++druecke;
    };
    // The row first, unless the scan goes over the card already (the last
    // row of cards left has no row step).
    const auto waehlen = [&](const QString& ziel, const QString& reihe) {
        for (int i = 0; !reihe.isEmpty() && s.stelle() != reihe && s.stelle() != ziel; ++i) {
            QVERIFY2(i < 20, qPrintable(reihe + QStringLiteral(" never came")));
            s.schritt();
        }
        if (s.stelle() == reihe) {
            s.folge(QStringLiteral("+500 Space"));
            ++druecke;
        }
        warten(ziel);
    };
    for (int bild = 1; bild <= Paaranzahl; ++bild) {
        for (const int slot : slotsVon(*s.fenster, bild)) {
            waehlen(Ansagetexte::karte(slot), Ansagetexte::reihe((slot - 1) / 7 + 1));
        }
    }
    QCOMPARE(s.fenster->zustand().paare, Paaranzahl);
    QCOMPARE(s.fenster->zustand().spielzuege, Paaranzahl);
    waehlen(QStringLiteral("OK"), {});
    QVERIFY(control<Panel>(*s.fenster, QStringLiteral("Panel2"))->isHidden());
    waehlen(QStringLiteral("Neu"), {});
    QCOMPARE(s.fenster->zustand().paare, 0);
    QCOMPARE(umgebung.wartezeiten, QList<int>{3000});
    QVERIFY(s.fenster->isVisible());
    // Two presses a card (in this deal, played pair by pair, two rows of cards
    // stay to the end), one for "OK" and one for "Neu".
    QCOMPARE(druecke, 2 * Kartenanzahl + 2);
}

// As the program runs it: the system's clock rings the steps, the first one a
// step longer, and after a press it goes on over the row picked.
void TestScannen::stepsByTheSystemClock()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->scannen(500);
    fenster->show();
    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
    auto* rahmen = fenster->findChild<GroupFrame*>();
    const auto reihe = [rahmen] {
        return qobject_cast<PictureBox*>(rahmen->surrounded().value(0));
    };
    QVERIFY(reihe());
    QCOMPARE(reihe()->tag(), 1);
    QElapsedTimer uhr;
    uhr.start();
    QTRY_COMPARE_WITH_TIMEOUT(reihe()->tag(), 8, 5000);
    // Not before its time: the first step lasts two.
    QVERIFY2(uhr.elapsed() >= 900, qPrintable(QString::number(uhr.elapsed())));
    // Whichever row it stands on now, the press picks it.
    tasten(*fenster, QStringLiteral("Space"));
    auto* ring = fenster->findChild<FocusFrame*>();
    auto* erste = qobject_cast<PictureBox*>(ring->surrounded());
    QVERIFY(erste);
    QCOMPARE((erste->tag() - 1) % 7, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ring->surrounded(), karte(*fenster, erste->tag() + 1), 5000);
}

void TestScannen::rowFrameLiesInTheGapsOnly_data()
{
    QTest::addColumn<int>("schritte");
    QTest::newRow("row 1") << 0;
    QTest::newRow("row 2") << 1;
    QTest::newRow("row 4") << 3;
    QTest::newRow("buttons") << 4;
}

// The frame round a row is 8 pixels wide where there is room and fills the
// 5-pixel gap between rows; no picture, button or text under it changes.
void TestScannen::rowFrameLiesInTheGapsOnly()
{
    QFETCH(int, schritte);
    Testumgebung umgebung;
    Scanfenster s(umgebung);
    QVERIFY(s.aktiv);
    s.fenster->resize(1024, 768);
    for (int i = 0; i < schritte; ++i) {
        s.schritt();
    }
    auto* rahmen = s.fenster->findChild<GroupFrame*>();
    QVERIFY(rahmen->isVisible());
    const QImage bild = s.fenster->grab().toImage();
    rahmen->hide();
    const QImage ohne = s.fenster->grab().toImage();
    rahmen->show();

    QRect reihe;
    for (QWidget* w : rahmen->surrounded()) {
        reihe |= QRect(w->mapTo(s.fenster.get(), QPoint(0, 0)), w->size());
    }
    auto* brett = control<Panel>(*s.fenster, QStringLiteral("Spielflaeche"));
    QList<QRect> frei;
    for (QWidget* w : brett->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisible()) {
            frei << QRect(w->mapTo(s.fenster.get(), QPoint(0, 0)), w->size());
        }
    }
    const QColor farbe(176, 0, 64);
    int geaendert = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (bild.pixel(x, y) == ohne.pixel(x, y)) {
                continue;
            }
            ++geaendert;
            const QPoint p(x, y);
            QVERIFY2(!reihe.contains(p), "frame over the row");
            for (const QRect& r : frei) {
                QVERIFY2(!r.contains(p),
                         qPrintable(QStringLiteral("frame over a control at %1,%2").arg(x).arg(y)));
            }
            QCOMPARE(bild.pixelColor(p), farbe);
        }
    }
    QVERIFY(geaendert > 0);
    // Left and right of the row, and above and below where nothing is near: 8 pixels.
    const int mitteY = reihe.center().y();
    for (int d = 1; d <= 8; ++d) {
        QCOMPARE(bild.pixelColor(reihe.left() - d, mitteY), farbe);
        QCOMPARE(bild.pixelColor(reihe.right() + d, mitteY), farbe);
    }
    QVERIFY(bild.pixelColor(reihe.left() - 9, mitteY) != farbe);
    // Between rows of cards: the whole gap.
    if (schritte >= 1 && schritte <= 3) {
        for (int d = 1; d <= 5; ++d) {
            QCOMPARE(bild.pixelColor(reihe.center().x(), reihe.top() - d), farbe);
        }
    }
}

QTEST_MAIN(TestScannen)
#include "tst_scannen.moc"
