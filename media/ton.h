// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The six sound cues of the game.
enum class Ton {
    Beginn,
    Klick,
    Richtig,
    Fertig,
    Neu,
    Ende,
};

// The name of the cue's resource; its file in the private cue folder is
// "memory" and this name in lower case.
inline QString tonname(Ton ton)
{
    switch (ton) {
    case Ton::Beginn:
        return QStringLiteral("Beginn");
    case Ton::Klick:
        return QStringLiteral("Klick");
    case Ton::Richtig:
        return QStringLiteral("Richtig");
    case Ton::Fertig:
        return QStringLiteral("Fertig");
    case Ton::Neu:
        return QStringLiteral("Neu");
    case Ton::Ende:
        return QStringLiteral("Ende");
    }
    return {};
}
