// SPDX-License-Identifier: GPL-2.0-or-later
#include "bestlist/bestenspeicher.h"

#include "bestlist/bestentafel.h"
#include "bestlist/rangliste.h"
#include "bestlist/speicherort.h"
#include "game/spielzustand.h"
#include "platform/store/codepage1252.h"
#include "platform/store/registrykey.h"
#include "platform/system/errorreport.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"

#include <QString>

#include <optional>
#include <vector>

namespace {

const QString& Schluessel = Speicherschluessel;
const QString Pos = QStringLiteral("pos");

QString topname(const Spielzustand& z)
{
    return Bestenspeicher::wertname(QStringLiteral("topname"), z.brett.paare());
}

QString toppk(const Spielzustand& z)
{
    return Bestenspeicher::wertname(QStringLiteral("toppk"), z.brett.paare());
}

QByteArray standardNamen()
{
    return QByteArray(Bestentafel::Plaetze * Bestentafel::Namensbreite, '_');
}

QByteArray standardPunkte()
{
    return QByteArray("   0").repeated(Bestentafel::Plaetze);
}

// A field runs from its first position for at most its width, or to the end
// of a shorter text; a text of another length is shown as it is, not mended.
QByteArray feld(const QByteArray& text, int platz, int breite)
{
    return text.mid((platz - 1) * breite, breite);
}

// The captions of one column, joined in place order as they stand.
QByteArray spalte(const Bestentafel& tafel, QByteArray (Bestentafel::*feld)(int) const)
{
    QByteArray text;
    for (int platz = 1; platz <= Bestentafel::Plaetze; ++platz) {
        text += (tafel.*feld)(platz);
    }
    return text;
}

// Shows a stored text in one column, field by field in place order.
void spalteZeigen(Bestentafel& tafel, void (Bestentafel::*setzen)(int, const QByteArray&),
                  const QByteArray& text, int breite)
{
    for (int platz = 1; platz <= Bestentafel::Plaetze; ++platz) {
        (tafel.*setzen)(platz, feld(text, platz, breite));
    }
}

// A key that does not open is passed over without a word to the player.
bool oeffnen(RegistryKey& key)
{
    if (key.openKey(Schluessel, true)) {
        return true;
    }
    qCInfo(lcStore, "key %s does not open; the best list is neither read nor stored",
           qUtf8Printable(Schluessel));
    return false;
}

// A store that can be read but not written (a full disk, a read-only folder) costs the write,
// never the list: the first failed write of an operation is reported, and the operation goes
// on, so the start still shows the list and a finished game still shows its result.
class Schreibversuche
{
public:
    // Whether the write went through.
    template<typename Schreiben>
    bool versuchen(Schreiben schreiben)
    {
        try {
            schreiben();
            return true;
        } catch (const ERegistryException& fehler) {
            if (!m_gemeldet) {
                m_gemeldet = true;
                qCInfo(lcStore, "%s; the best list is kept for this run", fehler.what());
                ErrorReport::show(fehler);
            }
            return false;
        }
    }

private:
    bool m_gemeldet = false;
};

// The two values of the board being played.
std::vector<QString> werte(const Spielzustand& z)
{
    return {topname(z), toppk(z)};
}

// The best list as the store holds it; a text that is no text of the store's (a value of
// another type) is nothing.
struct Liste
{
    std::optional<QByteArray> namen;
    std::optional<QByteArray> punkte;
};

// An empty text stands for the defaults, as at the load.
std::optional<QByteArray> oderStandard(const std::optional<QByteArray>& text,
                                       QByteArray (*standard)())
{
    return text && text->isEmpty() ? std::optional(standard()) : text;
}

Liste liste(const RegistryKey::Values& werte)
{
    return {oderStandard(werte.at(0), standardNamen), oderStandard(werte.at(1), standardPunkte)};
}

// The list as the store held it when this run last read or wrote it.
void merken(Spielzustand& z, const Liste& liste)
{
    if (liste.namen && liste.punkte) {
        z.namentext = *liste.namen;
        z.punkteliste = *liste.punkte;
    }
}

// Whether another program has stored a list since this run last read or wrote it. A value that
// cannot be read tells nothing: the run's own list is written over it, as it always was.
bool vonAnderenGeaendert(const Spielzustand& z, const Liste& gelesen)
{
    if (!gelesen.namen || !gelesen.punkte) {
        return false;
    }
    const Liste gesehen = liste({std::optional(z.namentext), std::optional(z.punkteliste)});
    return *gelesen.namen != *gesehen.namen || *gelesen.punkte != *gesehen.punkte;
}

void listeZeigen(Bestentafel& tafel, const Liste& liste)
{
    spalteZeigen(tafel, &Bestentafel::setzeName, *liste.namen, Bestentafel::Namensbreite);
    spalteZeigen(tafel, &Bestentafel::setzePunkte, *liste.punkte, Bestentafel::Punktebreite);
}

// The name entered goes to this game's own entry in the list as another copy left it: the
// place with a blank name and this game's points, the first at or below where the game's end
// put it (results stored since only push it down), else the nearest above. When the list no
// longer holds it (an older program wrote over it), the game is ranked into the list anew.
void eigenenEintragBenennen(Spielzustand& z, Bestentafel& tafel, const Liste& gelesen)
{
    const bool platzGewonnen = z.platz >= 1 && z.platz <= Bestentafel::Plaetze;
    const QByteArray name = platzGewonnen ? tafel.name(z.platz) : QByteArray();
    listeZeigen(tafel, gelesen);
    if (!platzGewonnen) {
        return;
    }
    const QByteArray leer(Bestentafel::Namensbreite, ' ');
    const auto eigener = [&](int platz) {
        return tafel.name(platz) == leer && tafel.punkte(platz) == z.punktetext;
    };
    int platz = 0;
    for (int k = z.platz; k <= Bestentafel::Plaetze && platz == 0; ++k) {
        platz = eigener(k) ? k : 0;
    }
    for (int k = z.platz - 1; k >= 1 && platz == 0; --k) {
        platz = eigener(k) ? k : 0;
    }
    if (platz == 0) {
        z.platz = 0;
        Rangliste::einordnen(z, tafel);
        platz = z.platz;
    }
    z.platz = platz;
    if (platz > 0) {
        tafel.setzeName(platz, name);
    }
}

// The list of the board being played, from its two values or the defaults;
// the texts go back as read.
void listeLesen(RegistryKey& key, Spielzustand& z, Bestentafel& tafel, Schreibversuche& schreiben)
{
    const QString namenwert = topname(z);
    const QString punktewert = toppk(z);
    // A list of another board never shows through where this one's is missing.
    z.namentext.clear();
    z.punkteliste.clear();
    if (key.valueExists(namenwert)) {
        z.namentext = key.readString(namenwert);
    }
    if (key.valueExists(punktewert)) {
        z.punkteliste = key.readString(punktewert);
    }
    if (z.namentext.isEmpty()) {
        z.namentext = standardNamen();
    }
    spalteZeigen(tafel, &Bestentafel::setzeName, z.namentext, Bestentafel::Namensbreite);
    schreiben.versuchen([&] { key.writeString(namenwert, z.namentext); });
    if (z.punkteliste.isEmpty()) {
        z.punkteliste = standardPunkte();
    }
    spalteZeigen(tafel, &Bestentafel::setzePunkte, z.punkteliste, Bestentafel::Punktebreite);
    schreiben.versuchen([&] { key.writeString(punktewert, z.punkteliste); });
}

} // namespace

namespace Bestenspeicher {

QString wertname(const QString& wert, int paare)
{
    return paare == Brett::Vollbrett ? wert : wert + QString::number(paare);
}

void laden(Spielzustand& z, Bestentafel& tafel)
{
    RegistryKey key;
    if (!oeffnen(key)) {
        return;
    }
    Schreibversuche schreiben;
    schreiben.versuchen([&] { key.writeString(Pos, Codepage1252::fromUnicode(z.startpfad)); });
    listeLesen(key, z, tafel, schreiben);
}

void listeLaden(Spielzustand& z, Bestentafel& tafel)
{
    RegistryKey key;
    if (!oeffnen(key)) {
        // The last board's list must not stand for this one's.
        z.namentext = standardNamen();
        z.punkteliste = standardPunkte();
        spalteZeigen(tafel, &Bestentafel::setzeName, z.namentext, Bestentafel::Namensbreite);
        spalteZeigen(tafel, &Bestentafel::setzePunkte, z.punkteliste, Bestentafel::Punktebreite);
        return;
    }
    Schreibversuche schreiben;
    listeLesen(key, z, tafel, schreiben);
}

void speichernNachRangfolge(Spielzustand& z, Bestentafel& tafel)
{
    RegistryKey key;
    if (!oeffnen(key)) {
        return;
    }
    Liste gelesen;
    // One change for both, under the store's lock, so that names and points on disk always
    // belong together.
    z.punkteUngesichert = !Schreibversuche().versuchen([&] {
        key.updateStrings(werte(z), [&](const RegistryKey::Values& werte) {
            gelesen = liste(werte);
            if (vonAnderenGeaendert(z, gelesen)) {
                // Another copy has stored its game since: this one is ranked into the list as
                // it is now, not over it.
                listeZeigen(tafel, gelesen);
                z.platz = 0;
                Rangliste::einordnen(z, tafel);
            }
            return RegistryKey::Values{spalte(tafel, &Bestentafel::name),
                                       spalte(tafel, &Bestentafel::punkte)};
        });
    });
    merken(z, z.punkteUngesichert
                  ? gelesen
                  : Liste{spalte(tafel, &Bestentafel::name), spalte(tafel, &Bestentafel::punkte)});
}

void speichernNachNamenseingabe(Spielzustand& z, Bestentafel& tafel)
{
    RegistryKey key;
    if (!oeffnen(key)) {
        return;
    }
    Liste gelesen;
    try {
        key.updateStrings(werte(z), [&](const RegistryKey::Values& werte) -> RegistryKey::Values {
            gelesen = liste(werte);
            if (vonAnderenGeaendert(z, gelesen)) {
                eigenenEintragBenennen(z, tafel, gelesen);
                return {spalte(tafel, &Bestentafel::name), spalte(tafel, &Bestentafel::punkte)};
            }
            // Names alone, unless the game's end could not store its points: the names have
            // moved down with them, so both go, and on disk they still belong together.
            return {spalte(tafel, &Bestentafel::name),
                    z.punkteUngesichert ? std::optional(spalte(tafel, &Bestentafel::punkte))
                                        : std::nullopt};
        });
    } catch (const ERegistryException&) {
        merken(z, gelesen);
        throw;
    }
    merken(z, Liste{spalte(tafel, &Bestentafel::name), spalte(tafel, &Bestentafel::punkte)});
    z.punkteUngesichert = false;
}

} // namespace Bestenspeicher
