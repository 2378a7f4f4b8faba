// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/einstellungen.h"

#include "bestlist/speicherort.h"
#include "platform/store/codepage1252.h"
#include "platform/store/registrykey.h"
#include "platform/store/registryvalue.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"

#include <QStringList>

namespace {

// The stored value of one choice, or its default with the reason on the log.
int gelesen(RegistryKey& key, const Einstellung& e, QStringList& fehlend)
{
    // A missing value is no damage: its name is only collected, so that laden can report all such
    // rows in one log line instead of one each.
    if (!key.valueExists(e.name)) {
        fehlend << e.name;
        return e.standard;
    }
    QString grund;
    std::optional<int> wert;
    try {
        // Two failures end the same way: a read that throws and a text that ausText refuses both
        // leave wert empty with the reason in grund. The catch inside keeps one bad value from
        // costing the rows after it.
        wert = e.ausText(Codepage1252::toUnicode(key.readString(e.name)), &grund);
    } catch (const ERegistryException& fehler) {
        grund = QString::fromUtf8(fehler.what());
    }
    if (!wert) {
        qCInfo(lcStore, "setting %s: %s; the default %s holds", qUtf8Printable(e.name),
               qUtf8Printable(grund), qUtf8Printable(e.alsText(e.standard)));
        return e.standard;
    }
    return *wert;
}

// The stored names of a Namen row, or none with the reason on the log.
QStringList namenGelesen(RegistryKey& key, const Einstellung& e, QStringList& fehlend)
{
    if (!key.valueExists(e.name)) {
        fehlend << e.name;
        return {};
    }
    QString grund;
    std::optional<QStringList> namen;
    try {
        // A stored blank text is a valid choice of no names and comes back as an empty list,
        // without a log line. Only a refused text leaves namen empty.
        namen = e.namenAusText(Codepage1252::toUnicode(key.readString(e.name)), &grund);
    } catch (const ERegistryException& fehler) {
        grund = QString::fromUtf8(fehler.what());
    }
    if (!namen) {
        qCInfo(lcStore, "setting %s: %s; the default, no names, holds", qUtf8Printable(e.name),
               qUtf8Printable(grund));
        return {};
    }
    return *namen;
}

} // namespace

Einstellungen::Einstellungen()
{
    // Gives wert() and an() the table's defaults even before laden runs or when the key does not
    // open. A Namen row gets its number here too, but its names live in m_namen.
    for (const Einstellung& e : Einstellungstabelle::zeilen()) {
        m_werte.at(index(e.wahl)) = e.standard;
    }
}

void Einstellungen::laden(const Vorgaben& startoptionen, const Namensvorgaben& namen)
{
    RegistryKey key;
    // Only read: a first start leaves the key as the best list makes it.
    if (key.openKey(Speicherschluessel, false)) {
        QStringList fehlend;
        for (const Einstellung& e : Einstellungstabelle::zeilen()) {
            if (e.art == Einstellung::Art::Namen) {
                m_namen[e.wahl] = namenGelesen(key, e, fehlend);
            } else {
                m_werte.at(index(e.wahl)) = gelesen(key, e, fehlend);
            }
        }
        if (!fehlend.isEmpty()) {
            qCInfo(lcStore, "settings not stored, their defaults hold: %s",
                   qUtf8Printable(fehlend.join(QLatin1Char(' '))));
        }
    } else {
        qCInfo(lcStore, "key %s does not open; every setting is its default",
               qUtf8Printable(Speicherschluessel));
    }
    // Start options change only the values in memory and come last, so they win over the store.
    // They are not checked against the table here; the caller has to bring values the rows allow.
    for (const auto& [wahl, wert] : startoptionen) {
        m_werte.at(index(wahl)) = wert;
    }
    for (const auto& [wahl, liste] : namen) {
        m_namen[wahl] = liste;
    }
}

void Einstellungen::waehlen(const Vorgaben& gewaehlt, const Namensvorgaben& namen)
{
    RegistryKey::Texts texte;
    for (const auto& [wahl, wert] : gewaehlt) {
        // Memory is set before the store is touched, so a throw further down leaves the new
        // choices holding for this run.
        m_werte.at(index(wahl)) = wert;
        const Einstellung& e = Einstellungstabelle::zeile(wahl);
        texte.emplace_back(e.name, Codepage1252::fromUnicode(e.alsText(wert)));
    }
    for (const auto& [wahl, liste] : namen) {
        m_namen[wahl] = liste;
        // The comma is the separator namenAusText splits at: Lena and Ben are stored as
        // "Lena,Ben". A name with a comma in it would come back as two.
        texte.emplace_back(Einstellungstabelle::zeile(wahl).name,
                           Codepage1252::fromUnicode(liste.join(QLatin1Char(','))));
    }
    // Closing the page without a change does not touch the store at all.
    if (texte.empty()) {
        return;
    }
    RegistryKey key;
    if (!key.openKey(Speicherschluessel, true)) {
        throwCannotSet(texte.front().first);
    }
    key.writeStrings(texte);
}
