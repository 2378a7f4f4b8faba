// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How a sentence is spoken from clips: each clip is a word or phrase named by
// its text ("Karte", "Paar gefunden", "Sonne", "23"). A sentence is split at
// its punctuation into parts, said with a pause between them; each part into
// the longest runs of words that have a clip. Numbers without a clip of their
// own are made of the clips 0..99, "ein", "hundert" and "tausend".
namespace Sprachbausteine {

struct Zerlegung
{
    QList<QStringList> teile; // the clips of each part, by their names as given
    QStringList unbekannt;    // words no clip speaks; they are left out
};

// `clips` are the names of the clips there are; case does not matter.
Zerlegung zerlegen(const QString& satz, const QStringList& clips);

} // namespace Sprachbausteine
