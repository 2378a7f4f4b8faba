// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class Kartensatz;

// Which set of pictures the cards show, as a parent chose it on the page:
// kept by the set's name in the store beside the other choices, the built-in
// sets and every set imported before offered by name.
namespace Bilderwahl {

// "Bilder", "Formen und Farben", "Zahlen", then the imported sets.
QStringList angebot();
bool eingebaut(const QString& name);

// The set of that name; the game's own pictures, with a line on the store's
// log, when there is none of that name (any more).
Kartensatz satz(const QString& name);

// The stored choice ("Bilder" when none is stored), and storing one. Throws
// ERegistryException when it cannot be stored.
QString gespeichert();
void speichern(const QString& name);

// Removes an imported set from the data folder; the built-in ones stay.
// Whether it is gone.
bool entfernen(const QString& name);

} // namespace Bilderwahl
