// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/einstellungstabelle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

// What the command line asks of one run: the grown-ups' choices from the
// table (`--paare=N`, `--vorlesen`, `--scannen[=SEKUNDEN]` ...), which hold
// for this run over the stored ones and are never stored, the page of choices
// at the start (`--einstellungen`), or only the help (`--help`). A game of
// turns (`--spieler=Lena,Ben[,...]`, `--computer[=1|2|3]`) sets the page's
// rows of the players and the partner for one run; either of them names all
// who play. A folder of pictures (`--bilder=ORDNER`) is given for one run only.
struct Startoptionen
{
    Vorgaben vorgaben;
    Namensvorgaben namen;
    bool einstellungen = false;
    // The players' names as given; none for the game alone.
    QStringList spieler;
    // Whether the computer partner plays: its skill 1..3 as given, 2 when
    // none was (then the stored skill holds); 0 without it.
    int computer = 0;
    static constexpr int ComputerStandard = 2;
    // `--bilder=ORDNER`: the cards show the pictures of that folder in this run.
    QString bilder;
    bool hilfe = false; // --help or -h: the options are printed, the game does not start

    // The program's arguments, without the program name.
    static Startoptionen lesen(const QStringList& argumente);

    // Whether the run was given this choice.
    bool gesetzt(Wahl wahl) const { return vorgaben.count(wahl) != 0; }

    // A word for the terminal about what was given and not taken: a value the
    // choice does not accept (saying which value the run goes on with, as
    // `gilt` tells it once store and options are read) and options the game
    // does not know. Empty when everything was taken.
    QString meldung(const std::function<int(Wahl)>& gilt) const;

    // What `--help` prints: how to start the game and what each option does.
    static QString hilfetext();

private:
    struct Abgelehnt
    {
        Wahl wahl;
        QString argument;
    };
    QList<Abgelehnt> m_abgelehnt;
    // The options that each pick one value of a row, as given: two of them
    // for one row contradict each other, and the last holds.
    std::map<Wahl, QStringList> m_gewaehlt;
    QStringList m_unbekannt;
    // What was said of the players and the partner while reading them.
    QString m_mitspieler;
};
