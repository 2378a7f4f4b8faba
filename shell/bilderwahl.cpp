// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/bilderwahl.h"

#include "bestlist/speicherort.h"
#include "media/bildersets/bilderset.h"
#include "media/kartensatz.h"
#include "platform/store/registrykey.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"

#include <QDir>
#include <QUrl>

namespace {

// Lists, finds, stores and removes picture sets by name alone. The built-in names are looked at
// first, so such a name does not lead to an imported set: satz returns the built-in one and
// entfernen refuses. No state is kept here; the choice lives in the store, and reading it falls
// back to the built-in pictures where storing throws.
const QString Wert = QStringLiteral("bilder");
constexpr Eingebaut Eingebaute[] = {Eingebaut::Bilder, Eingebaut::Formen, Eingebaut::Zahlen};

} // namespace

QStringList Bilderwahl::angebot()
{
    QStringList namen;
    for (const Eingebaut e : Eingebaute) {
        namen << Kartensatz::name(e);
    }
    for (const QString& set : Bilderset::vorhandene()) {
        // An imported set of a built-in set's name is offered by that name once.
        if (!namen.contains(set)) {
            namen << set;
        }
    }
    return namen;
}

bool Bilderwahl::eingebaut(const QString& name)
{
    for (const Eingebaut e : Eingebaute) {
        if (Kartensatz::name(e) == name) {
            return true;
        }
    }
    return false;
}

Kartensatz Bilderwahl::satz(const QString& name)
{
    for (const Eingebaut e : Eingebaute) {
        if (Kartensatz::name(e) == name) {
            return Kartensatz(e);
        }
    }
    if (std::optional<Bilderset> set = Bilderset::laden(name)) {
        return Kartensatz(std::move(*set));
    }
    qCInfo(lcStore, "picture set %s is not there; the game's own pictures hold",
           qUtf8Printable(name));
    return Kartensatz();
}

// Percent-encoded: a set's name may hold any character of a folder's name,
// the store keeps code page 1252.
QString Bilderwahl::gespeichert()
{
    RegistryKey key;
    // No stored choice is an ordinary case and leaves no line on the log, unlike a value that
    // cannot be read.
    if (!key.openKey(Speicherschluessel, false) || !key.valueExists(Wert)) {
        return Kartensatz::name(Eingebaut::Bilder);
    }
    try {
        return QUrl::fromPercentEncoding(key.readString(Wert));
    } catch (const ERegistryException& fehler) {
        qCInfo(lcStore, "setting %s: %s; the game's own pictures hold", qUtf8Printable(Wert),
               fehler.what());
        return Kartensatz::name(Eingebaut::Bilder);
    }
}

void Bilderwahl::speichern(const QString& name)
{
    RegistryKey key;
    if (!key.openKey(Speicherschluessel, true)) {
        throw ERegistryException(
            QStringLiteral("Schlüssel %1 kann nicht erstellt werden").arg(Speicherschluessel));
    }
    // The blank is left as it is, the rest becomes ASCII: "Grüne Äpfel" is stored as "Gr%C3%BCne
    // %C3%84pfel", and gespeichert turns it back.
    key.writeString(Wert, QUrl::toPercentEncoding(name, " "));
}

bool Bilderwahl::entfernen(const QString& name)
{
    const std::optional<Bilderset> set = eingebaut(name) ? std::nullopt : Bilderset::laden(name);
    // False for a built-in or unknown name, and also when a file resists deletion; other files of
    // the set may be gone by then.
    return set && QDir(set->ordner()).removeRecursively();
}
