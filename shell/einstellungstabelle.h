// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// The grown-ups' choices, each described once: its value in the store, its
// kind, default and range, its start option, its label on the page and its
// line in `--help`. The page, the start options and the store all read this
// table; a new choice is a new `Wahl` and a new row.
enum class Wahl {
    Paare,
    Legen,
    OhnePunkte,
    Vorlesen,
    Scannen,
    Scanschritt,
    Verweilen,
    Verweilzeit,
    ZeigerVerbergen,
    Toene,
    Gross,
    Mitspieler,
    Zwirbel,
    Staerke,
};

// One of the values a choice of the kind `Auswahl` allows.
struct Moeglichkeit
{
    int wert = 0;
    QString gespeichert;  // as stored
    QString beschriftung; // as shown on the page
    QString option;       // a start option that picks it alone ("--offen"), or none
    QString hilfe;        // its line in `--help`
};

struct Einstellung
{
    enum class Art {
        Schalter, // on (1) or off (0)
        Auswahl,  // one of `moeglichkeiten`
        Dauer,    // milliseconds from `minimum` to `maximum`, shown in seconds
        Namen,    // up to `maximum` names of up to `schritt` characters, a text of its own
    };

    Wahl wahl = Wahl::Paare;
    QString name; // the value in the store
    Art art = Art::Schalter;
    int standard = 0;
    QString beschriftung; // the page's label, also the control's accessible name
    // Dauer: the range and the page's step, in milliseconds.
    int minimum = 0;
    int maximum = 0;
    int schritt = 0;
    QList<Moeglichkeit> moeglichkeiten;
    // The start option. A Schalter's switches it on; with "=TEXT" it also sets
    // `wertFuer`. An Auswahl's takes "=TEXT", one of the stored texts.
    QString option;
    QString optionswert; // how `--help` names the value ("N", "SEKUNDEN")
    QString satzform;    // an Auswahl's value after "mit", "%1" for the stored text
    std::optional<Wahl> wertFuer;
    QString hilfe; // its line in `--help`; may hold line breaks

    // The value of a stored text (a Dauer in milliseconds); nothing, with the
    // reason, for a text that is not one.
    std::optional<int> ausText(const QString& text, QString* grund = nullptr) const;
    // The value typed after "=" on the command line (a Dauer in seconds).
    std::optional<int> ausOption(const QString& text) const;
    QString alsText(int wert) const;
    // A Namen row's stored text as its names, trimmed; nothing, with the
    // reason, for a text that breaks the row's limits.
    std::optional<QStringList> namenAusText(const QString& text, QString* grund = nullptr) const;
    // The value after "mit" in a sentence: "3 Sekunden", "14 Paaren".
    QString imSatz(int wert) const;
    // What a value after "=" must be, for the message about one that is not.
    QString regel() const;
};

namespace Einstellungstabelle {

const std::vector<Einstellung>& zeilen();
const Einstellung& zeile(Wahl wahl);

} // namespace Einstellungstabelle

// Choices given for one run, over the stored ones.
using Vorgaben = std::map<Wahl, int>;
// The same for the rows of the kind Namen: their names.
using Namensvorgaben = std::map<Wahl, QStringList>;
