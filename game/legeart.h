// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// How the cards of a deal lie.
enum class Legeart {
    Verdeckt,   // face down: the game of memory
    ErstZeigen, // all face up for a first look, face down from the first press on
    Offen,      // face up for the whole game: find the two pictures that are the same
};
