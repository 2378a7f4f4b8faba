// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/stimme.h"

#include "media/sprachbausteine.h"
#include "platform/sound/audiooutput.h"
#include "platform/sound/wavedecoder.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"
#include "platform/system/resourcestore.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString Ordner = QStringLiteral("stimme");
const QString Endung = QStringLiteral(".wav");

// Between the words of a part, and where the sentence has a comma or a full stop.
constexpr int WortpauseMs = 60;
constexpr int SatzpauseMs = 250;

// One sample of a frame as a number from -1 to 1.
float probe(const char* p, WaveSamples::Encoding encoding)
{
    switch (encoding) {
    case WaveSamples::Encoding::Signed16:
        return qFromLittleEndian<qint16>(p) / 32768.0f;
    case WaveSamples::Encoding::Signed24: {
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
        mono[size_t(f)] = summe / float(clip.channels);
    }
    if (clip.rate == rate || mono.size() < 2) {
        return mono;
    }
    const double schritt = double(clip.rate) / rate;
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
        const auto s = qint16(std::lround(std::clamp(wert, -1.0f, 1.0f) * 32767.0f));
        qToLittleEndian(s, p);
        p += 2;
    }
}

void stille(QByteArray& ziel, int rate, int ms)
{
    ziel.append(QByteArray(qsizetype(rate) * ms / 1000 * 2, '\0'));
}

} // namespace

struct Stimme::Aeusserung
{
    QString satz;
    QStringList bausteine;
    WaveSamples proben;

    int ms() const { return proben.rate ? int(proben.frames() * 1000 / proben.rate) : 0; }
};

Stimme::Stimme(QObject* parent)
    : QObject(parent), m_ausgabe(std::make_unique<AudioVoice>(AudioVoice::Channel::Own))
{
    for (const QString& datei : ResourceStore::list(Ordner)) {
        if (datei.endsWith(Endung, Qt::CaseInsensitive)) {
            m_clips << datei.chopped(Endung.size());
        }
    }
}

Stimme::~Stimme() = default;

void Stimme::sprechen(const QString& satz)
{
    const Aeusserung& a = vorbereiten(satz);
    m_ausgabe->play(a.proben);
    Q_EMIT spricht(a.satz, a.bausteine, a.ms());
}

int Stimme::dauer(const QString& satz)
{
    return vorbereiten(satz).ms();
}

// The scan asks how long a sentence takes and then has it said: it is made once.
const Stimme::Aeusserung& Stimme::vorbereiten(const QString& satz)
{
    if (m_zuletzt && m_zuletzt->satz == satz) {
        return *m_zuletzt;
    }
    auto a = std::make_unique<Aeusserung>();
    a->satz = satz;
    const Sprachbausteine::Zerlegung zerlegung =
        Sprachbausteine::zerlegen(gesprochen(satz), m_clips);
    if (!zerlegung.unbekannt.isEmpty()) {
        qCInfo(lcSound, "no voice clip for: %s", qUtf8Printable(zerlegung.unbekannt.join(' ')));
    }
    a->proben.encoding = WaveSamples::Encoding::Signed16;
    a->proben.channels = 1;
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
    m_zuletzt = std::move(a);
    return *m_zuletzt;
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
    m_zuletzt.reset();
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
