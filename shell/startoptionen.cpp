// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/startoptionen.h"

#include "game/brett.h"

#include <QStringList>

#include <cmath>

namespace {

const QString Vorlesen = QStringLiteral("--vorlesen");
const QString Scannen = QStringLiteral("--scannen");
const QString Paare = QStringLiteral("--paare=");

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
    for (const QString& argument : argumente) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            optionen.hilfe = true;
        } else if (argument == Vorlesen) {
            optionen.vorlesen = true;
        } else if (argument == Scannen) {
            optionen.scannen = true;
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
        } else {
            unbekannt << argument;
        }
    }
    if (!unbekannt.isEmpty()) {
        optionen.meldung +=
            QStringLiteral("Unbekannt und übergangen: %1\n"
                           "Möglich sind --vorlesen, --scannen[=SEKUNDEN], --paare=N und "
                           "--help.\n")
                .arg(unbekannt.join(QLatin1Char(' ')));
    }
    return optionen;
}

QString Startoptionen::hilfetext()
{
    return QStringLiteral(
               "Aufruf: zwirbelhaus [--vorlesen] [--scannen[=SEKUNDEN]] [--paare=N]\n"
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
               "  -h, --help          Diese Hilfe.\n")
        .arg(groessenText());
}
