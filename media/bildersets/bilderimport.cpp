// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/bildersets/bilderimport.h"

#include "media/bildersets/setname.h"
#include "platform/images/jpegencoder.h"
#include "platform/images/photodecoder.h"
#include "platform/sound/wavedecoder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

namespace {

// Turns a folder of pictures and voice clips into a stored card set. holen returns the stored set
// while the folder's fingerprint still matches and otherwise calls einlesen, which sorts the files
// into pictures and clips, lets an Einfuhrlauf write the numbered files into a temporary folder,
// and moves that folder into place with einsetzen. A file that cannot be used is reported and
// skipped, while a failed write ends the whole import and leaves the stored set as it was.
constexpr int Qualitaet = 90;

QString zitiert(const QString& text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// A file name as a card's name: no control characters, single blanks.
QString kartenname(const QFileInfo& datei)
{
    // Only the last suffix goes: "Oma.Ida.jpg" and "Oma.Ida.wav" both give "Oma.Ida", which is how
    // a clip finds its picture.
    QString name = datei.completeBaseName();
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    return name.simplified();
}

// A voice clip by its first bytes, or by its name when they are no picture's
// either: a damaged "Oma.wav" is named as a clip that cannot be played.
bool istWelle(const QFileInfo& datei)
{
    QFile f(datei.filePath());
    const QByteArray anfang = f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
    // The bytes go before the name: a picture that is called "Oma.wav" still counts as a picture.
    if (PhotoDecoder::kindOf(anfang) != PhotoDecoder::Kind::Unknown) {
        return false;
    }
    return anfang.startsWith("RIFF") ||
           datei.suffix().compare(QStringLiteral("wav"), Qt::CaseInsensitive) == 0;
}

// At most one byte more than allowed, so a file too large is known as such
// without reading all of it.
std::optional<QByteArray> lesen(const QFileInfo& datei)
{
    QFile f(datei.filePath());
    if (!f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return f.read(Bilderimport::GroessteDatei + 1);
}

// The folder's files as they are: names, sizes and times of change.
QByteArray fingerabdruck(const QFileInfoList& dateien)
{
    // The contents of the files are not read, so checking a folder stays cheap. The zero byte
    // after each field keeps neighbours apart: name "a1" with size 2 and name "a" with size 12
    // hash differently. The order of the files counts too, so both callers take their list from
    // dateienIn.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView("Zwirbelhaus-Bilder 1"));
    for (const QFileInfo& datei : dateien) {
        hash.addData(datei.fileName().toUtf8() + '\0');
        hash.addData(QByteArray::number(datei.size()) + '\0');
        hash.addData(QByteArray::number(datei.lastModified().toMSecsSinceEpoch()) + '\0');
    }
    return hash.result();
}

QFileInfoList dateienIn(const QString& quellordner)
{
    // The order by name decides the numbers of the cards, which of two pictures of the same name
    // is kept and which ones fall past the limit.
    return QDir(quellordner)
        .entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
}

bool schreiben(const QString& pfad, const QByteArray& daten)
{
    // QSaveFile writes to a temporary file and puts it at `pfad` only on commit, so a short write
    // leaves no half file under the final name.
    QSaveFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(daten) == daten.size() && datei.commit();
}

QString problem(PhotoDecoder::Problem problem, const QString& datei)
{
    switch (problem) {
    case PhotoDecoder::Problem::NotAPicture:
        return zitiert(datei) + QStringLiteral(" ist kein Bild (nur JPEG- und PNG-Bilder gehen).");
    case PhotoDecoder::Problem::TooManyPixels:
        return zitiert(datei) + QStringLiteral(" hat zu viele Bildpunkte (mehr als 50 Megapixel).");
    case PhotoDecoder::Problem::Damaged:
    // The caller asks only when there is a problem, so None is listed just to complete the switch.
    case PhotoDecoder::Problem::None:
        break;
    }
    return zitiert(datei) + QStringLiteral(" ist beschädigt oder unvollständig.");
}

// Everything one import collects before the set takes its place.
class Einfuhrlauf
{
public:
    Einfuhrlauf(const QString& ziel, Einfuhr* einfuhr) : m_ziel(ziel), m_einfuhr(einfuhr) {}

    void bild(const QFileInfo& datei, const QHash<QString, QFileInfo>& wellen);
    int bilder() const { return static_cast<int>(m_namen.size()); }
    bool listeSchreiben(const QByteArray& herkunft) const
    {
        return schreiben(m_ziel + u'/' + QLatin1String(Bilderset::Liste),
                         Bilderset::liste(herkunft, m_namen, m_stimmen));
    }
    bool fehlgeschlagen() const { return m_fehlgeschlagen; }

private:
    void melden(const QString& text) { m_einfuhr->meldungen << text; }
    bool stimme(const QFileInfo& welle, int nummer);

    QString m_ziel;
    Einfuhr* m_einfuhr;
    // m_namen and m_stimmen grow together: entry i belongs to the card with the number i + 1.
    QStringList m_namen;
    QList<bool> m_stimmen;
    // Case-folded names of the cards taken so far.
    QSet<QString> m_vergeben;
    bool m_fehlgeschlagen = false;
};

// Checks one picture and stores it as the next card. The number comes from the count of cards
// taken, and a refused picture returns before the lists grow, so the numbers have no gaps: if the
// second of three files is refused, the third becomes 2.jpg. Only a failed write sets
// m_fehlgeschlagen, which tells the caller to stop instead of going on with the next file.
void Einfuhrlauf::bild(const QFileInfo& datei, const QHash<QString, QFileInfo>& wellen)
{
    const int nummer = bilder() + 1;
    QString name = kartenname(datei);
    if (name.isEmpty()) {
        name = QStringLiteral("Bild %1").arg(nummer);
    }
    // Case does not count: after "Oma.jpg" a file "oma.png" is refused. A name is taken only once
    // its picture is stored, so a damaged "Oma.jpg" leaves it free for the next one.
    if (m_vergeben.contains(name.toCaseFolded())) {
        melden(zitiert(datei.fileName()) + QStringLiteral(": Den Namen ") + zitiert(name) +
               QStringLiteral(" hat schon ein anderes Bild."));
        return;
    }
    if (datei.size() > Bilderimport::GroessteDatei) {
        melden(zitiert(datei.fileName()) + QStringLiteral(" ist zu groß (mehr als 50 MB)."));
        return;
    }
    const std::optional<QByteArray> daten = lesen(datei);
    if (!daten) {
        melden(zitiert(datei.fileName()) + QStringLiteral(" lässt sich nicht lesen."));
        return;
    }
    // The file may have grown since its size was listed, so the bytes really read are measured
    // again.
    if (daten->size() > Bilderimport::GroessteDatei) {
        melden(zitiert(datei.fileName()) + QStringLiteral(" ist zu groß (mehr als 50 MB)."));
        return;
    }
    const PhotoDecoder::Result gelesen =
        PhotoDecoder::decode(*daten, Bilderset::Bildseite, Bilderimport::MeistePixel);
    if (gelesen.problem != PhotoDecoder::Problem::None) {
        melden(problem(gelesen.problem, datei.fileName()));
        return;
    }
    const QImage karte = Bilderimport::kartenbild(gelesen.image, Bilderset::Bildseite);
    const QImage klein = karte.scaled(Bilderset::Kleinseite, Bilderset::Kleinseite,
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!schreiben(m_ziel + QStringLiteral("/%1.jpg").arg(nummer),
                   JpegEncoder::encode(karte, Qualitaet)) ||
        !schreiben(m_ziel + QStringLiteral("/%1klein.jpg").arg(nummer),
                   JpegEncoder::encode(klein, Qualitaet))) {
        m_fehlgeschlagen = true;
        return;
    }
    // Clips are looked up by the same folded name. A picture without a clip, or with one that
    // stimme refuses, is still taken and just has no voice.
    const auto welle = wellen.constFind(name.toCaseFolded());
    m_stimmen << (welle != wellen.cend() && stimme(*welle, nummer));
    m_namen << name;
    m_vergeben.insert(name.toCaseFolded());
}

// Only a clip the game's own wave reader plays is taken.
bool Einfuhrlauf::stimme(const QFileInfo& welle, int nummer)
{
    const std::optional<QByteArray> daten = lesen(welle);
    if (!daten || daten->size() > Bilderimport::GroessteDatei || !WaveDecoder::decode(*daten)) {
        melden(zitiert(welle.fileName()) +
               QStringLiteral(" ist keine Tondatei, die das Spiel abspielen kann."));
        return false;
    }
    // The clip is stored byte for byte; decoding it above was only a test.
    if (!schreiben(m_ziel + QStringLiteral("/%1.wav").arg(nummer), *daten)) {
        m_fehlgeschlagen = true;
        return false;
    }
    return true;
}

// The new set takes the old one's place: the old one moves aside first and
// comes back when the new one cannot take its place.
bool einsetzen(const QString& neu, const QString& ziel)
{
    // The folder set aside stays beside the target, so that moving it is a plain rename, and the
    // random part of its name keeps it from meeting an older one.
    const QString beiseite = QFileInfo(ziel).absolutePath() + QStringLiteral("/.alt-") +
                             QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool gabEs = QFileInfo::exists(ziel);
    // QDir::rename does not replace an existing folder, so the old set has to leave its place
    // before the new one can move in.
    if (gabEs && !QDir().rename(ziel, beiseite)) {
        return false;
    }
    if (!QDir().rename(neu, ziel)) {
        if (gabEs) {
            QDir().rename(beiseite, ziel);
        }
        return false;
    }
    // The old set is deleted only now, when the new one is in place and there is no way back to
    // need it for.
    if (gabEs) {
        QDir(beiseite).removeRecursively();
    }
    return true;
}

// Takes a copy of the result so far, so the messages about single files stay and the reason for
// stopping comes last.
Einfuhr abgebrochen(Einfuhr einfuhr, const QString& meldung)
{
    einfuhr.set.reset();
    einfuhr.meldungen << meldung;
    return einfuhr;
}

} // namespace

namespace Bilderimport {

QImage kartenbild(const QImage& bild, int seite)
{
    // Cuts the largest square out of the middle: a picture of 400 by 300 gives a square of 300
    // that starts at x = 50, y = 0, so 50 pixels are lost on either side.
    const int quadrat = std::min(bild.width(), bild.height());
    const QRect mitte((bild.width() - quadrat) / 2, (bild.height() - quadrat) / 2, quadrat,
                      quadrat);
    QImage karte(seite, seite, QImage::Format_RGB32);
    // The card has no alpha channel, so see-through parts of a picture come out white.
    karte.fill(Qt::white);
    QPainter maler(&karte);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawImage(QRect(0, 0, seite, seite), bild, mitte);
    return karte;
}

Einfuhr einlesen(const QString& quellordner)
{
    Einfuhr einfuhr;
    const QFileInfo quelle(quellordner);
    if (!quelle.isDir()) {
        return abgebrochen(einfuhr, QStringLiteral("Den Ordner ") + zitiert(quellordner) +
                                        QStringLiteral(" gibt es nicht."));
    }
    const QString wurzel = Bilderset::wurzel();
    if (wurzel.isEmpty() || !QDir().mkpath(wurzel)) {
        return abgebrochen(einfuhr, QStringLiteral("Die Bilder können nicht gespeichert werden."));
    }
    const QString name = Setname::ausOrdner(QDir(quelle.absoluteFilePath()).dirName());
    const QFileInfoList dateien = dateienIn(quelle.absoluteFilePath());

    QFileInfoList bilder;
    QHash<QString, QFileInfo> wellen;
    for (const QFileInfo& datei : dateien) {
        // Clips are taken out first and do not count towards the limit of pictures. Any other
        // file, even a text file, stays among the pictures until decoding refuses it with a
        // message.
        if (istWelle(datei)) {
            // If two clips share a folded name, the later one in the list replaces the earlier.
            wellen.insert(kartenname(datei).toCaseFolded(), datei);
        } else {
            bilder << datei;
        }
    }
    if (bilder.size() > MeisteBilder) {
        einfuhr.meldungen << QStringLiteral(
                                 "Der Ordner hat mehr als %1 Bilder; genommen sind die ersten "
                                 "%1 nach ihrem Namen.")
                                 .arg(MeisteBilder);
        bilder = bilder.mid(0, MeisteBilder);
    }

    // The work folder lies under the same root as the sets so that einsetzen can simply rename it.
    // On each early return below, QTemporaryDir deletes it with all that was written.
    QTemporaryDir neu(wurzel + QStringLiteral("/.neu-XXXXXX"));
    if (!neu.isValid()) {
        return abgebrochen(einfuhr, QStringLiteral("Die Bilder können nicht gespeichert werden."));
    }
    Einfuhrlauf lauf(neu.path(), &einfuhr);
    for (const QFileInfo& datei : bilder) {
        lauf.bild(datei, wellen);
        if (lauf.fehlgeschlagen()) {
            return abgebrochen(einfuhr,
                               QStringLiteral("Die Bilder können nicht gespeichert werden."));
        }
    }
    // Counts the cards really stored, not the files found: five files of which four are refused
    // end here.
    if (lauf.bilder() < 2) {
        return abgebrochen(einfuhr,
                           QStringLiteral("Für ein Spiel braucht es mindestens zwei Bilder."));
    }
    // The list is written before the swap, so the set is complete when it appears under its name.
    // The fingerprint covers all listed files, also clips, refused ones and those past the limit,
    // so a change to one of them leads to a new import.
    if (!lauf.listeSchreiben(fingerabdruck(dateien)) ||
        !einsetzen(neu.path(), wurzel + u'/' + name)) {
        return abgebrochen(einfuhr, QStringLiteral("Die Bilder können nicht gespeichert werden."));
    }
    // The folder now lives under the set's name, so nothing is left for QTemporaryDir to clean up
    // at the old path.
    neu.setAutoRemove(false);
    einfuhr.set = Bilderset::laden(name);
    return einfuhr;
}

Einfuhr holen(const QString& quellordner)
{
    const QFileInfo quelle(quellordner);
    if (quelle.isDir()) {
        const QString name = Setname::ausOrdner(QDir(quelle.absoluteFilePath()).dirName());
        std::optional<Bilderset> alt = Bilderset::laden(name);
        // An unchanged folder gives the stored set without messages, so the notes on skipped files
        // appear only when it is really read in.
        if (alt && alt->herkunft() == fingerabdruck(dateienIn(quelle.absoluteFilePath()))) {
            return Einfuhr{alt, {}};
        }
    }
    // A path that is no folder also ends up here, and einlesen supplies the message for it.
    return einlesen(quellordner);
}

} // namespace Bilderimport
