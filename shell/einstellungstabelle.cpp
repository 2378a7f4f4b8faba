// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/einstellungstabelle.h"

#include "game/brett.h"
#include "game/legeart.h"
#include "game/spielrunde.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

using Art = Einstellung::Art;

// For 8 pairs the stored text is "8" and the page shows "8 (16 Karten)". The two empty fields are
// the choice's own option and its help, which a number of pairs does not have: --paare covers them
// all.
QList<Moeglichkeit> paarzahlen()
{
    QList<Moeglichkeit> werte;
    for (const int paare : Brett::Groessen) {
        werte.append({paare,
                      QString::number(paare),
                      QStringLiteral("%1 (%2 Karten)").arg(paare).arg(2 * paare),
                      {},
                      {}});
    }
    return werte;
}

// Sets only what each row has. The texts left alone stay empty, and that carries meaning: imSatz,
// for one, looks for an empty satzform.
Einstellung zeile(Wahl wahl, const QString& name, Art art, int standard,
                  const QString& beschriftung)
{
    Einstellung e;
    e.wahl = wahl;
    e.name = name;
    e.art = art;
    e.standard = standard;
    e.beschriftung = beschriftung;
    return e;
}

// The order here is the order of the rows on the page and of its Tab circle. Each Wahl needs its
// row, or the lookup by Wahl has no answer, and Einstellungen sizes its array by Wahl::Staerke,
// which therefore has to stay the last value.
std::vector<Einstellung> tabelle()
{
    std::vector<Einstellung> t;
    {
        Einstellung e =
            zeile(Wahl::Paare, QStringLiteral("paare"), Art::Auswahl, 14, QStringLiteral("Paare"));
        e.moeglichkeiten = paarzahlen();
        e.option = QStringLiteral("--paare");
        e.optionswert = QStringLiteral("N");
        e.satzform = QStringLiteral("%1 Paaren");
        e.hilfe = QStringLiteral("So viele Bildpaare liegen auf dem Brett: 2, 3, 4, 6, 8,\n"
                                 "10, 12 oder 14.");
        t.push_back(e);
    }
    {
        Einstellung e = zeile(Wahl::Legen, QStringLiteral("legen"), Art::Auswahl,
                              static_cast<int>(Legeart::Verdeckt), QStringLiteral("Karten liegen"));
        // Words are stored, not the numbers of Legeart, so a stored choice keeps its meaning if
        // the enum is put in another order. The first entry is the default and has no option of
        // its own.
        e.moeglichkeiten = {
            {static_cast<int>(Legeart::Verdeckt),
             QStringLiteral("verdeckt"),
             QStringLiteral("verdeckt"),
             {},
             {}},
            {static_cast<int>(Legeart::ErstZeigen), QStringLiteral("zeigen"),
             QStringLiteral("erst alle offen"), QStringLiteral("--zeigen"),
             QStringLiteral("Jedes Spiel zeigt erst alle Karten offen; der erste\n"
                            "Klick dreht sie um, und das Spiel beginnt.")},
            {static_cast<int>(Legeart::Offen), QStringLiteral("offen"), QStringLiteral("offen"),
             QStringLiteral("--offen"),
             QStringLiteral("Alle Karten liegen das ganze Spiel offen: das Kind\n"
                            "findet zwei gleiche Bilder.")},
        };
        t.push_back(e);
    }
    {
        Einstellung e = zeile(Wahl::OhnePunkte, QStringLiteral("ohnepunkte"), Art::Schalter, 0,
                              QStringLiteral("Ohne Uhr und Punkte"));
        e.option = QStringLiteral("--ohne-punkte");
        e.hilfe = QStringLiteral("Keine Uhr, keine Punkte, keine Bestenliste: am Ende\n"
                                 "steht \"Geschafft!\" mit den Zügen.");
        t.push_back(e);
    }
    {
        Einstellung e = zeile(Wahl::Vorlesen, QStringLiteral("vorlesen"), Art::Schalter, 0,
                              QStringLiteral("Vorlesen"));
        e.option = QStringLiteral("--vorlesen");
        e.hilfe = QStringLiteral("Das Spiel liest selbst vor: die Karte unter dem Rahmen,\n"
                                 "jede umgedrehte Karte, gefundene Paare, Pause, neues\n"
                                 "Spiel und das Ergebnis. Ohne diese Wahl bleibt es\n"
                                 "still, auch neben einem Bildschirmleser.");
        t.push_back(e);
    }
    {
        Einstellung e = zeile(Wahl::Scannen, QStringLiteral("scannen"), Art::Schalter, 0,
                              QStringLiteral("Mit einer Taste spielen"));
        e.option = QStringLiteral("--scannen");
        e.optionswert = QStringLiteral("SEKUNDEN");
        // The number given with --scannen belongs to another row, Scanschritt. The limits in the
        // help text repeat that row's minimum and maximum, 500 and 5000 ms, and have to change
        // with them.
        e.wertFuer = Wahl::Scanschritt;
        e.hilfe = QStringLiteral("Der Rahmen wandert von selbst über das Spiel, ein\n"
                                 "einziger Schalter wählt aus: für ein Kind, das nur\n"
                                 "eine Taste drücken kann. SEKUNDEN je Schritt, von\n"
                                 "0,5 bis 5.");
        t.push_back(e);
    }
    {
        Einstellung e = zeile(Wahl::Scanschritt, QStringLiteral("scanschritt"), Art::Dauer, 2000,
                              QStringLiteral("Schrittzeit"));
        // In milliseconds. schritt is only how far the page's arrows move: a stored 1700 lies
        // between two steps and is still accepted.
        e.minimum = 500;
        e.maximum = 5000;
        e.schritt = 500;
        t.push_back(e);
    }
    {
        Einstellung e = zeile(Wahl::Verweilen, QStringLiteral("verweilen"), Art::Schalter, 0,
                              QStringLiteral("Mit den Augen spielen"));
        e.option = QStringLiteral("--verweilen");
        e.optionswert = QStringLiteral("SEKUNDEN");
        // As with --scannen, the seconds go to a row of their own; 0,3 and 3 in the help are the
        // 300 and 3000 ms of Verweilzeit.
        e.wertFuer = Wahl::Verweilzeit;
        e.hilfe = QStringLiteral("Der Zeiger wählt aus, wenn er auf einer Karte oder\n"
                                 "einem Knopf ruht: für ein Kind, das mit den Augen oder\n"
                                 "dem Kopf zeigt. Ein Ring füllt sich dabei. SEKUNDEN\n"
                                 "bis zur Wahl, von 0,3 bis 3; \"Ende\" braucht doppelt\n"
                                 "so lange. Mit --scannen bleibt es aus.");
        t.push_back(e);
    }
    {
        Einstellung e = zeile(Wahl::Verweilzeit, QStringLiteral("verweilzeit"), Art::Dauer, 1000,
                              QStringLiteral("Verweilzeit"));
        e.minimum = 300;
        e.maximum = 3000;
        e.schritt = 100;
        t.push_back(e);
    }
    {
        // Without an option this is chosen on the page only. It has an effect only while playing
        // by resting is on, as verweilenEinstellen combines the two.
        Einstellung e = zeile(Wahl::ZeigerVerbergen, QStringLiteral("zeigerverbergen"),
                              Art::Schalter, 0, QStringLiteral("Zeiger über dem Brett verbergen"));
        t.push_back(e);
    }
    {
        // The one switch that is on by default.
        Einstellung e =
            zeile(Wahl::Toene, QStringLiteral("toene"), Art::Schalter, 1, QStringLiteral("Töne"));
        t.push_back(e);
    }
    {
        Einstellung e = zeile(Wahl::Gross, QStringLiteral("gross"), Art::Schalter, 0,
                              QStringLiteral("Großes Brett (ab dem nächsten Start)"));
        e.option = QStringLiteral("--gross");
        e.hilfe = QStringLiteral("Das ganze Brett so groß, wie der Bildschirm es erlaubt:\n"
                                 "für Kinder, die schlecht sehen, und Touchscreens.");
        t.push_back(e);
    }
    {
        // Its option is read beside the table's parser: how many names fit
        // depends on whether the partner plays.
        Einstellung e = zeile(Wahl::Mitspieler, QStringLiteral("spieler"), Art::Namen, 0,
                              QStringLiteral("Mitspieler"));
        // For names the two fields mean something else than for a duration: maximum is how many
        // names there may be, schritt how long each may be. The row's default of 0 is not a name;
        // without a stored list there are none.
        e.maximum = Spielrunde::Hoechstzahl;
        e.schritt = Spielrunde::Namenslaenge;
        e.option = QStringLiteral("--spieler");
        e.optionswert = QStringLiteral("NAMEN");
        e.hilfe = QStringLiteral("Zwei bis vier Kinder spielen abwechselnd, jedes mit\n"
                                 "seiner Farbe: NAMEN durch Kommas getrennt\n"
                                 "(--spieler=Lena,Ben). Ein leerer Name wird \"Spieler 1\"\n"
                                 "..., ein Name hat bis zu 10 Zeichen. Ohne Uhr und\n"
                                 "Punkte: wer die meisten Paare findet, gewinnt.");
        t.push_back(e);
    }
    {
        Einstellung e = zeile(Wahl::Zwirbel, QStringLiteral("zwirbel"), Art::Schalter, 0,
                              QStringLiteral("Zwirbel spielt mit"));
        e.option = QStringLiteral("--computer");
        e.optionswert = QStringLiteral("1|2|3");
        // The values offered are those of the Staerke row, whose default is the 2 named in the
        // help. Staerke counts only while this switch is on; otherwise mitspielerEinstellen passes
        // 0.
        e.wertFuer = Wahl::Staerke;
        e.hilfe = QStringLiteral("Zwirbel spielt als Letzter mit, allein mit einem Kind,\n"
                                 "wenn --spieler fehlt. 1 vergisst fast alles, 3 merkt\n"
                                 "sich jede Karte; ohne Zahl die gewählte Stärke, sonst 2.");
        t.push_back(e);
    }
    {
        Einstellung e = zeile(Wahl::Staerke, QStringLiteral("staerke"), Art::Auswahl, 2,
                              QStringLiteral("Zwirbels Stärke"));
        e.satzform = QStringLiteral("Stärke %1");
        e.moeglichkeiten = {
            {1, QStringLiteral("1"), QStringLiteral("1: vergisst viel"), {}, {}},
            {2, QStringLiteral("2"), QStringLiteral("2: merkt sich manches"), {}, {}},
            {3, QStringLiteral("3"), QStringLiteral("3: merkt sich alles"), {}, {}},
        };
        t.push_back(e);
    }
    return t;
}

// "1.5" and "1,5" alike: a German parent types a comma.
std::optional<int> millisekunden(QString text)
{
    bool ok = false;
    // text is a copy, so the caller's string keeps its comma. "1,5" becomes 1.5 and then 1500.
    const double sekunden = text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(sekunden)) {
        return std::nullopt;
    }
    // Clamped while still a double, because converting a number too large for int is undefined.
    // Both ends lie outside the limits of each Dauer row, so ausOption still refuses what was
    // clamped: 5000000 seconds become 1e9 ms, far over 5000.
    return static_cast<int>(std::clamp(std::round(sekunden * 1000.0), -1.0, 1e9));
}

QString sekunden(int ms)
{
    // 1500 gives "1,5 Sekunden"; only exactly 1000 takes the singular.
    const QString zahl = QLocale(QLocale::German).toString(ms / 1000.0, 'g', 4);
    return ms == 1000 ? QStringLiteral("1 Sekunde") : zahl + QStringLiteral(" Sekunden");
}

} // namespace

// Reads the stored form, in which a duration is whole milliseconds; ausOption is the one for the
// command line. grund may be null and is written only on a refusal, so on success it keeps what it
// held.
std::optional<int> Einstellung::ausText(const QString& text, QString* grund) const
{
    const auto nein = [grund](const char* warum) {
        if (grund) {
            *grund = QLatin1String(warum);
        }
        return std::nullopt;
    };
    const QString t = text.trimmed();
    switch (art) {
    case Art::Schalter: {
        bool ok = false;
        const int wert = t.toInt(&ok);
        if (!ok) {
            return nein("not a number");
        }
        return wert == 0 || wert == 1 ? std::optional(wert) : nein("neither 0 nor 1");
    }
    case Art::Auswahl:
        // Compared with the stored text, not with the caption: "offen" matches, "Offen" and "erst
        // alle offen" do not.
        for (const Moeglichkeit& m : moeglichkeiten) {
            if (t == m.gespeichert) {
                return m.wert;
            }
        }
        return nein("not one of the allowed values");
    case Art::Dauer: {
        bool ok = false;
        const int ms = t.toInt(&ok);
        if (!ok) {
            return nein("not a number");
        }
        // Both limits are allowed. A value outside is refused, not moved to the nearest limit: for
        // Scanschritt 500 passes, while 499 makes the caller fall back to the default.
        return ms >= minimum && ms <= maximum ? std::optional(ms) : nein("out of range");
    }
    case Art::Namen:
        return nein("a text of names, not a number");
    }
    return nein("of no known kind");
}

std::optional<QStringList> Einstellung::namenAusText(const QString& text, QString* grund) const
{
    const auto nein = [grund](const char* warum) {
        if (grund) {
            *grund = QLatin1String(warum);
        }
        return std::nullopt;
    };
    // Has to come before the split, which would turn an empty text into a list of one empty name.
    // No names is a valid answer, unlike the std::nullopt of a refusal.
    if (text.trimmed().isEmpty()) {
        return QStringList();
    }
    // Empty parts are kept: "Lena,,Ben" gives three names with the middle one empty, so an unnamed
    // player still has a place.
    QStringList namen = text.split(QLatin1Char(','));
    if (namen.size() > maximum) {
        return nein("too many names");
    }
    // By reference, so the trimmed names are the ones returned. The length is measured after
    // trimming; one name too long refuses the whole list.
    for (QString& name : namen) {
        name = name.trimmed();
        if (name.size() > schritt) {
            return nein("a name too long");
        }
    }
    return namen;
}

// Only durations differ between command line and store: "2" here is two seconds, 2000 ms, while in
// the store it would be 2 ms and out of range.
std::optional<int> Einstellung::ausOption(const QString& text) const
{
    if (art != Art::Dauer) {
        return ausText(text);
    }
    const std::optional<int> ms = millisekunden(text);
    return ms && *ms >= minimum && *ms <= maximum ? ms : std::nullopt;
}

// The way back from ausText, and what waehlen writes: Legeart::Offen gives "offen", a duration its
// milliseconds. A value that is not among the choices comes out as its plain number.
QString Einstellung::alsText(int wert) const
{
    if (art == Art::Auswahl) {
        for (const Moeglichkeit& m : moeglichkeiten) {
            if (m.wert == wert) {
                return m.gespeichert;
            }
        }
    }
    return QString::number(wert);
}

QString Einstellung::imSatz(int wert) const
{
    if (art == Art::Dauer) {
        return sekunden(wert);
    }
    // Strength 3 reads "Stärke 3" and 8 pairs "8 Paaren"; a row without a satzform gives its
    // stored text, such as "offen".
    return satzform.isEmpty() ? alsText(wert) : satzform.arg(alsText(wert));
}

QString Einstellung::regel() const
{
    if (art == Art::Dauer) {
        // The fixed "die" fits because the labels of both Dauer rows, Schrittzeit and Verweilzeit,
        // are feminine. Another duration needs a label that is too.
        return QStringLiteral("die %1 ist eine Zahl von %2 bis %3 Sekunden")
            .arg(beschriftung, QLocale(QLocale::German).toString(minimum / 1000.0),
                 QLocale(QLocale::German).toString(maximum / 1000.0));
    }
    QStringList werte;
    for (const Moeglichkeit& m : moeglichkeiten) {
        werte << m.gespeichert;
    }
    // Needs a row with choices, since takeLast must not meet an empty list. For Staerke the
    // sentence ends in "1, 2 und 3".
    const QString letzter = werte.takeLast();
    return QStringLiteral("möglich sind %1 und %2").arg(werte.join(QStringLiteral(", ")), letzter);
}

namespace Einstellungstabelle {

const std::vector<Einstellung>& zeilen()
{
    // Built at the first call and unchanged from then on, so references to its rows stay good for
    // as long as the program runs.
    static const std::vector<Einstellung> t = tabelle();
    return t;
}

const Einstellung& zeile(Wahl wahl)
{
    for (const Einstellung& e : zeilen()) {
        if (e.wahl == wahl) {
            return e;
        }
    }
    // Not an error path: the compiler may assume that this is never reached, so a Wahl without a
    // row is undefined behaviour, not a failed lookup.
    Q_UNREACHABLE();
}

} // namespace Einstellungstabelle
