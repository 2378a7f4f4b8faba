// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/startoptionen.h"

#include "game/brett.h"
#include "game/spielrunde.h"

#include <QStringList>

#include <cmath>

namespace {

const QString Vorlesen = QStringLiteral("--vorlesen");
const QString Scannen = QStringLiteral("--scannen");
const QString Offen = QStringLiteral("--offen");
const QString Zeigen = QStringLiteral("--zeigen");
const QString Gross = QStringLiteral("--gross");
const QString Paare = QStringLiteral("--paare=");
const QString Spieler = QStringLiteral("--spieler");
const QString Computer = QStringLiteral("--computer");

// The sizes as a parent reads them: "2, 3, 4, 6, 8, 10, 12 oder 14".
QString groessenText()
{
    QStringList groessen;
    for (const int paare : Brett::Groessen) {
        groessen << QString::number(paare);
    }
    const QString letzte = groessen.takeLast();
    return groessen.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + letzte;
}

bool staerkeLesen(const QString& text, int& staerke)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > 3) {
        return false;
    }
    staerke = n;
    return true;
}

// Two to four players, one of them the partner when it plays along.
void spielerPruefen(Startoptionen& optionen)
{
    if (optionen.spieler.isEmpty()) {
        return;
    }
    const int partner = optionen.computer > 0 ? 1 : 0;
    if (optionen.spieler.size() + partner < 2) {
        optionen.spieler.clear();
        optionen.meldung += QStringLiteral("--spieler: zwei bis vier Namen, durch Kommas getrennt "
                                           "(--spieler=Lena,Ben); es geht mit einem Spieler "
                                           "weiter.\n");
        return;
    }
    const int platz = Spielrunde::Hoechstzahl - partner;
    if (optionen.spieler.size() > platz) {
        optionen.spieler = optionen.spieler.mid(0, platz);
        optionen.meldung += QStringLiteral("--spieler: höchstens %1 Namen%2; es spielen %3.\n")
                                .arg(platz)
                                .arg(partner ? QStringLiteral(" neben dem Computer") : QString())
                                .arg(optionen.spieler.join(QStringLiteral(", ")));
    }
}

bool paareLesen(const QString& text, int& paare)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || !Brett::gibtEs(n)) {
        return false;
    }
    paare = n;
    return true;
}

// "1.5" and "1,5" alike: a German parent types a comma.
bool sekundenLesen(QString text, int& ms)
{
    bool ok = false;
    const double sekunden = text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(sekunden)) {
        return false;
    }
    const double gerundet = std::round(sekunden * 1000.0);
    if (gerundet < Startoptionen::ScanSchrittMinMs || gerundet > Startoptionen::ScanSchrittMaxMs) {
        return false;
    }
    ms = static_cast<int>(gerundet);
    return true;
}

} // namespace

Startoptionen Startoptionen::lesen(const QStringList& argumente)
{
    Startoptionen optionen;
    QStringList unbekannt;
    QStringList legearten;
    for (const QString& argument : argumente) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            optionen.hilfe = true;
        } else if (argument == Vorlesen) {
            optionen.vorlesen = true;
        } else if (argument == Gross) {
            optionen.gross = true;
        } else if (argument == Scannen) {
            optionen.scannen = true;
        } else if (argument == Offen || argument == Zeigen) {
            optionen.legeart = argument == Offen ? Legeart::Offen : Legeart::ErstZeigen;
            legearten.removeAll(argument);
            legearten << argument;
        } else if (argument == QLatin1String("--ohne-punkte")) {
            optionen.ohnePunkte = true;
        } else if (argument.startsWith(Scannen + QLatin1Char('='))) {
            optionen.scannen = true;
            if (!sekundenLesen(argument.mid(Scannen.size() + 1), optionen.scanSchrittMs)) {
                optionen.scanSchrittMs = ScanSchrittStandardMs;
                optionen.meldung += QStringLiteral(
                    "--scannen: die Schrittzeit ist eine Zahl von 0,5 bis 5 Sekunden; "
                    "es geht mit 2 Sekunden weiter.\n");
            }
        } else if (argument.startsWith(Paare) || argument == Paare.chopped(1)) {
            if (!paareLesen(argument.mid(Paare.size()), optionen.paare)) {
                optionen.paare = Brett::Vollbrett;
                optionen.meldung += QStringLiteral("--paare: möglich sind %1 Paare; "
                                                   "es geht mit 14 Paaren weiter.\n")
                                        .arg(groessenText());
            }
        } else if (argument.startsWith(Spieler + QLatin1Char('=')) || argument == Spieler) {
            optionen.spieler = argument.mid(Spieler.size() + 1).split(QLatin1Char(','));
        } else if (argument == Computer) {
            optionen.computer = ComputerStandard;
        } else if (argument.startsWith(Computer + QLatin1Char('='))) {
            optionen.computer = ComputerStandard;
            if (!staerkeLesen(argument.mid(Computer.size() + 1), optionen.computer)) {
                optionen.meldung += QStringLiteral("--computer: die Stärke ist 1, 2 oder 3; "
                                                   "es geht mit 2 weiter.\n");
            }
        } else {
            unbekannt << argument;
        }
    }
    spielerPruefen(optionen);
    if (legearten.size() > 1) {
        optionen.meldung +=
            QStringLiteral("--offen und --zeigen gehen nicht zusammen; es gilt %1.\n")
                .arg(legearten.last());
    }
    if (!unbekannt.isEmpty()) {
        optionen.meldung +=
            QStringLiteral("Unbekannt und übergangen: %1\n"
                           "Möglich sind --vorlesen, --scannen[=SEKUNDEN], --paare=N, --gross, "
                           "--offen, --zeigen, --ohne-punkte, --spieler=NAMEN, "
                           "--computer[=1|2|3] und --help.\n")
                .arg(unbekannt.join(QLatin1Char(' ')));
    }
    return optionen;
}

QString Startoptionen::hilfetext()
{
    return QStringLiteral(
               "Aufruf: zwirbelhaus [--vorlesen] [--scannen[=SEKUNDEN]] [--paare=N] [--gross]\n"
               "                    [--offen | --zeigen] [--ohne-punkte]\n"
               "                    [--spieler=NAME,NAME[,...]] [--computer[=1|2|3]]\n"
               "Zwirbelhaus, ein Memory-Spiel für kleine Kinder.\n"
               "\n"
               "  --vorlesen          Das Spiel liest selbst vor: die Karte unter dem Rahmen,\n"
               "                      jede umgedrehte Karte, gefundene Paare, Pause, neues\n"
               "                      Spiel und das Ergebnis. Ohne diese Option bleibt es\n"
               "                      still, auch neben einem Bildschirmleser.\n"
               "  --scannen[=SEKUNDEN]\n"
               "                      Der Rahmen wandert von selbst über das Spiel, ein\n"
               "                      einziger Schalter wählt aus: für ein Kind, das nur\n"
               "                      eine Taste drücken kann. SEKUNDEN je Schritt, von\n"
               "                      0,5 bis 5, sonst 2.\n"
               "  --paare=N           Ein kleineres Spiel mit N Bildpaaren und größeren\n"
               "                      Karten, für die Kleinsten: N ist %1.\n"
               "                      Ohne diese Option sind es 14 Paare, 28 Karten.\n"
               "  --gross             Das ganze Spiel so groß, wie der Bildschirm es\n"
               "                      erlaubt: größere Karten, Knöpfe und Schrift.\n"
               "  --offen             Alle Karten liegen offen: das Kind sucht zwei Bilder,\n"
               "                      die gleich sind. Der erste Schritt vor dem Merken.\n"
               "  --zeigen            Jedes Spiel zeigt erst alle Karten offen; der erste\n"
               "                      Klick oder Tastendruck dreht sie um, und es geht los.\n"
               "  --ohne-punkte       Ohne Uhr, Punkte und Bestenliste: am Ende steht\n"
               "                      \"Geschafft!\" mit den Spielzügen. Für Kinder, die sich\n"
               "                      nicht beeilen sollen.\n"
               "  --spieler=NAME,NAME[,...]\n"
               "                      Zwei bis vier Kinder spielen abwechselnd, jedes mit\n"
               "                      seiner Farbe; ein leerer Name wird \"Spieler 1\" ...,\n"
               "                      ein Name hat bis zu 10 Zeichen. Ohne Uhr und Punkte:\n"
               "                      wer die meisten Paare findet, gewinnt.\n"
               "  --computer[=1|2|3]  Zwirbel spielt als Letzter mit, allein mit einem Kind,\n"
               "                      wenn --spieler fehlt. 1 vergisst fast alles, 3 merkt\n"
               "                      sich jede Karte; ohne Zahl 2.\n"
               "  -h, --help          Diese Hilfe.\n")
        .arg(groessenText());
}
