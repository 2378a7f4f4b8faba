// SPDX-License-Identifier: GPL-2.0-or-later
// Playing with the eyes on the real window: the pointer moved by QTest, the
// dwell's clock moved by hand. Each row is a walk of the pointer, with the
// cards it turned, the new deals it made and how full the ring stands after.
#include "tests/attrappen.h"
#include "tests/fenster.h"

#include "bestlist/namenszentrierung.h"
#include "game/brett.h"
#include "media/ansagetexte.h"
#include "platform/controls/dwellring.h"
#include "platform/controls/focusframe.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "shell/ansage.h"
#include "shell/verweilen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <map>

namespace {

struct Lauf
{
    std::unique_ptr<Tmemory1> fenster;
    Uhrattrappe* uhr = nullptr;
    QStringList gesagt;
    QStringList gering; // what the voice was told of the pointer's place
    // The two slots of each pair as dealt, numbered from 1 in the order of their first card.
    std::map<int, QList<int>> paare;
};

// A window on `paare` with dwell at one second, shown and active.
bool starten(Lauf& lauf, int paare)
{
    lauf.fenster = std::make_unique<Tmemory1>(paare);
    auto uhr = std::make_unique<Uhrattrappe>();
    lauf.uhr = uhr.get();
    lauf.fenster->verweilen(1000, std::move(uhr));
    QObject::connect(lauf.fenster->ansage(), &Ansage::gesagt, lauf.fenster.get(),
                     [&lauf](const QString& text, Ansage::Anlass anlass) {
                         (anlass == Ansage::Anlass::Ring ? lauf.gering : lauf.gesagt) << text;
                     });
    for (int s = 1; s <= lauf.fenster->brett().karten(); ++s) {
        const QList<int> paar = slotsVon(*lauf.fenster, lauf.fenster->zustand().karten[s]);
        if (paar.first() == s) {
            lauf.paare[static_cast<int>(lauf.paare.size()) + 1] = paar;
        }
    }
    lauf.fenster->show();
    // The offscreen screen is smaller than the screen the fixture reports, and
    // the board was laid out for that one: the pointer must reach every card.
    lauf.fenster->setWindowState(Qt::WindowNoState);
    lauf.fenster->setGeometry(QRect(QPoint(0, 0), QSize(1024, 768)));
    lauf.fenster->activateWindow();
    return QTest::qWaitForWindowActive(lauf.fenster.get());
}

QWidget* knopf(Tmemory1& fenster, const QString& name)
{
    for (auto* k : fenster.findChildren<TBSMorphButton*>()) {
        if (k->accessibleName() == name) {
            return k;
        }
    }
    return nullptr;
}

void zeigerAuf(Tmemory1& fenster, QWidget* control, QPoint versatz = {})
{
    QTest::mouseMove(&fenster, control->mapTo(&fenster, control->rect().center()) + versatz);
}

// Runs a walk: "K3" the middle of slot 3's card, "K3+15" 15 px past its right
// edge, "A2" and "B2" the first and the second card of the second pair, "Neu", "Ende", "OK" a
// button's middle, "weg" off every control, "t500" half a second, "klick" a click where the pointer
// is, "pause" the pause key, "ende" Ctrl+A.
void gehen(Lauf& lauf, const QString& weg)
{
    Tmemory1& f = *lauf.fenster;
    for (const QString& schritt : weg.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (schritt.startsWith(QLatin1Char('t'))) {
            lauf.uhr->vorstellen(schritt.mid(1).toInt());
        } else if (schritt.startsWith(QLatin1Char('K'))) {
            const QStringList teile = schritt.mid(1).split(QLatin1Char('+'));
            PictureBox* k = karte(f, teile.first().toInt());
            const int ueber = teile.size() > 1 ? teile.at(1).toInt() : -1;
            zeigerAuf(f, k, ueber < 0 ? QPoint() : QPoint(k->width() / 2 + ueber, 0));
        } else if (schritt.startsWith(QLatin1Char('A')) || schritt.startsWith(QLatin1Char('B'))) {
            const QList<int> paar = lauf.paare.at(schritt.mid(1).toInt());
            zeigerAuf(f,
                      karte(f, schritt.startsWith(QLatin1Char('A')) ? paar.first() : paar.last()));
        } else if (schritt == QLatin1String("weg")) {
            // Below the board, where nothing is to be clicked.
            QTest::mouseMove(&f, QPoint(f.width() - 2, f.height() - 2));
        } else if (schritt == QLatin1String("klick")) {
            QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {},
                              f.windowHandle()->mapFromGlobal(QCursor::pos()));
        } else if (schritt == QLatin1String("pause")) {
            tasten(f, QStringLiteral("p"));
        } else if (schritt == QLatin1String("ende")) {
            tasten(f, QStringLiteral("Ctrl+A"));
        } else {
            zeigerAuf(f, knopf(f, schritt));
        }
        QCoreApplication::processEvents();
    }
}

// The cards turned in this game so far.
int gedrehteKarten(const Tmemory1& fenster)
{
    return 2 * fenster.zustand().spielzuege + (fenster.zustand().aufgedeckt == 1 ? 1 : 0);
}

} // namespace

class TestVerweilen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_umgebung = std::make_unique<Testumgebung>(); }
    void cleanup() { m_umgebung.reset(); }
    void dwell_data();
    void dwell();
    void ganzesSpiel();
    void eingeschaltet_data();
    void eingeschaltet();
    void aufDerSeite();

private:
    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestVerweilen::dwell_data()
{
    QTest::addColumn<int>("paare");
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("gedreht"); // cards turned face up
    QTest::addColumn<int>("neu");     // new deals
    QTest::addColumn<int>("anteil");  // the ring, in percent; -1 hidden
    QTest::addColumn<int>("runden");  // the ring's laps
    QTest::addColumn<bool>("zu");     // the window closed

    for (const int paare : {3, 14}) {
        const auto zeile = [paare](const char* name, const char* weg) -> QTestData& {
            return QTest::addRow("%d Paare: %s", paare, name) << paare << QString::fromLatin1(weg);
        };
        zeile("full dwell acts once", "K1 t1000") << 1 << 0 << -1 << 1 << false;
        zeile("short of the time", "K1 t960") << 0 << 0 << 96 << 1 << false;
        zeile("jitter past the edge keeps it", "K1 t400 K1+15 t300 K1 t300")
            << 1 << 0 << -1 << 1 << false;
        zeile("jitter shows the ring going on", "K1 t400 K1+15 t300") << 0 << 0 << 70 << 1 << false;
        zeile("short leave keeps it", "K1 t500 weg t250 K1") << 0 << 0 << 50 << 1 << false;
        zeile("short leave, then the rest", "K1 t500 weg t250 K1 t500")
            << 1 << 0 << -1 << 1 << false;
        zeile("long leave empties it", "K1 t500 weg t350") << 0 << 0 << -1 << 1 << false;
        zeile("long leave starts again", "K1 t500 weg t350 K1 t500") << 0 << 0 << 50 << 1 << false;
        zeile("staring at Neu deals once", "Neu t1000 t5000") << 0 << 1 << -1 << 1 << false;
        zeile("Neu again after leaving", "Neu t1000 weg t400 Neu t1000")
            << 0 << 2 << -1 << 1 << false;
        zeile("Ende at twice the time, shown", "Ende t1000") << 0 << 0 << 50 << 2 << false;
        zeile("Ende closes at twice the time", "Ende t2000") << 0 << 0 << -1 << 2 << true;
        zeile("Ende hidden does nothing", "ende Ende t3000") << 0 << 0 << -1 << 1 << false;
        zeile("paused cards are inert", "pause K1 t2000") << 0 << 0 << -1 << 1 << false;
        zeile("a click is a click, once", "Neu t500 klick t1000 t1000")
            << 0 << 1 << -1 << 1 << false;
        zeile("a click acts at once", "Neu t500 klick") << 0 << 1 << -1 << 1 << false;
        zeile("a card face up is inert", "K1 t1000 weg t400 K1 t500") << 1 << 0 << -1 << 1 << false;
        zeile("a card of a mismatch is chosen again", "A1 t1000 A2 t1000 weg t400 A1 t1000")
            << 3 << 0 << -1 << 1 << false;
        zeile("found cards are inert", "A1 t1000 B1 t1000 weg t400 A1 t500 B1 t500")
            << 2 << 0 << -1 << 1 << false;
        zeile("a card beside a found pair", "A1 t1000 B1 t1000 A2 t500")
            << 2 << 0 << 50 << 1 << false;
        zeile("a click on a card turns it", "K2 klick") << 1 << 0 << -1 << 1 << false;
    }
}

void TestVerweilen::dwell()
{
    QFETCH(int, paare);
    QFETCH(QString, weg);
    QFETCH(int, gedreht);
    QFETCH(int, neu);
    QFETCH(int, anteil);
    QFETCH(int, runden);
    QFETCH(bool, zu);

    Lauf lauf;
    QVERIFY(starten(lauf, paare));
    // Each window comes up under a pointer where the last one left it.
    gehen(lauf, QStringLiteral("weg ") + weg);

    QCOMPARE(gedrehteKarten(*lauf.fenster), gedreht);
    QCOMPARE(lauf.gesagt.count(Ansagetexte::neuesSpiel(false)), neu);
    const DwellRing* ring = lauf.fenster->verweiler()->ring();
    QCOMPARE(std::lround(lauf.fenster->verweiler()->fortschritt() * 100), std::max(anteil, 0));
    // The ring grows a step at a time: it may lag by one step of its clock.
    QCOMPARE(ring->isVisible(), anteil >= 0);
    QVERIFY2(!ring->isVisible() || std::abs(ring->share() * 1000 - anteil * 10) <= Verweilen::Takt,
             qPrintable(QString::number(ring->share())));
    if (ring->isVisible()) {
        QCOMPARE(ring->laps(), runden);
    }
    QCOMPARE(!lauf.fenster->isVisible(), zu);
}

// A whole game on the small board, its name entry and the next deal, by the
// pointer alone; each dwell begins by saying where the pointer rests.
void TestVerweilen::ganzesSpiel()
{
    Lauf lauf;
    QVERIFY(starten(lauf, 3));
    Tmemory1& f = *lauf.fenster;
    auto* namenseingabe = control<Panel>(f, QStringLiteral("Panel2"));

    // Where the pointer rests is what is highlighted: the ring and the keyboard
    // focus, which a screen reader follows, go there as the dwell begins.
    gehen(lauf, QStringLiteral("weg A1 t200"));
    PictureBox* erste = karte(f, lauf.paare.at(1).first());
    QCOMPARE(QApplication::focusWidget(), erste);
    QCOMPARE(f.findChild<FocusFrame*>()->surrounded(), erste);
    gehen(lauf, QStringLiteral("t800 B1 t1000 A2 t1000 B2 t1000 A3 t1000 B3 t1000"));
    QCOMPARE(f.zustand().paare, 3);
    QVERIFY(namenseingabe->isVisible());
    QCOMPARE(lauf.gering.first(), Ansagetexte::karte(lauf.paare.at(1).first()));
    // A helper typed a name; the child's look at "OK" takes it as it stands.
    tippen(f.findChild<QLineEdit*>(), QStringLiteral("Ali"));

    // Resting on a card under the result does nothing.
    gehen(lauf, QStringLiteral("K1 t2000 OK t1000"));
    QVERIFY(namenseingabe->isHidden());
    QVERIFY(gespeichert(QStringLiteral("topname3"))
                .startsWith(Namenseingabe::zentrieren(QStringLiteral("Ali")).toLatin1()));
    QCOMPARE(lauf.gering.last(), QStringLiteral("OK"));

    gehen(lauf, QStringLiteral("Neu t1000"));
    QCOMPARE(lauf.gesagt.count(Ansagetexte::neuesSpiel(false)), 1);
    QCOMPARE(f.zustand().paare, 0);
    QVERIFY(control<Panel>(f, QStringLiteral("Panel1"))->isHidden());
}

void TestVerweilen::eingeschaltet_data()
{
    QTest::addColumn<Vorgaben>("vorgaben");
    QTest::addColumn<int>("dauer"); // 0: off
    QTest::addColumn<bool>("verborgen");
    QTest::newRow("off") << Vorgaben{} << 0 << false;
    QTest::newRow("on, the default time") << Vorgaben{{Wahl::Verweilen, 1}} << 1000 << false;
    QTest::newRow("on, its own time, no pointer")
        << Vorgaben{{Wahl::Verweilen, 1}, {Wahl::Verweilzeit, 500}, {Wahl::ZeigerVerbergen, 1}}
        << 500 << true;
    QTest::newRow("the pointer stays without dwell")
        << Vorgaben{{Wahl::ZeigerVerbergen, 1}} << 0 << false;
    QTest::newRow("scanning wins")
        << Vorgaben{{Wahl::Verweilen, 1}, {Wahl::Scannen, 1}, {Wahl::ZeigerVerbergen, 1}} << 0
        << false;
}

// The choices as the start options and the store give them.
void TestVerweilen::eingeschaltet()
{
    QFETCH(Vorgaben, vorgaben);
    QFETCH(int, dauer);
    QFETCH(bool, verborgen);
    Tmemory1 fenster(vorgaben);
    QCOMPARE(fenster.verweiler() ? fenster.verweiler()->dauer() : 0, dauer);
    QCOMPARE(karte(fenster, 1)->cursor().shape() == Qt::BlankCursor, verborgen);
    QCOMPARE(control<QWidget>(fenster, QStringLiteral("Spielflaeche"))->cursor().shape() ==
                 Qt::BlankCursor,
             verborgen);
}

// Switched on by a parent on the grown-ups' page, at once and for the next
// start; the pointer hidden over the board only with it, and never over the page.
void TestVerweilen::aufDerSeite()
{
    Tmemory1 fenster(Vorgaben{{Wahl::ZeigerVerbergen, 1}});
    fenster.show();
    fenster.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    auto* brett = control<QWidget>(fenster, QStringLiteral("Spielflaeche"));
    QVERIFY(!fenster.verweiler());
    QVERIFY(brett->cursor().shape() != Qt::BlankCursor);
    tasten(fenster, QStringLiteral("Ctrl+Shift+O Tab Tab Tab Tab Tab Tab Space"));
    QVERIFY(fenster.einstellungenOffen());
    QVERIFY(brett->cursor().shape() != Qt::BlankCursor);
    tasten(fenster, QStringLiteral("Return"));
    QVERIFY(!fenster.einstellungenOffen());
    QVERIFY(fenster.verweiler());
    QCOMPARE(fenster.verweiler()->dauer(), 1000);
    QCOMPARE(brett->cursor().shape(), Qt::BlankCursor);
    QCOMPARE(gespeichert(QStringLiteral("verweilen")), QByteArray("1"));
    // Open again: no dwell while the page lies over the board, the pointer shows.
    tasten(fenster, QStringLiteral("Ctrl+Shift+O"));
    QVERIFY(!fenster.verweiler());
    QVERIFY(brett->cursor().shape() != Qt::BlankCursor);
    tasten(fenster, QStringLiteral("Escape"));
    QVERIFY(fenster.verweiler());
    QVERIFY(m_umgebung->fenster()->verweiler());
}

QTEST_MAIN(TestVerweilen)
#include "tst_verweilen.moc"
