// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>

// The best list as the player sees it: seven places, each a name and a points
// caption (place 1 at the top). The captions are the list; nothing else holds
// it during a run. Texts in code page 1252.
class Bestentafel
{
public:
    static constexpr int Plaetze = 7;
    static constexpr int Namensbreite = 10;
    static constexpr int Punktebreite = 4;

    virtual ~Bestentafel() = default;

    virtual QByteArray name(int platz) const = 0;
    virtual void setzeName(int platz, const QByteArray& name) = 0;
    virtual QByteArray punkte(int platz) const = 0;
    virtual void setzePunkte(int platz, const QByteArray& punkte) = 0;
};
