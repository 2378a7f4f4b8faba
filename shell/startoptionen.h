// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "game/brett.h"
#include "game/legeart.h"

#include <QString>
#include <QStringList>

// What a parent can choose when starting the game, without a settings screen:
// `--vorlesen` lets the game read aloud, `--scannen[=SEKUNDEN]` lets the board
// scan itself for a child with one switch, `--paare=N` deals a smaller board,
// `--gross` magnifies the board to fill the screen.
// `--offen` and `--zeigen` lay the cards open, for the whole game or for a
// first look; `--ohne-punkte` plays without clock, points and best list.
// `--spieler=Lena,Ben[,...]` lets two to four take turns, `--computer[=1|2|3]`
// adds the computer partner as the last player.
struct Startoptionen
{
    bool vorlesen = false;
    bool scannen = false;
    Legeart legeart = Legeart::Verdeckt;
    bool ohnePunkte = false;
    bool gross = false;
    bool hilfe = false; // --help or -h: the options are printed, the game does not start
    int scanSchrittMs = 2000;
    // `--paare=N`: a board of N pairs, one of Brett::Groessen; the full board otherwise.
    int paare = Brett::Vollbrett;
    // The players' names as given; none for the game alone.
    QStringList spieler;
    // The computer partner's skill 1..3; 0 without it.
    int computer = 0;
    static constexpr int ComputerStandard = 2;
    // A word for the terminal when something was given that the game does not
    // know or accept; the game then starts with the default.
    QString meldung;

    static constexpr int ScanSchrittStandardMs = 2000;
    static constexpr int ScanSchrittMinMs = 500;
    static constexpr int ScanSchrittMaxMs = 5000;

    // The program's arguments, without the program name.
    static Startoptionen lesen(const QStringList& argumente);

    // What `--help` prints: how to start the game and what each option does.
    static QString hilfetext();
};
