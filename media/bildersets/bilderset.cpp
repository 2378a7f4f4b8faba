// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/bildersets/bilderset.h"

#include "platform/system/datafolder.h"
#include "platform/system/jpegdecoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSize>

namespace {

// Reads imported picture sets back from disk and gives out their names, file paths and decoded
// pictures. liste() builds the text that laden() parses, so the two must change together: a header
// line, the fingerprint in hex, then one line a picture. laden() returns a set only once its list
// and picture files pass the checks, and vorhandene() puts each folder through it.
const QByteArray Kopf = "Zwirbelhaus-Bilder 1";
constexpr qint64 LaengsteListe = 64 * 1024;
// The same limit as Bilderimport::MeisteBilder; were it raised there alone, laden() would refuse
// the larger sets.
constexpr int MeisteBilder = 100;

QString nummer(int bild, const char* endung)
{
    return QString::number(bild) + QLatin1String(endung);
}

} // namespace

QString Bilderset::wurzel()
{
    const QString daten = DataFolder::userData();
    return daten.isEmpty() ? QString() : daten + QStringLiteral("/Rezuvadavazez/Bilder");
}

QStringList Bilderset::vorhandene()
{
    // An empty path would make QDir list the working directory.
    if (wurzel().isEmpty()) {
        return {};
    }
    // Folders of an import under way or being cleared begin with a dot.
    const QStringList ordner =
        QDir(wurzel()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QStringList namen;
    for (const QString& name : ordner) {
        if (laden(name)) {
            namen << name;
        }
    }
    return namen;
}

QByteArray Bilderset::liste(const QByteArray& herkunft, const QStringList& namen,
                            const QList<bool>& stimmen)
{
    QByteArray text = Kopf + '\n' + herkunft.toHex() + '\n';
    // A name must hold no line feed, as laden() would read the rest as a line of its own. Missing
    // voice flags count as 0.
    for (qsizetype i = 0; i < namen.size(); ++i) {
        text += (stimmen.value(i) ? "1\t" : "0\t") + namen[i].toUtf8() + '\n';
    }
    return text;
}

std::optional<Bilderset> Bilderset::laden(const QString& name)
{
    // The name must be one folder directly under wurzel(). The leading dot rules out ".." as well
    // as imports under way.
    if (wurzel().isEmpty() || name.isEmpty() || name.startsWith(u'.') || name.contains(u'/') ||
        name.contains(u'\\')) {
        return std::nullopt;
    }
    Bilderset set;
    set.m_name = name;
    set.m_ordner = wurzel() + u'/' + name;
    QFile datei(set.m_ordner + u'/' + QLatin1String(Liste));
    if (!datei.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QList<QByteArray> zeilen = datei.read(LaengsteListe).split('\n');
    if (zeilen.size() < 3 || zeilen[0] != Kopf) {
        return std::nullopt;
    }
    // fromHex() skips characters that are not hex digits, so a damaged fingerprint does not refuse
    // the set; it only comes out different.
    set.m_herkunft = QByteArray::fromHex(zeilen[1]);
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        const QByteArray& zeile = zeilen[i];
        if (zeile.isEmpty()) {
            continue;
        }
        // One bad line refuses the whole set: skipping it would shift the numbers of the pictures
        // after it.
        if (zeile.size() < 3 || zeile[1] != '\t' || (zeile[0] != '0' && zeile[0] != '1')) {
            return std::nullopt;
        }
        set.m_stimmen << (zeile[0] == '1');
        set.m_namen << QString::fromUtf8(zeile.mid(2));
    }
    const int anzahl = set.bilder();
    if (anzahl < 2 || anzahl > MeisteBilder) {
        return std::nullopt;
    }
    for (int bild = 1; bild <= anzahl; ++bild) {
        // Voice clips are not checked, so a missing .wav does not refuse the set.
        if (!QFile::exists(set.bilddatei(bild)) || !QFile::exists(set.kleindatei(bild))) {
            return std::nullopt;
        }
    }
    return set;
}

QString Bilderset::kartenname(int bild) const
{
    // Picture 0 asks for index -1, where value() gives an empty name.
    return m_namen.value(bild - 1);
}

QString Bilderset::bilddatei(int bild) const
{
    return bild >= 1 && bild <= bilder() ? m_ordner + u'/' + nummer(bild, ".jpg") : QString();
}

QString Bilderset::kleindatei(int bild) const
{
    return bild >= 1 && bild <= bilder() ? m_ordner + u'/' + nummer(bild, "klein.jpg") : QString();
}

QString Bilderset::stimmdatei(int bild) const
{
    return m_stimmen.value(bild - 1) ? m_ordner + u'/' + nummer(bild, ".wav") : QString();
}

QImage Bilderset::bild(int bild, const QSize& pixels) const
{
    // Both sides must fit: 375 x 375 uses the small copy, 375 x 376 the large one.
    const bool klein =
        !pixels.isEmpty() && pixels.width() <= Kleinseite && pixels.height() <= Kleinseite;
    QFile datei(klein ? kleindatei(bild) : bilddatei(bild));
    // A picture gone missing since the set was loaded decodes as an empty
    // file would: the decoder's error.
    const QByteArray daten = datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    if (pixels.isEmpty()) {
        return JpegDecoder::decode(daten);
    }
    return JpegDecoder::decodeToSize(daten, pixels);
}
