// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/stimme.h"

#include "media/sprachbausteine.h"
#include "platform/sound/audiooutput.h"
#include "platform/sound/wavedecoder.h"
#include "platform/system/alarm.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"
#include "platform/system/resourcestore.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Turns a sentence into one block of 16-bit mono sound and plays it. The sentence is first split
// into clip names; each clip is then loaded, mixed down to one channel, brought to a common rate
// and appended with silence between. Both sprechen and dauer go through vorbereiten, which keeps
// the last sentence made, so measuring a sentence and then saying it builds it once. Decoded clips
// stay in m_geladen, failed ones included.
const QString Ordner = QStringLiteral("stimme");
const QString Endung = QStringLiteral(".wav");

// Enough for a step and the events of a go or two.
constexpr qsizetype Vorrat = 4;

// One sample of a frame as a number from -1 to 1.
float probe(const char* p, WaveSamples::Encoding encoding)
{
    switch (encoding) {
    case WaveSamples::Encoding::Signed16:
        return qFromLittleEndian<qint16>(p) / 32768.0f;
    case WaveSamples::Encoding::Signed24: {
        // The casts to quint8 stop a negative char from spreading its sign over the other bytes.
        // Shifting up by 8 then puts the 24-bit sign at the top of the qint32: FF FF FF becomes
        // -256, which is -1/8388608 after the division.
        const auto u =
            quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16;
        return qint32(u << 8) / 2147483648.0f;
    }
    case WaveSamples::Encoding::Signed32:
        return qFromLittleEndian<qint32>(p) / 2147483648.0f;
    case WaveSamples::Encoding::Float32:
        return qFromLittleEndian<float>(p);
    }
    return 0.0f;
}

// A clip as one channel at the given rate: recorded clips need not all be
// made alike.
std::vector<float> einkanalig(const WaveSamples& clip, int rate)
{
    const qsizetype frames = clip.frames();
    std::vector<float> mono(size_t(frames), 0.0f);
    const int bytes = clip.bytesPerSample();
    for (qsizetype f = 0; f < frames; ++f) {
        const char* frame = clip.data.constData() + f * clip.frameBytes();
        float summe = 0.0f;
        for (int c = 0; c < clip.channels; ++c) {
            summe += probe(frame + c * bytes, clip.encoding);
        }
        // The average, unlike the sum, stays within the range of the single channels.
        mono[size_t(f)] = summe / float(clip.channels);
    }
    // With fewer than two samples there is nothing to interpolate, and for an empty clip size() -
    // 1 below would wrap round.
    if (clip.rate == rate || mono.size() < 2) {
        return mono;
    }
    const double schritt = double(clip.rate) / rate;
    // The last position must not pass the last sample: 5 samples from 44100 to 22050 give a step
    // of 2 and 4 / 2 + 1 = 3 values, read at 0, 2 and 4.
    std::vector<float> neu(size_t(std::floor((mono.size() - 1) / schritt)) + 1);
    for (size_t i = 0; i < neu.size(); ++i) {
        const double t = i * schritt;
        const auto a = size_t(t);
        const size_t b = std::min(a + 1, mono.size() - 1);
        neu[i] = float(mono[a] + (mono[b] - mono[a]) * (t - double(a)));
    }
    return neu;
}

void anhaengen(QByteArray& ziel, const std::vector<float>& proben)
{
    const qsizetype anfang = ziel.size();
    ziel.resize(anfang + qsizetype(proben.size()) * 2);
    char* p = ziel.data() + anfang;
    for (const float wert : proben) {
        // Float clips may exceed 1, and a value beyond the qint16 range would not survive the
        // cast, so it is clamped first.
        const auto s = qint16(std::lround(std::clamp(wert, -1.0f, 1.0f) * 32767.0f));
        qToLittleEndian(s, p);
        p += 2;
    }
}

void stille(QByteArray& ziel, int rate, int ms)
{
    // Dividing before doubling keeps the silence to whole samples: 60 ms at 11025 is 661 samples,
    // 1322 bytes. Doubling first would give 1323 and shift all later samples by a byte.
    ziel.append(QByteArray(qsizetype(rate) * ms / 1000 * 2, '\0'));
}

} // namespace

struct Stimme::Aeusserung
{
    QStringList saetze;
    QStringList bausteine;
    WaveSamples proben;

    int ms() const { return proben.rate ? int(proben.frames() * 1000 / proben.rate) : 0; }
};

Stimme::Stimme(std::unique_ptr<Alarm> uhr, QObject* parent)
    : QObject(parent), m_ausgabe(std::make_unique<AudioVoice>(AudioVoice::Channel::Own)),
      m_uhr(uhr ? std::move(uhr) : makeSystemAlarm())
{
    for (const QString& datei : ResourceStore::list(Ordner)) {
        if (datei.endsWith(Endung, Qt::CaseInsensitive)) {
            m_clips << datei.chopped(Endung.size());
        }
    }
    m_uhr->onRing([this] { ausgeklungen(); });
}

Stimme::~Stimme() = default;

void Stimme::sprechen(const QString& satz, Art art)
{
    if (satz.isEmpty()) {
        return;
    }
    if (art == Art::Schritt) {
        m_schritt = satz;
        weiter();
        return;
    }
    // A click tells its card, its pair and the result one after the other:
    // they are said as one, once the click is done.
    if (m_dieseRunde.isEmpty()) {
        QMetaObject::invokeMethod(this, &Stimme::rundeSchliessen, Qt::QueuedConnection);
    }
    m_dieseRunde.append(satz);
}

int Stimme::dauer(const QString& satz)
{
    return vorbereiten({satz}).ms();
}

int Stimme::bisGesagt(const QString& schritt)
{
    qint64 ms = 0;
    if (m_klang == Klang::Ereignis) {
        ms += std::max<qint64>(0, m_freiAb - m_uhr->now());
    }
    for (const QStringList& saetze : std::as_const(m_folge)) {
        ms += vorbereiten(saetze).ms() + SatzpauseMs;
    }
    if (!m_dieseRunde.isEmpty()) {
        ms += vorbereiten(m_dieseRunde).ms() + SatzpauseMs;
    }
    return int(ms + dauer(schritt));
}

void Stimme::rundeSchliessen()
{
    if (!m_dieseRunde.isEmpty()) {
        m_folge.append(std::exchange(m_dieseRunde, {}));
        weiter();
    }
}

// Events in their order, each heard whole; the step waiting only when they are said.
void Stimme::weiter()
{
    if (!m_dieseRunde.isEmpty() || m_klang == Klang::Ereignis) {
        return;
    }
    if (!m_folge.isEmpty()) {
        abspielen(m_folge.takeFirst(), Klang::Ereignis);
    } else if (m_schritt) {
        abspielen({*std::exchange(m_schritt, std::nullopt)}, Klang::Schritt);
    }
}

void Stimme::abspielen(const QStringList& saetze, Klang klang)
{
    const Aeusserung& a = vorbereiten(saetze);
    const QStringList bausteine = a.bausteine;
    const int ms = a.ms();
    // Starting a sound cuts off the one before; what was said of an event is
    // over by now, and only a step is cut off.
    m_ausgabe->play(a.proben);
    m_klang = klang;
    // What comes next follows a sentence's pause later.
    m_freiAb = m_uhr->now() + ms + SatzpauseMs;
    m_uhr->start(ms + SatzpauseMs);
    Q_EMIT spricht(saetze, bausteine, ms);
}

void Stimme::ausgeklungen()
{
    m_klang = Klang::Still;
    weiter();
}

// The sentences one after the other, a sentence's pause between them.
const Stimme::Aeusserung& Stimme::vorbereiten(const QStringList& saetze)
{
    for (qsizetype i = 0; i < m_gemacht.size(); ++i) {
        if (m_gemacht.at(i)->saetze == saetze) {
            m_gemacht.move(i, 0);
            return *m_gemacht.first();
        }
    }
    auto a = std::make_shared<Aeusserung>();
    a->saetze = saetze;
    a->proben.encoding = WaveSamples::Encoding::Signed16;
    a->proben.channels = 1;
    for (const QString& satz : saetze) {
        const Sprachbausteine::Zerlegung zerlegung =
            Sprachbausteine::zerlegen(gesprochen(satz), m_clips);
        if (!zerlegung.unbekannt.isEmpty()) {
            qCInfo(lcSound, "no voice clip for: %s", qUtf8Printable(zerlegung.unbekannt.join(' ')));
        }
        for (const QStringList& teil : zerlegung.teile) {
            bool neuerTeil = true;
            for (const QString& name : teil) {
                const std::optional<WaveSamples>& c = clip(name);
                if (!c) {
                    continue;
                }
                if (!a->proben.rate) {
                    a->proben.rate = c->rate;
                } else {
                    stille(a->proben.data, a->proben.rate, neuerTeil ? SatzpauseMs : WortpauseMs);
                }
                neuerTeil = false;
                anhaengen(a->proben.data, einkanalig(*c, a->proben.rate));
                a->bausteine << name;
            }
        }
    }
    m_gemacht.prepend(std::move(a));
    if (m_gemacht.size() > Vorrat) {
        m_gemacht.removeLast();
    }
    return *m_gemacht.first();
}

// Read and decoded at first use, then kept: a whole game uses a few dozen.
const std::optional<WaveSamples>& Stimme::clip(const QString& name)
{
    auto it = m_geladen.find(name);
    if (it == m_geladen.end()) {
        std::optional<WaveSamples> samples;
        if (const auto eigen = m_eigeneClips.constFind(name); eigen != m_eigeneClips.cend()) {
            QFile datei(*eigen);
            if (datei.open(QIODevice::ReadOnly)) {
                samples = WaveDecoder::decode(datei.readAll());
            }
        } else {
            try {
                samples = WaveDecoder::decode(
                    ResourceStore::load(Ordner + QLatin1Char('/') + name + Endung));
            } catch (const EResNotFound&) {
            }
        }
        if (!samples || samples->frames() == 0) {
            qCInfo(lcSound, "voice clip %s cannot be played", qUtf8Printable(name));
            samples.reset();
        }
        it = m_geladen.insert(name, std::move(samples));
    }
    return *it;
}

void Stimme::eigeneNamen(const QStringList& namen, const QStringList& clipdateien)
{
    for (auto it = m_eigeneClips.cbegin(); it != m_eigeneClips.cend(); ++it) {
        m_clips.removeAll(it.key());
        m_geladen.remove(it.key());
    }
    m_eigeneClips.clear();
    m_ersatz.clear();
    // What was made before may say the names of the set before.
    m_gemacht.clear();
    for (qsizetype i = 0; i < namen.size(); ++i) {
        const QString& name = namen[i];
        if (!clipdateien.value(i).isEmpty()) {
            m_eigeneClips.insert(name, clipdateien[i]);
            m_geladen.remove(name);
            m_clips << name;
        } else if (!m_clips.contains(name, Qt::CaseInsensitive)) {
            m_ersatz.append({name, QStringLiteral("Bild %1").arg(i + 1)});
        }
    }
}

// A card's picture is named after "Karte N: ", at the end of a part of the
// sentence; only there does a name without a clip give way to its number.
QString Stimme::gesprochen(const QString& satz) const
{
    QString text = satz;
    for (const auto& [name, ersatz] : m_ersatz) {
        const QRegularExpression nachKarte(QStringLiteral("(: )") +
                                           QRegularExpression::escape(name) +
                                           QStringLiteral("(?=[.,!?]|$)"));
        text.replace(nachKarte, QStringLiteral("\\1") + ersatz);
    }
    return text;
}
