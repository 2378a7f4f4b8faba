// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct Spielzustand;

// Players who take turns on one board: whose turn it is and the pairs each
// has found. A round of one player is the game alone, as it always was.
class Spielrunde
{
public:
    static constexpr int Hoechstzahl = 4;
    static constexpr int Namenslaenge = 10;
    // The computer partner's name; it always plays last.
    static const QString Computername;

    struct Spieler
    {
        QString name;
        int paare = 0;
        bool computer = false;
    };

    // `namen` as typed; an empty one becomes "Spieler N", a long one is cut
    // to ten characters. With `computerStaerke` 1..3 the partner joins as the
    // last player; beyond four players the names past the room are left out.
    void besetzen(const QStringList& namen, int computerStaerke = 0);
    static QString name(const QString& eingabe, int nummer);

    bool mehrere() const { return m_spieler.size() > 1; }
    const QList<Spieler>& spieler() const { return m_spieler; }
    int amZug() const { return m_amZug; }
    const Spieler& spielerAmZug() const { return m_spieler.at(m_amZug); }
    int naechster() const { return (m_amZug + 1) % m_spieler.size(); }
    // 0 without the partner.
    int computerStaerke() const { return m_computerStaerke; }

    // A new deal: no pairs, the first player begins.
    void neuesSpiel();
    void weitergeben() { m_amZug = naechster(); }
    void paarGefunden() { ++m_spieler[m_amZug].paare; }
    // Those with the most pairs: one winner, or two and more level.
    QList<int> fuehrende() const;

private:
    QList<Spieler> m_spieler{Spieler{}};
    int m_amZug = 0;
    int m_computerStaerke = 0;
};

namespace Regeln {

// Who turns the next card: after a mismatch still face up, the next player.
int naechsterAmZug(const Spielzustand& zustand);

} // namespace Regeln
