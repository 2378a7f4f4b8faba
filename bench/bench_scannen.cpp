// SPDX-License-Identifier: GPL-2.0-or-later
// What a whole game costs a player with one switch at 2 s a step: presses,
// steps and minutes on boards of 3, 6 and 14 pairs, from games played through
// the real window (offscreen)
// with the scan stepped by hand and the time added up: every step passed
// counts in full, the step pressed in counts the player's reaction. Two
// players over many deals: one who knows where every pair lies (the least a
// game can take), one who remembers every card once seen. Printed, never
// asserted.
#include "tests/fenster.h"

#include "tests/attrappen.h"

#include "game/mischen.h"
#include "platform/controls/focusframe.h"
#include "platform/controls/groupframe.h"
#include "platform/controls/picturebox.h"
#include "shell/scanner.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int SchrittMs = 2000;
// How long a child takes to press once the highlight has come.
constexpr int ReaktionMs = 1000;
constexpr int Deals = 25;

struct Ergebnis
{
    int druecke = 0;
    int schritte = 0;
    qint64 ms = 0;
};

class Spieler
{
public:
    explicit Spieler(Tmemory1& fenster) : m_fenster(fenster) {}

    // The card in slot s, picked as the scan comes to its row and then to it.
    void waehlen(int s)
    {
        // With one row of cards left there is no row step.
        const QString reihe = QStringLiteral("R%1").arg(m_fenster.brett().reihe(s));
        const QString karte = QStringLiteral("K%1").arg(s);
        if (!reiheUebersprungen()) {
            warten(reihe);
        }
        warten(karte);
    }

    Ergebnis ergebnis;
    Uhrattrappe* uhr = nullptr;

private:
    QString stelle() const
    {
        auto* rahmen = m_fenster.findChild<GroupFrame*>();
        if (rahmen->isVisible()) {
            auto* erste = qobject_cast<PictureBox*>(rahmen->surrounded().first());
            return erste ? QStringLiteral("R%1").arg(m_fenster.brett().reihe(erste->tag()))
                         : QStringLiteral("B");
        }
        auto* ring = m_fenster.findChild<FocusFrame*>();
        auto* karte = qobject_cast<PictureBox*>(ring->surrounded());
        return karte ? QStringLiteral("K%1").arg(karte->tag()) : QString();
    }

    bool reiheUebersprungen() const
    {
        const Brett& brett = m_fenster.brett();
        int reihen = 0;
        for (int r = 1; r <= brett.reihen(); ++r) {
            for (int spalte = 1; spalte <= brett.spalten(); ++spalte) {
                if (m_fenster.zustand().karten[brett.slot(r, spalte)] < Gefunden) {
                    ++reihen;
                    break;
                }
            }
        }
        return reihen == 1;
    }

    void warten(const QString& ziel)
    {
        for (int i = 0; stelle() != ziel && i < 200; ++i) {
            const qint64 vorher = uhr->zeit;
            if (!uhr->klingeln()) {
                break; // the scan stopped
            }
            ergebnis.ms += uhr->zeit - vorher;
            ++ergebnis.schritte;
        }
        // The hand takes its time within the step the target stands on.
        ergebnis.ms += ReaktionMs;
        uhr->vorstellen(ReaktionMs);
        ++ergebnis.druecke;
        QTest::keyClick(m_fenster.windowHandle(), Qt::Key_Space);
    }

    Tmemory1& m_fenster;
};

int partner(const Tmemory1& fenster, int s)
{
    for (int t = 1; t <= fenster.brett().karten(); ++t) {
        if (t != s && fenster.zustand().karten[t] == fenster.zustand().karten[s]) {
            return t;
        }
    }
    return 0;
}

// Knows the deal: the first card not found yet, then its partner.
void weissAlles(Tmemory1& fenster, Spieler& spieler)
{
    while (fenster.zustand().paare < fenster.paare()) {
        int s = 1;
        while (fenster.zustand().karten[s] >= Gefunden) {
            ++s;
        }
        const int t = partner(fenster, s);
        spieler.waehlen(s);
        spieler.waehlen(t);
    }
}

// Remembers every card once seen: a pair known is taken; otherwise the next
// card never seen, and its partner if that was seen before, else the next
// card never seen after it.
void merktSichAlles(Tmemory1& fenster, Spieler& spieler)
{
    std::map<int, int> gesehen; // slot -> picture
    const auto bild = [&](int s) { return fenster.zustand().karten[s]; };
    const auto umdrehen = [&](int s) {
        const int vorher = bild(s);
        spieler.waehlen(s);
        gesehen[s] = vorher;
    };
    const auto bekannterPartner = [&](int s) {
        for (const auto& [t, b] : gesehen) {
            if (t != s && b == gesehen[s] && bild(t) < Gefunden) {
                return t;
            }
        }
        return 0;
    };
    const auto ungesehen = [&](int ausser) {
        for (int s = 1; s <= fenster.brett().karten(); ++s) {
            if (s != ausser && !gesehen.count(s)) {
                return s;
            }
        }
        return 0;
    };
    while (fenster.zustand().paare < fenster.paare()) {
        int paar = 0;
        for (const auto& [s, b] : gesehen) {
            if (bild(s) < Gefunden && bekannterPartner(s)) {
                paar = s;
                break;
            }
        }
        if (paar) {
            const int t = bekannterPartner(paar);
            umdrehen(paar);
            umdrehen(t);
            continue;
        }
        const int a = ungesehen(0);
        umdrehen(a);
        const int t = bekannterPartner(a);
        umdrehen(t ? t : ungesehen(a));
    }
}

template<typename Strategie>
std::vector<Ergebnis> spielen(int paare, Strategie strategie)
{
    std::vector<Ergebnis> alle;
    for (int saat = 1; saat <= Deals; ++saat) {
        Testumgebung umgebung;
        Regeln::setzeSaatquelle([saat] { return saat * 7919; });
        auto fenster = std::make_unique<Tmemory1>(paare);
        Spieler spieler(*fenster);
        auto uhr = std::make_unique<Uhrattrappe>();
        spieler.uhr = uhr.get();
        fenster->scannen(SchrittMs, std::move(uhr));
        fenster->show();
        strategie(*fenster, spieler);
        if (fenster->zustand().paare == paare) {
            alle.push_back(spieler.ergebnis);
        }
    }
    return alle;
}

void drucken(int paare, const char* wer, std::vector<Ergebnis> alle)
{
    const QByteArray zeile =
        QStringLiteral("%1 pairs, %2").arg(paare).arg(QLatin1String(wer)).toUtf8();
    if (alle.empty()) {
        std::printf("%-44s no game finished\n", zeile.constData());
        return;
    }
    const auto median = [&](auto wert) {
        std::vector<double> werte;
        for (const Ergebnis& e : alle) {
            werte.push_back(wert(e));
        }
        std::sort(werte.begin(), werte.end());
        return std::make_tuple(werte[werte.size() / 2], werte.front(), werte.back());
    };
    const auto [d, dmin, dmax] = median([](const Ergebnis& e) { return double(e.druecke); });
    const auto [s, smin, smax] = median([](const Ergebnis& e) { return double(e.schritte); });
    const auto [m, mmin, mmax] = median([](const Ergebnis& e) { return e.ms / 60000.0; });
    std::printf("%-44s %5.0f (%3.0f-%3.0f) %6.0f (%4.0f-%4.0f) %5.1f (%4.1f-%4.1f)\n",
                zeile.constData(), d, dmin, dmax, s, smin, smax, m, mmin, mmax);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    std::printf("one switch, %d s a step, %d ms to react, median (least-most) of %d deals\n",
                SchrittMs / 1000, ReaktionMs, Deals);
    std::printf("%-44s %15s %17s %17s\n", "board, player", "presses", "steps", "minutes");
    for (const int paare : {3, 6, 14}) {
        drucken(paare, "knows where every pair lies", spielen(paare, weissAlles));
        drucken(paare, "remembers every card seen", spielen(paare, merktSichAlles));
    }
    return 0;
}
