// SPDX-License-Identifier: GPL-2.0-or-later
#include "bestlist/bestenspeicher.h"

#include "bestlist/bestentafel.h"
#include "bestlist/speicherort.h"
#include "game/spielzustand.h"
#include "platform/store/codepage1252.h"
#include "platform/store/registrykey.h"
#include "platform/system/errorreport.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"

#include <QString>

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

void speichernNachRangfolge(Spielzustand& z, const Bestentafel& tafel)
{
    RegistryKey key;
    if (!oeffnen(key)) {
        return;
    }
    z.namentext = spalte(tafel, &Bestentafel::name);
    z.punkteliste = spalte(tafel, &Bestentafel::punkte);
    // One write for both, so that names and points on disk always belong together.
    z.punkteUngesichert = !Schreibversuche().versuchen([&] {
        key.writeStrings({{topname(z), z.namentext}, {toppk(z), z.punkteliste}});
    });
}

void speichernNachNamenseingabe(Spielzustand& z, const Bestentafel& tafel)
{
    RegistryKey key;
    if (!oeffnen(key)) {
        return;
    }
    z.namentext = spalte(tafel, &Bestentafel::name);
    // Names alone, unless the game's end could not store its points: the names have moved
    // down with them, so both go, and on disk they still belong together.
    if (!z.punkteUngesichert) {
        key.writeString(topname(z), z.namentext);
        return;
    }
    z.punkteliste = spalte(tafel, &Bestentafel::punkte);
    key.writeStrings({{topname(z), z.namentext}, {toppk(z), z.punkteliste}});
    z.punkteUngesichert = false;
}

} // namespace Bestenspeicher
