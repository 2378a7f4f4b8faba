// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/startoptionen.h"

#include "game/spielrunde.h"

namespace {

// Turns the arguments of one run into choices, and words the complaints and the help from the same
// table of rows that the parsing walks. Each argument goes through a chain of readers until one
// takes it; what none takes is kept as unknown. The readers only collect: partner and players are
// weighed against each other after the last argument, so their order on the command line does not
// matter. The message comes later still, once the caller can tell which values hold.
const QString Einstellungen = QStringLiteral("--einstellungen");
const QString Spieler = QStringLiteral("--spieler");
const QString Bilder = QStringLiteral("--bilder");

using Art = Einstellung::Art;

// Takes one argument that belongs to a row of the table; false when none of
// them knows it.
bool wahlLesen(const QString& argument, Vorgaben& vorgaben,
               const std::function<void(Wahl)>& abgelehnt, std::map<Wahl, QStringList>& gewaehlt)
{
    for (const Einstellung& e : Einstellungstabelle::zeilen()) {
        for (const Moeglichkeit& m : e.moeglichkeiten) {
            // The check for an empty option keeps an empty argument from matching a value that has
            // no option of its own.
            if (!m.option.isEmpty() && argument == m.option) {
                vorgaben[e.wahl] = m.wert;
                // An option given again moves to the end, so the last entry is the one that holds:
                // A, B, A leaves B, A. meldung() relies on this order, and A given twice stays one
                // entry and is no contradiction.
                gewaehlt[e.wahl].removeAll(argument);
                gewaehlt[e.wahl].append(argument);
                return true;
            }
        }
        if (e.option.isEmpty()) {
            continue;
        }
        // A bare switch ends here, so below, an argument equal to the option means that a required
        // value is missing.
        if (argument == e.option && e.art == Art::Schalter) {
            vorgaben[e.wahl] = 1;
            return true;
        }
        const QString mitWert = e.option + QLatin1Char('=');
        const bool nimmtWert = e.art == Art::Auswahl || e.wertFuer;
        if (nimmtWert && (argument == e.option || argument.startsWith(mitWert))) {
            // An option that sets a switch is taken even when its value is not.
            if (e.art == Art::Schalter) {
                vorgaben[e.wahl] = 1;
            }
            // The value may belong to another row than the option. Rule, range and rejection are
            // then those of that row, while the switch itself was set above.
            const Einstellung& ziel = e.wertFuer ? Einstellungstabelle::zeile(*e.wertFuer) : e;
            const std::optional<int> wert =
                argument == e.option ? std::nullopt : ziel.ausOption(argument.mid(mitWert.size()));
            if (wert) {
                vorgaben[ziel.wahl] = *wert;
            } else {
                abgelehnt(ziel.wahl);
            }
            // True for a rejected value too: the option is known, so it must not also be listed as
            // unknown.
            return true;
        }
    }
    return false;
}

// Takes `--spieler=...`: its names are counted against the partner, which
// the table's parser of one value at a time cannot do. False for any other
// argument.
bool spielerLesen(const QString& argument, Startoptionen& s)
{
    if (argument.startsWith(Spieler + QLatin1Char('=')) || argument == Spieler) {
        // Without a value, mid() starts past the end and split() gives one empty name, not an
        // empty list. An empty list therefore means that the option was not given. A later
        // `--spieler` replaces an earlier one.
        s.spieler = argument.mid(Spieler.size() + 1).split(QLatin1Char(','));
        return true;
    }
    return false;
}

// Takes `--bilder=ORDNER`; without a folder the option is not known.
bool bilderLesen(const QString& argument, Startoptionen& s)
{
    const QString mitWert = Bilder + QLatin1Char('=');
    if (!argument.startsWith(mitWert) || argument.size() == mitWert.size()) {
        return false;
    }
    s.bilder = argument.mid(mitWert.size());
    return true;
}

// Two to four players, one of them the partner when it plays along.
void spielerPruefen(Startoptionen& s, QString& meldung)
{
    if (s.spieler.isEmpty()) {
        return;
    }
    const int partner = s.computer > 0 ? 1 : 0;
    // One name alone makes 1 + 0 and is dropped; beside the partner it makes 1 + 1 = 2 and stays.
    if (s.spieler.size() + partner < 2) {
        s.spieler.clear();
        meldung += QStringLiteral("--spieler: zwei bis vier Namen, durch Kommas getrennt "
                                  "(--spieler=Lena,Ben); es geht mit einem Spieler weiter.\n");
        return;
    }
    // The partner takes one of the seats: with a limit of four, three names fit beside it, and of
    // five the first three stay.
    const int platz = Spielrunde::Hoechstzahl - partner;
    if (s.spieler.size() > platz) {
        s.spieler = s.spieler.mid(0, platz);
        // The names are filled in last, so that a "%1" typed in a name is not taken for a
        // placeholder.
        meldung += QStringLiteral("--spieler: höchstens %1 Namen%2; es spielen %3.\n")
                       .arg(platz)
                       .arg(partner ? QStringLiteral(" neben dem Computer") : QString())
                       .arg(s.spieler.join(QStringLiteral(", ")));
    }
}

// "  --option        Text", the text's lines in a column of their own.
QString hilfezeile(const QString& option, const QString& hilfe)
{
    constexpr int Spalte = 22;
    QString zeile = QStringLiteral("  ") + option;
    const QString einzug(Spalte, QLatin1Char(' '));
    // At least two spaces part option and text. "  -h, --help" has 12 characters and gets 10 more;
    // from 21 on, the text starts on a line of its own.
    zeile += zeile.size() < Spalte - 1 ? QString(Spalte - zeile.size(), QLatin1Char(' '))
                                       : QLatin1Char('\n') + einzug;
    return zeile + QString(hilfe).replace(QLatin1Char('\n'), QLatin1Char('\n') + einzug) +
           QLatin1Char('\n');
}

QString optionImHilfetext(const Einstellung& e)
{
    if (e.optionswert.isEmpty()) {
        return e.option;
    }
    // Brackets mark a value that may be left out, as a switch also works bare.
    return e.art == Art::Schalter ? QStringLiteral("%1[=%2]").arg(e.option, e.optionswert)
                                  : QStringLiteral("%1=%2").arg(e.option, e.optionswert);
}

// Every option the game knows, as `--help` and the message name them.
QStringList optionen()
{
    QStringList liste;
    for (const Einstellung& e : Einstellungstabelle::zeilen()) {
        if (!e.option.isEmpty()) {
            liste << optionImHilfetext(e);
        }
        for (const Moeglichkeit& m : e.moeglichkeiten) {
            if (!m.option.isEmpty()) {
                liste << m.option;
            }
        }
    }
    // `--help` stays last: meldung() takes the last entry off to put it after "und".
    return liste << Bilder + QStringLiteral("=ORDNER") << Einstellungen << QStringLiteral("--help");
}

} // namespace

Startoptionen Startoptionen::lesen(const QStringList& argumente)
{
    Startoptionen s;
    for (const QString& argument : argumente) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            s.hilfe = true;
        } else if (argument == Einstellungen) {
            s.einstellungen = true;
        } else if (spielerLesen(argument, s)) {
            continue;
        } else if (bilderLesen(argument, s)) {
            continue;
        } else if (!wahlLesen(
                       argument, s.vorgaben,
                       [&](Wahl wahl) {
                           s.m_abgelehnt.append({wahl, argument});
                       },
                       s.m_gewaehlt)) {
            s.m_unbekannt << argument;
        }
    }
    // Must run before Zwirbel is written below, or the 0 stored there would count as a partner
    // asked for. A rejected skill is not among the choices, so the standard 2 is used.
    if (s.vorgaben.count(Wahl::Zwirbel)) {
        s.computer =
            s.vorgaben.count(Wahl::Staerke) ? s.vorgaben.at(Wahl::Staerke) : ComputerStandard;
    }
    // Needs the partner settled, since it takes a seat.
    spielerPruefen(s, s.m_mitspieler);
    // Either option names everyone who plays: the stored players stay home.
    if (!s.spieler.isEmpty() || s.computer > 0) {
        // With the partner alone this list is empty, and is set all the same to override the
        // stored names.
        s.namen[Wahl::Mitspieler] = s.spieler;
        // Names without a partner write an explicit 0, which keeps a stored partner out; gesetzt()
        // then reports this choice as given.
        s.vorgaben[Wahl::Zwirbel] = s.computer > 0 ? 1 : 0;
    }
    return s;
}

QString Startoptionen::meldung(const std::function<int(Wahl)>& gilt) const
{
    QString text;
    for (const auto& [wahl, optionen] : m_gewaehlt) {
        // For A, B, C the text names "A, B und C" and says that C holds.
        if (optionen.size() > 1) {
            QStringList vorher = optionen;
            const QString letzte = vorher.takeLast();
            text += QStringLiteral("%1 und %2 gehen nicht zusammen; es gilt %2.\n")
                        .arg(vorher.join(QStringLiteral(", ")), letzte);
        }
    }
    for (const Abgelehnt& a : m_abgelehnt) {
        const Einstellung& e = Einstellungstabelle::zeile(a.wahl);
        // Said once every argument is read: a later one may have set the value after all.
        text += QStringLiteral("%1: %2; es geht mit %3 weiter.\n")
                    .arg(a.argument, e.regel(), e.imSatz(gilt(a.wahl)));
    }
    text += m_mitspieler;
    if (!m_unbekannt.isEmpty()) {
        QStringList moeglich = optionen();
        const QString letzte = moeglich.takeLast();
        text += QStringLiteral("Unbekannt und übergangen: %1\nMöglich sind %2 und %3.\n")
                    .arg(m_unbekannt.join(QLatin1Char(' ')), moeglich.join(QStringLiteral(", ")),
                         letzte);
    }
    return text;
}

// Walks the table in the same order as optionen(). The options outside the table are written out
// in both, so a new one has to be added to each.
QString Startoptionen::hilfetext()
{
    QString text = QStringLiteral("Aufruf: zwirbelhaus [OPTION]...\n"
                                  "Zwirbelhaus, ein Memory-Spiel für kleine Kinder.\n"
                                  "\n");
    for (const Einstellung& e : Einstellungstabelle::zeilen()) {
        if (!e.option.isEmpty()) {
            text += hilfezeile(optionImHilfetext(e), e.hilfe);
        }
        for (const Moeglichkeit& m : e.moeglichkeiten) {
            if (!m.option.isEmpty()) {
                text += hilfezeile(m.option, m.hilfe);
            }
        }
    }
    text += hilfezeile(Bilder + QStringLiteral("=ORDNER"),
                       QStringLiteral("Die Karten zeigen die JPEG- und PNG-Bilder des Ordners,\n"
                                      "jedes mit seinem Dateinamen als Namen. Der Ordner wird\n"
                                      "nur gelesen; die Bilder bleiben im Datenordner."));
    text += hilfezeile(Einstellungen,
                       QStringLiteral("Öffnet die Seite der Einstellungen für Erwachsene;\n"
                                      "im Spiel öffnet sie Strg+Umschalt+O."));
    text += hilfezeile(QStringLiteral("-h, --help"), QStringLiteral("Diese Hilfe."));
    text += QStringLiteral("\n"
                           "Eine Option gilt nur für diesen Start. Was auf der Seite der\n"
                           "Einstellungen gewählt wird, bleibt für jeden Start gespeichert.\n");
    return text;
}
