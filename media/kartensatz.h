// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "media/bildersets/bilderset.h"
#include "media/kartennamen.h"

#include <QString>

#include <array>
#include <optional>
#include <random>

class QImage;
class QSize;

// What the cards show and what they are called: the game's own pictures or a
// set the user imported. The game deals picture numbers 1..14; a deal of a
// set with more pictures than that picks at random which of them the numbers
// stand for. Everything that shows or names a card's picture asks here.
class Kartensatz
{
public:
    // The pictures of a deal, and so the largest board a set fills.
    static constexpr int Spielbilder = 14;

    // One of the sets the game carries; its own pictures unless told.
    explicit Kartensatz(Eingebaut eingebaut = Eingebaut::Bilder) : m_eingebaut(eingebaut) {}
    explicit Kartensatz(Bilderset set);

    // The built-in sets by the names the page shows.
    static QString name(Eingebaut eingebaut);

    bool eigene() const { return m_set.has_value(); }
    Eingebaut eingebaut() const { return m_eingebaut; }
    // "Bilder", "Formen und Farben", "Zahlen", or an imported set's name.
    QString name() const;
    // The resource of a built-in set's face: "7Bild", "Zahlen7Bild".
    QString ressource(int bild) const;
    // How many pictures a deal can draw from: at most Spielbilder.
    int bilder() const;

    // Picks the set's pictures for the next deal.
    void austeilen(std::mt19937& zufall);

    // For picture number 1..bilder() of the deal: the word a screen reader
    // says, and, for an imported set, the stored picture at a card's size and
    // the voice clip beside it (empty for none).
    QString kartenname(int bild) const;
    QImage bild(int bild, const QSize& pixels) const;
    QString stimmdatei(int bild) const;
    // The set's own number of that picture (1..its pictures).
    int setbild(int bild) const;

    const std::optional<Bilderset>& set() const { return m_set; }

private:
    Eingebaut m_eingebaut = Eingebaut::Bilder;
    std::optional<Bilderset> m_set;
    std::array<int, Spielbilder + 1> m_zuordnung{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
};
