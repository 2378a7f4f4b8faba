// SPDX-License-Identifier: GPL-2.0-or-later
// The grown-ups' choices as they come from outside: the command line's
// arguments, and the texts of the store's values as an editor can leave them.
#include "shell/einstellungstabelle.h"
#include "shell/startoptionen.h"
#include "tests/fuzz/check.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace {

// A value a row can hold: one of its choices, or within its range.
bool erlaubt(const Einstellung& e, int wert)
{
    switch (e.art) {
    case Einstellung::Art::Schalter:
        return wert == 0 || wert == 1;
    case Einstellung::Art::Auswahl:
        for (const Moeglichkeit& m : e.moeglichkeiten) {
            if (m.wert == wert) {
                return true;
            }
        }
        return false;
    case Einstellung::Art::Dauer:
        return wert >= e.minimum && wert <= e.maximum;
    case Einstellung::Art::Namen:
        return false; // names are no number
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList zeilen = text.split(QLatin1Char('\n'));

    // Arguments: whatever is taken lies within its row, and what is said of
    // the rest names values that do.
    const Startoptionen optionen = Startoptionen::lesen(zeilen);
    for (const auto& [wahl, wert] : optionen.vorgaben) {
        FUZZ_CHECK(erlaubt(Einstellungstabelle::zeile(wahl), wert));
    }
    const QString meldung =
        optionen.meldung([](Wahl wahl) { return Einstellungstabelle::zeile(wahl).standard; });
    FUZZ_CHECK(meldung.isEmpty() || meldung.endsWith(QLatin1Char('\n')));

    // Stored texts: a value read is allowed and is written back as the same text.
    for (const QString& zeile : zeilen) {
        for (const Einstellung& e : Einstellungstabelle::zeilen()) {
            QString grund;
            const std::optional<int> wert = e.ausText(zeile, &grund);
            FUZZ_CHECK(wert.has_value() == grund.isEmpty());
            if (wert) {
                FUZZ_CHECK(erlaubt(e, *wert));
                FUZZ_CHECK(e.ausText(e.alsText(*wert)) == wert);
            }
            const std::optional<int> option = e.ausOption(zeile);
            FUZZ_CHECK(!option || erlaubt(e, *option));
            if (e.art == Einstellung::Art::Namen) {
                // Names read are within the row's limits and are stored back as read.
                const std::optional<QStringList> namen = e.namenAusText(zeile);
                if (namen) {
                    FUZZ_CHECK(namen->size() <= e.maximum);
                    FUZZ_CHECK(e.namenAusText(namen->join(QLatin1Char(','))) == namen);
                }
            }
        }
    }
    return 0;
}
