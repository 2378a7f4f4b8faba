// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/spielrunde.h"

#include "game/spielzustand.h"

#include <algorithm>

// Fills the seats of a game and keeps the turn and the pair counts. besetzen replaces the whole
// list of players and ends in neuesSpiel, so the turn index fits the new list.
const QString Spielrunde::Computername = QStringLiteral("Zwirbel");

QString Spielrunde::name(const QString& eingabe, int nummer)
{
    // Cutting to ten characters can leave a blank at the end, hence the second trim.
    const QString name = eingabe.simplified().left(Namenslaenge).trimmed();
    return name.isEmpty() ? QStringLiteral("Spieler %1").arg(nummer) : name;
}

void Spielrunde::besetzen(const QStringList& namen, int computerStaerke)
{
    m_computerStaerke = std::clamp(computerStaerke, 0, 3);
    // The partner takes one of the four seats: five names at strength 2 give three named players
    // and the partner.
    const int platz = Hoechstzahl - (m_computerStaerke > 0 ? 1 : 0);
    m_spieler.clear();
    for (int i = 0; i < std::min<int>(namen.size(), platz); ++i) {
        m_spieler.append(Spieler{name(namen.at(i), i + 1)});
    }
    // The list must not stay empty, as naechster() divides by its size.
    if (m_spieler.isEmpty()) {
        m_spieler.append(Spieler{name({}, 1)});
    }
    if (m_computerStaerke > 0) {
        m_spieler.append(Spieler{Computername, 0, true});
    }
    neuesSpiel();
}

void Spielrunde::neuesSpiel()
{
    for (Spieler& s : m_spieler) {
        s.paare = 0;
    }
    m_amZug = 0;
}

QList<int> Spielrunde::fuehrende() const
{
    int meiste = 0;
    for (const Spieler& s : m_spieler) {
        meiste = std::max(meiste, s.paare);
    }
    QList<int> vorn;
    for (int i = 0; i < m_spieler.size(); ++i) {
        if (m_spieler.at(i).paare == meiste) {
            vorn.append(i);
        }
    }
    return vorn;
}

namespace Regeln {

int naechsterAmZug(const Spielzustand& z)
{
    const bool fehlgriff = z.aufgedeckt == 2 && z.wert1 != z.wert2;
    return fehlgriff ? z.runde.naechster() : z.runde.amZug();
}

} // namespace Regeln
