// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/sprachbausteine.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

// The clips by their names in lower case, and the most words one of them has.
class Vorrat
{
public:
    explicit Vorrat(const QStringList& clips)
    {
        for (const QString& clip : clips) {
            // Names that differ only in case share one key, and the later clip wins. The value
            // keeps the spelling as given, and that is what zerlegen hands back.
            m_namen.insert(clip.toLower(), clip);
            // Spaces plus one gives the word count: "Paar gefunden" counts 2. zerlegen tries no
            // run longer than the largest count.
            m_laengste = std::max<qsizetype>(m_laengste, clip.count(QLatin1Char(' ')) + 1);
        }
    }

    QString clip(const QString& text) const { return m_namen.value(text.toLower()); }
    qsizetype laengste() const { return m_laengste; }

    // The clips that say the whole number n; empty when they are missing.
    QStringList zahl(int n) const
    {
        const QString ganz = clip(QString::number(n));
        if (!ganz.isEmpty()) {
            return {ganz};
        }
        // Thousands are taken before hundreds, and both halves recurse on smaller numbers: with
        // only the clips 0 to 99 for numbers, 2345 becomes "2", "tausend", "3", "hundert", "45".
        for (const auto& [stelle, wort] : {std::pair{1000, "tausend"}, std::pair{100, "hundert"}}) {
            if (n < stelle) {
                continue;
            }
            const QString einheit = clip(QLatin1String(wort));
            // "eintausend", "einhundert": the one in front is "ein", not "eins".
            const QString ein = clip(QStringLiteral("ein"));
            const QStringList vorn =
                n / stelle == 1 && !ein.isEmpty() ? QStringList{ein} : zahl(n / stelle);
            const QStringList rest = n % stelle ? zahl(n % stelle) : QStringList{};
            // One missing piece gives up the whole number, since speaking only the others would
            // say a wrong one. An empty rest is fine when nothing is left over, as for 2000.
            if (einheit.isEmpty() || vorn.isEmpty() || (n % stelle && rest.isEmpty())) {
                return {};
            }
            return vorn + QStringList{einheit} + rest;
        }
        return {};
    }

private:
    QHash<QString, QString> m_namen;
    qsizetype m_laengste = 0;
};

bool istZahl(const QString& wort)
{
    // Six digits at most, so that toInt cannot overflow; a longer run of digits counts as an
    // ordinary word.
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,6}$"));
    return ziffern.match(wort).hasMatch();
}

} // namespace

Sprachbausteine::Zerlegung Sprachbausteine::zerlegen(const QString& satz, const QStringList& clips)
{
    const Vorrat vorrat(clips);
    Zerlegung zerlegung;
    static const QRegularExpression satzzeichen(QStringLiteral("[.,:;!?]"));
    for (const QString& teil : satz.split(satzzeichen, Qt::SkipEmptyParts)) {
        const QStringList woerter = teil.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList gesprochen;
        qsizetype i = 0;
        while (i < woerter.size()) {
            // The longest run of words from here that has a clip of its own.
            qsizetype n = std::min(vorrat.laengste(), woerter.size() - i);
            QString clip;
            while (n > 0 &&
                   (clip = vorrat.clip(woerter.mid(i, n).join(QLatin1Char(' ')))).isEmpty()) {
                --n;
            }
            if (n > 0) {
                gesprochen << clip;
                i += n;
                continue;
            }
            const QString& wort = woerter.at(i);
            const QStringList zahl = istZahl(wort) ? vorrat.zahl(wort.toInt()) : QStringList{};
            if (zahl.isEmpty()) {
                zerlegung.unbekannt << wort;
            }
            // For an unknown word this appends an empty list, which adds nothing, so the words
            // around it are still spoken.
            gesprochen << zahl;
            ++i;
        }
        // A part made up of unknown words alone is dropped, so each list in teile holds at least
        // one clip.
        if (!gesprochen.isEmpty()) {
            zerlegung.teile << gesprochen;
        }
    }
    return zerlegung;
}
