// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "game/brett.h"
#include "game/legeart.h"
#include "game/spielrunde.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The most picture pairs a board holds, and its cards: the full board.
inline constexpr int Paaranzahl = Brett::Vollbrett;
inline constexpr int Kartenanzahl = 2 * Paaranzahl;
// A card table entry of this value or more belongs to a pair already found.
inline constexpr std::uint8_t Gefunden = 100;
inline constexpr std::int32_t Startpunkte = 10000;

// The one game state of a run, from process start to process end.
// Texts shown to the player are held in code page 1252, one byte a character.
struct Spielzustand
{
    std::int32_t aufgedeckt = 0; // cards turned in the current move: 0, 1 or 2
    std::int32_t wert1 = 0;      // picture of the first card of the move
    std::int32_t wert2 = 0;      // picture of the second card of the move
    std::int32_t feld1 = 0;      // slot of the first card of the move
    std::int32_t feld2 = 0;      // slot of the second card of the move
    std::int32_t spielzuege = 0; // completed moves
    std::int32_t paare = 0;      // pairs found
    std::int32_t sekunden = 0;   // clock ticks of this game
    std::int32_t punkte = 0;     // running score
    std::int32_t platz = 0;      // best-list place of the last finished game, 0 = none
    QString startpfad;           // working directory at start
    QByteArray spielzuegetext;
    QByteArray sekundentext;
    QByteArray punktetext;  // final score, right-aligned in four characters
    QString temppfad;       // the private cue folder, with a trailing separator
    QByteArray namentext;   // the seven best-list names, ten characters each
    QByteArray punkteliste; // the seven best-list scores, four characters each
    // The game's end could not store the list: the name entry stores the points too.
    bool punkteUngesichert = false;
    std::int32_t tonan = 0; // sound cues on: any non-zero value, -1 when set
    Legeart legeart = Legeart::Verdeckt;
    // No clock, no points, no best list: the game only counts the moves.
    bool ohnePunkte = false;
    // The cards of this deal lie open for a first look until the first press.
    bool ersterBlick = false;
    // The pictures a deal draws from, 1..bilder: fewer than 14 when the cards
    // show a set of the user's own with fewer pictures.
    int bilder = Paaranzahl;
    // Who plays: one player alone, or two to four taking turns.
    Spielrunde runde;
    // The board the game is dealt on; the full board unless another was chosen.
    Brett brett;
    // Indexed by slot 1..28; entry 0 is unused. 1..14 a picture, 100 found.
    // Slots past the board's cards stay 0.
    std::array<std::uint8_t, Kartenanzahl + 1> karten{};
};

// A game of turns keeps no score either: who found the most pairs wins.
inline bool ohneWertung(const Spielzustand& z)
{
    return z.ohnePunkte || z.runde.mehrere();
}

// No move under way: what the start-up and every new game begin with.
inline void zugZuruecksetzen(Spielzustand& z)
{
    z.aufgedeckt = 0;
    z.wert1 = 0;
    z.wert2 = 0;
    z.feld1 = 0;
    z.feld2 = 0;
}
