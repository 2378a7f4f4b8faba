// SPDX-License-Identifier: GPL-2.0-or-later
// Playing together on the real window: turns (a pair keeps the turn, a
// mismatch passes it at the next click), the badges and the board's edge,
// what is said, the end and who won; the computer partner at its skills
// against a fixed deal, and what the others can and cannot do in its turn.
#include "tests/attrappen.h"
#include "tests/fenster.h"

#include "game/partner.h"
#include "game/spielrunde.h"
#include "media/ansagetexte.h"
#include "platform/controls/groupframe.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "shell/ansage.h"
#include "shell/hervorhebung.h"
#include "shell/scanner.h"
#include "shell/spielerleiste.h"
#include "shell/startoptionen.h"

#include <QMap>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <set>

namespace {

using Zuege = QList<QPair<int, int>>;

class Mithoerer : public QObject
{
public:
    explicit Mithoerer(Tmemory1& fenster)
    {
        connect(fenster.ansage(), &Ansage::gesagt, this,
                [this](const QString& text, Ansage::Anlass anlass) {
                    if (anlass == Ansage::Anlass::Ereignis) {
                        saetze.append(text);
                    }
                });
    }
    QStringList saetze;
};

void klick(Tmemory1& fenster, int slot)
{
    QTest::mouseClick(karte(fenster, slot), Qt::LeftButton);
}

// The pictures of the deal not found yet, in ascending order.
QList<int> bilder(const Tmemory1& fenster)
{
    std::set<int> da;
    for (int s = 1; s <= fenster.brett().karten(); ++s) {
        if (fenster.zustand().karten[s] < Gefunden) {
            da.insert(fenster.zustand().karten[s]);
        }
    }
    return {da.begin(), da.end()};
}

// A move by two pictures, given by their place in the deal: the same picture
// twice turns both its cards, two pictures each one's first card.
void zug(Tmemory1& fenster, const QList<int>& alle, int a, int b)
{
    const QList<int> erste = slotsVon(fenster, alle.at(a));
    klick(fenster, erste.at(0));
    klick(fenster, a == b ? erste.at(1) : slotsVon(fenster, alle.at(b)).at(0));
}

bool offen(Tmemory1& fenster, int slot)
{
    return !karte(fenster, slot)->accessibleName().endsWith(QLatin1String(", verdeckt"));
}

QString caption(Tmemory1& fenster, const QString& name)
{
    return control<TXRVRotoLabel>(fenster, name)->caption();
}

// What the partner did on one ring of its clock: the card it turned, 0 when
// it only pointed or did nothing.
int partnerRing(Tmemory1& fenster, Uhrattrappe& uhr)
{
    const Spielzustand& z = fenster.zustand();
    const int vorher = z.aufgedeckt * 100 + z.feld1 + z.feld2 * 1000 + z.spielzuege * 100000;
    if (!uhr.klingeln()) {
        return 0;
    }
    const int nachher = z.aufgedeckt * 100 + z.feld1 + z.feld2 * 1000 + z.spielzuege * 100000;
    if (vorher == nachher) {
        return 0;
    }
    return z.aufgedeckt == 1 ? z.feld1 : z.feld2;
}

} // namespace

class TestSpieler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paarBehaeltDenZug();
    void fehlgriffGibtBeimNaechstenKlickWeiter();
    void abzeichenLiegenFrei_data();
    void abzeichenLiegenFrei();
    void ende_data();
    void ende();
    void offenGibtNachDemFehlgriffWeiter();
    void partnerMitStaerke3VergisstNichts();
    void partnerMitStaerke1Vergisst();
    void eingabenWaehrendDesPartners();
    void scanRuhtWaehrendDesPartners();
    void mitEinemSchalterGegenDenPartner();
    void stimmeSagtUnbekannteNamenAlsNummer();
    void vonDerSeiteGewaehlt();
    void startoptionen_data();
    void startoptionen();
};

void TestSpieler::paarBehaeltDenZug()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->mitspielen({QStringLiteral("Lena"), QStringLiteral("Ben")});
    Mithoerer ohr(*fenster);
    const QList<int> deal = bilder(*fenster);

    QVERIFY(fenster->spielerleiste()->isVisibleTo(fenster.get()));
    QCOMPARE(fenster->brettrand()->farbe(), Spielerleiste::farbe(0));
    zug(*fenster, deal, 0, 0);
    zug(*fenster, deal, 1, 1);
    QCOMPARE(fenster->runde().amZug(), 0);
    QCOMPARE(fenster->runde().spieler().at(0).paare, 2);
    QCOMPARE(fenster->spielerleiste()->beschriftung(0), QStringLiteral("Lena: 2 Paare"));
    QVERIFY(!ohr.saetze.join(QLatin1Char('|')).contains(QLatin1String("dran")));
    // No clock and no points in a game of turns.
    QVERIFY(!fenster->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
}

void TestSpieler::fehlgriffGibtBeimNaechstenKlickWeiter()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->mitspielen({QStringLiteral("Lena"), QStringLiteral("Ben")});
    Mithoerer ohr(*fenster);
    Spielerleiste* leiste = fenster->spielerleiste();

    const int a = slotsVon(*fenster, bilder(*fenster).at(0)).at(0);
    const int b = slotsVon(*fenster, bilder(*fenster).at(1)).at(0);
    const int c = slotsVon(*fenster, bilder(*fenster).at(2)).at(0);
    klick(*fenster, a);
    klick(*fenster, b);
    // The mismatch stays up for all to see, still in Lena's turn.
    QCOMPARE(fenster->runde().amZug(), 0);
    QVERIFY(leiste->abzeichen(0).width() > leiste->abzeichen(1).width());
    QVERIFY(offen(*fenster, a) && offen(*fenster, b));

    ohr.saetze.clear();
    klick(*fenster, c);
    QCOMPARE(fenster->runde().amZug(), 1);
    QVERIFY(!offen(*fenster, a) && !offen(*fenster, b) && offen(*fenster, c));
    // Ben's first card: the change of turn is heard before it.
    QCOMPARE(ohr.saetze, QStringList({QStringLiteral("Jetzt ist Ben dran"),
                                      Ansagetexte::karteOffen(c, fenster->zustand().karten[c])}));
    QCOMPARE(fenster->brettrand()->farbe(), Spielerleiste::farbe(1));
    QVERIFY(leiste->abzeichen(1).width() > leiste->abzeichen(0).width());
    QVERIFY(leiste->abzeichen(1).height() > leiste->abzeichen(0).height());
    QVERIFY(leiste->accessibleName().contains(QLatin1String("Ben: 0 Paare")));
}

void TestSpieler::abzeichenLiegenFrei_data()
{
    QTest::addColumn<int>("paare");
    QTest::addColumn<int>("spieler");
    QTest::newRow("volles Brett, vier") << 14 << 4;
    QTest::newRow("volles Brett, zwei") << 14 << 2;
    QTest::newRow("zwei Paare, drei") << 2 << 3;
}

// The badges lie clear of every card, both buttons and the hints, and each
// badge of its own; every name is readable in them.
void TestSpieler::abzeichenLiegenFrei()
{
    QFETCH(int, paare);
    QFETCH(int, spieler);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->brettWaehlen(paare);
    fenster->mitspielen(QStringList(spieler, QStringLiteral("Maximilian")));
    for (int i = 1; i < spieler; ++i) {
        klick(*fenster, slotsVon(*fenster, bilder(*fenster).at(0)).at(0));
        klick(*fenster, slotsVon(*fenster, bilder(*fenster).at(1)).at(0));
    }
    Spielerleiste* leiste = fenster->spielerleiste();
    QWidget* brett = leiste->parentWidget();
    QList<QWidget*> andere;
    for (QWidget* w : brett->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != leiste && w != fenster->brettrand() && w->isVisibleTo(brett) &&
            w->objectName() != QLatin1String("Panel1")) {
            andere.append(w);
        }
    }
    QVERIFY(andere.size() > 5);
    for (int i = 0; i < spieler; ++i) {
        const QRect r = leiste->abzeichen(i).translated(leiste->pos());
        QVERIFY(brett->rect().contains(r));
        for (QWidget* w : andere) {
            QVERIFY2(!r.intersects(w->geometry()), qPrintable(w->objectName()));
        }
        for (int j = i + 1; j < spieler; ++j) {
            QVERIFY(!leiste->abzeichen(i).intersects(leiste->abzeichen(j)));
        }
    }
}

void TestSpieler::ende_data()
{
    QTest::addColumn<Zuege>("zuege");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QString>("sieger");
    QTest::newRow("Ben gewinnt") << Zuege{{0, 0}, {1, 2}, {1, 1}, {2, 2}, {3, 3}}
                                 << QStringList{QStringLiteral("Lena: 1 Paar"),
                                                QStringLiteral("Ben: 3 Paare")}
                                 << QStringLiteral("Ben hat gewonnen");
    QTest::newRow("unentschieden")
        << Zuege{{0, 0}, {1, 1}, {2, 3}, {2, 2}, {3, 3}}
        << QStringList{QStringLiteral("Lena: 2 Paare"), QStringLiteral("Ben: 2 Paare")}
        << QStringLiteral("Unentschieden");
}

void TestSpieler::ende()
{
    QFETCH(Zuege, zuege);
    QFETCH(QStringList, zeilen);
    QFETCH(QString, sieger);
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->brettWaehlen(4);
    fenster->mitspielen({QStringLiteral("Lena"), QStringLiteral("Ben")});
    Mithoerer ohr(*fenster);
    const QList<int> deal = bilder(*fenster);
    for (const auto& [a, b] : zuege) {
        zug(*fenster, deal, a, b);
    }
    QVERIFY(fenster->findChild<Panel*>(QStringLiteral("Panel1"))->isVisibleTo(fenster.get()));
    QCOMPARE(caption(*fenster, QStringLiteral("LbSieger")), sieger);
    QCOMPARE(caption(*fenster, QStringLiteral("LbSpielerpaare1")), zeilen.at(0));
    QCOMPARE(caption(*fenster, QStringLiteral("LbSpielerpaare2")), zeilen.at(1));
    QVERIFY(!control<TXRVRotoLabel>(*fenster, QStringLiteral("LbSpielerpaare3"))
                 ->isVisibleTo(fenster.get()));
    QCOMPARE(ohr.saetze.last(), zeilen.join(QStringLiteral(". ")) + QStringLiteral(". ") + sieger);
    // No points, no best list, no name asked for.
    QVERIFY(
        !control<TXRVRotoLabel>(*fenster, QStringLiteral("LbPunkte2"))->isVisibleTo(fenster.get()));
    QVERIFY(
        !control<TXRVRotoLabel>(*fenster, QStringLiteral("namen1"))->isVisibleTo(fenster.get()));
    QVERIFY(fenster->findChild<Panel*>(QStringLiteral("Panel2"))->isHidden());

    // A new game hides the result and begins with the first player.
    fenster->findChild<TBSMorphButton*>(QStringLiteral("BSMorphButton2"))->click();
    QVERIFY(
        !control<TXRVRotoLabel>(*fenster, QStringLiteral("LbSieger"))->isVisibleTo(fenster.get()));
    QCOMPARE(fenster->runde().amZug(), 0);
    QCOMPARE(fenster->runde().spieler().at(1).paare, 0);
    QCOMPARE(ohr.saetze.last(), QStringLiteral("Jetzt ist Lena dran"));
}

// On the open board a mismatch picks nothing: the next player begins afresh.
void TestSpieler::offenGibtNachDemFehlgriffWeiter()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->kartenLegen(Legeart::Offen);
    fenster->mitspielen({QStringLiteral("Lena"), QStringLiteral("Ben")});
    const QList<int> deal = bilder(*fenster);
    zug(*fenster, deal, 0, 0);
    QCOMPARE(fenster->runde().amZug(), 0);
    zug(*fenster, deal, 1, 2);
    QCOMPARE(fenster->runde().amZug(), 1);
    QCOMPARE(fenster->markiert(), 0);
    zug(*fenster, deal, 1, 1);
    QCOMPARE(fenster->runde().spieler().at(1).paare, 1);
}

// Skill 3 remembers every card seen: it never turns a card it has seen when
// it knows its twin, nor a seen card at random while others are unseen.
void TestSpieler::partnerMitStaerke3VergisstNichts()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    auto eigene = std::make_unique<Uhrattrappe>();
    Uhrattrappe& uhr = *eigene;
    fenster->mitspielen({QStringLiteral("Lena")}, 3, std::move(eigene));
    const Spielzustand& z = fenster->zustand();
    QMap<int, int> gesehen; // slot -> picture, as the partner saw them
    const auto merken = [&] {
        if (z.aufgedeckt >= 1) {
            gesehen[z.feld1] = z.wert1;
        }
        if (z.aufgedeckt == 2) {
            gesehen[z.feld2] = z.wert2;
        }
    };
    const auto zwilling = [&](int slot, int bild) {
        for (auto it = gesehen.cbegin(); it != gesehen.cend(); ++it) {
            if (it.key() != slot && it.value() == bild && z.karten[it.key()] < Gefunden) {
                return it.key();
            }
        }
        return 0;
    };
    int partnerkarten = 0;
    int zwillinge = 0;
    for (int runde = 0; runde < 60 && z.paare < z.brett.paare(); ++runde) {
        if (!fenster->partnerSpielt()) {
            // Lena turns the first two cards face down that do not match.
            QList<int> frei;
            for (int s = 1; s <= z.brett.karten(); ++s) {
                if (z.karten[s] < Gefunden) {
                    frei.append(s);
                }
            }
            const int a = frei.first();
            const auto b = std::find_if(frei.begin() + 1, frei.end(),
                                        [&](int s) { return z.karten[s] != z.karten[a]; });
            klick(*fenster, a);
            merken();
            klick(*fenster, b != frei.end() ? *b : frei.at(1));
            merken();
            continue;
        }
        while (fenster->partnerSpielt() && z.paare < z.brett.paare()) {
            const int vorherFeld1 = z.aufgedeckt == 1 ? z.feld1 : 0;
            // What it knows before this card: a pair, or the first card's twin.
            bool paarBekannt = false;
            for (auto it = gesehen.cbegin(); it != gesehen.cend(); ++it) {
                paarBekannt |= z.karten[it.key()] < Gefunden && zwilling(it.key(), it.value());
            }
            const int twin = vorherFeld1 ? zwilling(vorherFeld1, z.karten[vorherFeld1]) : 0;
            bool ungesehenDa = false;
            for (int s = 1; s <= z.brett.karten(); ++s) {
                ungesehenDa |= z.karten[s] < Gefunden && s != vorherFeld1 && !gesehen.contains(s);
            }
            int s = 0;
            for (int n = 0; n < 3 && s == 0; ++n) {
                s = partnerRing(*fenster, uhr);
            }
            QVERIFY(s != 0);
            ++partnerkarten;
            QVERIFY(fenster->findChild<Hervorhebung*>()->element() == karte(*fenster, s));
            if (twin) {
                QCOMPARE(s, twin);
                ++zwillinge;
            } else if (!vorherFeld1 && paarBekannt) {
                QVERIFY(zwilling(s, z.aufgedeckt == 2 ? z.wert2 : z.wert1) || z.aufgedeckt == 2);
            } else if (ungesehenDa) {
                QVERIFY2(!gesehen.contains(s), "a card seen, turned at random");
            }
            merken();
        }
    }
    QCOMPARE(z.paare, z.brett.paare());
    QVERIFY(partnerkarten > 10);
    QVERIFY(zwillinge > 0);
    QVERIFY(caption(*fenster, QStringLiteral("LbSieger")).endsWith(QLatin1String("gewonnen")) ||
            caption(*fenster, QStringLiteral("LbSieger")) == QLatin1String("Unentschieden"));
}

// Skill 1 forgets most of what it saw: against the same deal it misses twins it has seen.
void TestSpieler::partnerMitStaerke1Vergisst()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    auto eigene = std::make_unique<Uhrattrappe>();
    Uhrattrappe& uhr = *eigene;
    fenster->mitspielen({}, 1, std::move(eigene));
    QCOMPARE(fenster->runde().spieler().at(0).name, QStringLiteral("Spieler 1"));
    QCOMPARE(fenster->runde().spieler().at(1).name, QStringLiteral("Zwirbel"));
    const Spielzustand& z = fenster->zustand();
    // Lena shows it one card of every picture, then the twins of two of them.
    const QList<int> alle = bilder(*fenster);
    klick(*fenster, slotsVon(*fenster, alle.at(0)).at(0));
    klick(*fenster, slotsVon(*fenster, alle.at(1)).at(0));
    std::set<int> gesehen{slotsVon(*fenster, alle.at(0)).at(0),
                          slotsVon(*fenster, alle.at(1)).at(0)};
    int verpasst = 0;
    for (int n = 0; n < 400 && z.paare < z.brett.paare(); ++n) {
        if (!fenster->partnerSpielt()) {
            // The child: a pair each turn, so the partner plays again soon.
            for (const int bild : alle) {
                const QList<int> slots = slotsVon(*fenster, bild);
                if (slots.size() == 2) {
                    klick(*fenster, slots.at(0));
                    klick(*fenster, slots.at(1));
                    break;
                }
            }
            continue;
        }
        const int erste = z.aufgedeckt == 1 ? z.feld1 : 0;
        int twin = 0;
        if (erste) {
            for (const int s : slotsVon(*fenster, z.karten[erste])) {
                if (s != erste && gesehen.count(s)) {
                    twin = s;
                }
            }
        }
        const int s = partnerRing(*fenster, uhr);
        if (s) {
            verpasst += twin && s != twin;
            gesehen.insert(s);
        }
    }
    QCOMPARE(z.paare, z.brett.paare());
    QVERIFY(verpasst > 0);
}

// In the partner's turn clicks and keys do nothing to the cards; the pause, "Neu" still work.
void TestSpieler::eingabenWaehrendDesPartners()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    auto eigene = std::make_unique<Uhrattrappe>();
    Uhrattrappe& uhr = *eigene;
    fenster->mitspielen({QStringLiteral("Lena")}, 2, std::move(eigene));
    Mithoerer ohr(*fenster);
    const Spielzustand& z = fenster->zustand();
    const QList<int> alle = bilder(*fenster);
    const int a = slotsVon(*fenster, alle.at(0)).at(0);
    const int b = slotsVon(*fenster, alle.at(1)).at(0);
    klick(*fenster, a);
    klick(*fenster, b);
    QVERIFY(fenster->partnerSpielt());
    QVERIFY(uhr.isActive());

    const int c = slotsVon(*fenster, alle.at(2)).at(0);
    klick(*fenster, c);
    tasten(*fenster, QStringLiteral("Right Space Return"));
    QCOMPARE(z.aufgedeckt, 2);
    QCOMPARE(z.feld2, b);
    QVERIFY(!offen(*fenster, c));
    QCOMPARE(fenster->runde().amZug(), 0);

    // The pause stops the partner; it goes on after "w".
    tasten(*fenster, QStringLiteral("p"));
    QVERIFY(!fenster->partnerSpielt());
    QVERIFY(!uhr.isActive());
    tasten(*fenster, QStringLiteral("w"));
    QVERIFY(fenster->partnerSpielt());
    while (partnerRing(*fenster, uhr) == 0) {
    }
    QCOMPARE(fenster->runde().amZug(), 1);
    QVERIFY(ohr.saetze.contains(QStringLiteral("Jetzt ist Zwirbel dran")));

    // "Neu" takes the cards back from the partner: Lena begins the new game.
    fenster->findChild<TBSMorphButton*>(QStringLiteral("BSMorphButton2"))->click();
    QVERIFY(!fenster->partnerSpielt());
    QVERIFY(!uhr.isActive());
    QCOMPARE(fenster->runde().amZug(), 0);
    klick(*fenster, a);
    QCOMPARE(z.aufgedeckt, 1);
}

// One switch: the scan rests while the partner plays and starts again at the child's turn.
void TestSpieler::scanRuhtWaehrendDesPartners()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    auto eigeneScanuhr = std::make_unique<Uhrattrappe>();
    Uhrattrappe& scanuhr = *eigeneScanuhr;
    auto eigene = std::make_unique<Uhrattrappe>();
    Uhrattrappe& uhr = *eigene;
    fenster->mitspielen({QStringLiteral("Lena")}, 3, std::move(eigene));
    fenster->scannen(1000, std::move(eigeneScanuhr));
    const Spielzustand& z = fenster->zustand();
    const QList<int> alle = bilder(*fenster);
    // A click is the switch now: the cards are turned as the scan's press turns them.
    karte(*fenster, slotsVon(*fenster, alle.at(0)).at(0))->click();
    karte(*fenster, slotsVon(*fenster, alle.at(1)).at(0))->click();
    QVERIFY(fenster->partnerSpielt());
    QVERIFY(fenster->scanner()->ruht());
    QVERIFY(!scanuhr.isActive());
    // The switch does nothing now; a click on "Neu" is a click again.
    tasten(*fenster, QStringLiteral("Space"));
    QCOMPARE(z.aufgedeckt, 2);
    QTest::mouseClick(karte(*fenster, slotsVon(*fenster, alle.at(2)).at(0)), Qt::LeftButton);
    QCOMPARE(z.aufgedeckt, 2);
    for (int n = 0; n < 200 && fenster->partnerSpielt(); ++n) {
        partnerRing(*fenster, uhr);
    }
    QVERIFY(!fenster->partnerSpielt());
    QVERIFY(!fenster->scanner()->ruht());
    QVERIFY(scanuhr.isActive());

    // In the partner's next turn a grown-up's click on "Neu" deals anew.
    const QList<int> rest = bilder(*fenster);
    karte(*fenster, slotsVon(*fenster, rest.at(0)).at(0))->click();
    karte(*fenster, slotsVon(*fenster, rest.at(1)).at(0))->click();
    QVERIFY(fenster->partnerSpielt());
    QTest::mouseClick(fenster->findChild<TBSMorphButton*>(QStringLiteral("BSMorphButton2")),
                      Qt::LeftButton);
    QCOMPARE(z.paare, 0);
    QCOMPARE(z.aufgedeckt, 0);
    QVERIFY(!fenster->partnerSpielt());
    QVERIFY(!fenster->scanner()->ruht());
}

// A whole game by one switch against the partner: the child presses Space
// as the scan reaches the card it wants, the partner plays its turns, the
// scan rests through them and the game ends with its winner.
void TestSpieler::mitEinemSchalterGegenDenPartner()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    fenster->brettWaehlen(4);
    auto eigeneScanuhr = std::make_unique<Uhrattrappe>();
    Uhrattrappe& scanuhr = *eigeneScanuhr;
    auto eigene = std::make_unique<Uhrattrappe>();
    Uhrattrappe& uhr = *eigene;
    fenster->mitspielen({QStringLiteral("Lena")}, 3, std::move(eigene));
    fenster->scannen(1000, std::move(eigeneScanuhr));
    Mithoerer ohr(*fenster);
    const Spielzustand& z = fenster->zustand();
    auto* rahmen = fenster->findChild<GroupFrame*>();
    auto* hervorhebung = fenster->findChild<Hervorhebung*>();
    // The child's move: the first card left, then another picture while there is one.
    const auto ziel = [&] {
        QList<int> frei;
        for (int s = 1; s <= z.brett.karten(); ++s) {
            if (z.karten[s] < Gefunden) {
                frei.append(s);
            }
        }
        if (z.aufgedeckt != 1) {
            return frei.first();
        }
        const auto anders = std::find_if(frei.begin(), frei.end(), [&](int s) {
            return s != z.feld1 && z.karten[s] != z.karten[z.feld1];
        });
        return anders != frei.end() ? *anders : slotsVon(*fenster, z.karten[z.feld1]).last();
    };
    qint64 letzterDruck = -Scanner::Sperrzeit;
    int partnerzuege = 0;
    for (int n = 0; n < 3000 && z.paare < z.brett.paare(); ++n) {
        if (fenster->partnerSpielt()) {
            QVERIFY(fenster->scanner()->ruht());
            QVERIFY(!scanuhr.isActive());
            partnerzuege += partnerRing(*fenster, uhr) != 0;
            continue;
        }
        QWidget* gesucht = karte(*fenster, ziel());
        const bool dort = hervorhebung->element() == gesucht ||
                          (rahmen->isVisible() && rahmen->surrounded().contains(gesucht));
        if (!dort && scanuhr.klingeln()) {
            continue;
        }
        // A press too soon after the last is a bounce: the child waits a little.
        if (scanuhr.now() - letzterDruck <= Scanner::Sperrzeit) {
            scanuhr.vorstellen(Scanner::Sperrzeit);
            continue;
        }
        tasten(*fenster, QStringLiteral("Space"));
        letzterDruck = scanuhr.now();
    }
    QCOMPARE(z.paare, z.brett.paare());
    QVERIFY(partnerzuege > 0);
    QVERIFY(ohr.saetze.contains(QStringLiteral("Jetzt ist Zwirbel dran")));
    QVERIFY(ohr.saetze.contains(QStringLiteral("Jetzt ist Lena dran")));
    QVERIFY(
        control<TXRVRotoLabel>(*fenster, QStringLiteral("LbSieger"))->isVisibleTo(fenster.get()));
}

// A name the voice has no clip for is said as the player's number; the screen
// reader hears the name.
void TestSpieler::stimmeSagtUnbekannteNamenAlsNummer()
{
    Testumgebung umgebung;
    auto fenster = umgebung.fenster();
    fenster->vorlesenEinschalten();
    fenster->mitspielen({QStringLiteral("Lena"), QStringLiteral("Stern")}, 2);
    QCOMPARE(fenster->ansage()->fuerDieStimme(Ansagetexte::dran(QStringLiteral("Lena"))),
             QStringLiteral("Jetzt ist Spieler 1 dran"));
    QCOMPARE(fenster->ansage()->fuerDieStimme(Ansagetexte::dran(QStringLiteral("Stern"))),
             QStringLiteral("Jetzt ist Stern dran"));
    QCOMPARE(fenster->ansage()->fuerDieStimme(QStringLiteral("Lenas Karte")),
             QStringLiteral("Lenas Karte"));
    QCOMPARE(fenster->ansage()->fuerDieStimme(Ansagetexte::gewonnen(QStringLiteral("Zwirbel"))),
             QStringLiteral("Zwirbel hat gewonnen"));
}

// Names typed on the grown-ups' page start a game of turns when it closes:
// dealt anew, the badges and the edge shown, whose turn it is said.
void TestSpieler::vonDerSeiteGewaehlt()
{
    Testumgebung umgebung;
    auto fenster = aktivesFenster(umgebung);
    QVERIFY(fenster);
    Mithoerer ohr(*fenster);
    klick(*fenster, 1);
    QCOMPARE(fenster->zustand().aufgedeckt, 1);
    // Back from the first row past "Fertig", the pictures' row, the partner's skill and the
    // partner.
    tasten(*fenster, QStringLiteral("Ctrl+Shift+O Shift+Tab Shift+Tab Shift+Tab Shift+Tab "
                                    "Shift+Tab Shift+Tab"));
    QVERIFY(fenster->einstellungenOffen());
    QTest::keyClicks(fenster->focusWidget(), QStringLiteral("Lena,Ben"));
    tasten(*fenster, QStringLiteral("Return"));
    QVERIFY(!fenster->einstellungenOffen());
    QCOMPARE(fenster->zustand().aufgedeckt, 0);
    QVERIFY(fenster->spielerleiste()->isVisible());
    QCOMPARE(fenster->spielerleiste()->beschriftung(0), QStringLiteral("Lena: 0 Paare"));
    QCOMPARE(fenster->spielerleiste()->beschriftung(1), QStringLiteral("Ben: 0 Paare"));
    QVERIFY(fenster->brettrand()->isVisible());
    QCOMPARE(fenster->brettrand()->farbe(), Spielerleiste::farbe(0));
    QVERIFY(ohr.saetze.contains(Ansagetexte::dran(QStringLiteral("Lena"))));
}

void TestSpieler::startoptionen_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QStringList>("spieler");
    QTest::addColumn<int>("computer");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("zwei") << QStringList{"--spieler=Lena,Ben"} << QStringList{"Lena", "Ben"} << 0
                          << QString();
    QTest::newRow("leerer Name bleibt leer")
        << QStringList{"--spieler=Lena,,Ben"} << QStringList{"Lena", "", "Ben"} << 0 << QString();
    QTest::newRow("einer allein") << QStringList{"--spieler=Lena"} << QStringList{} << 0
                                  << QStringLiteral("--spieler: zwei bis vier Namen");
    QTest::newRow("einer mit Zwirbel")
        << QStringList{"--spieler=Lena", "--computer"} << QStringList{"Lena"} << 2 << QString();
    QTest::newRow("fünf") << QStringList{"--spieler=a,b,c,d,e"} << QStringList{"a", "b", "c", "d"}
                          << 0 << QStringLiteral("höchstens 4 Namen");
    QTest::newRow("vier mit Zwirbel")
        << QStringList{"--computer=3", "--spieler=a,b,c,d"} << QStringList{"a", "b", "c"} << 3
        << QStringLiteral("höchstens 3 Namen neben dem Computer");
    QTest::newRow("Stärke 1") << QStringList{"--computer=1"} << QStringList{} << 1 << QString();
    QTest::newRow("Stärke 4") << QStringList{"--computer=4"} << QStringList{} << 2
                              << QStringLiteral("--computer=4: möglich sind 1, 2 und 3; es geht "
                                                "mit Stärke 2 weiter.");
    QTest::newRow("Stärke leer") << QStringList{"--computer="} << QStringList{} << 2
                                 << QStringLiteral("--computer=: möglich sind 1, 2 und 3; es geht "
                                                   "mit Stärke 2 weiter.");
    QTest::newRow("ohne Namen") << QStringList{"--spieler"} << QStringList{} << 0
                                << QStringLiteral("--spieler: zwei bis vier Namen");
}

void TestSpieler::startoptionen()
{
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, spieler);
    QFETCH(int, computer);
    QFETCH(QString, meldung);
    const Startoptionen optionen = Startoptionen::lesen(argumente);
    QCOMPARE(optionen.spieler, spieler);
    QCOMPARE(optionen.computer, computer);
    const QString gesagt =
        optionen.meldung([](Wahl wahl) { return Einstellungstabelle::zeile(wahl).standard; });
    if (meldung.isEmpty()) {
        QCOMPARE(gesagt, QString());
    } else {
        QVERIFY2(gesagt.contains(meldung), qPrintable(gesagt));
    }
    // What the window makes of the names: "Spieler N" for an empty one, ten characters at most.
    Spielrunde runde;
    runde.besetzen(QStringList{QString(), QStringLiteral("Maximiliane Sophie")});
    QCOMPARE(runde.spieler().at(0).name, QStringLiteral("Spieler 1"));
    QCOMPARE(runde.spieler().at(1).name, QStringLiteral("Maximilian"));
}

QTEST_MAIN(TestSpieler)
#include "tst_spieler.moc"
