// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/wavesound.h"

#include "platform/sound/wavedecoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace {

using Samples = DecodedWave;

// libsndfile reading from a file already in memory.
class MemoryReader
{
public:
    explicit MemoryReader(const QByteArray& bytes) : m_bytes(bytes) {}

    static SF_VIRTUAL_IO io()
    {
        SF_VIRTUAL_IO io = {};
        io.get_filelen = [](void* self) -> sf_count_t { return reader(self).m_bytes.size(); };
        io.seek = [](sf_count_t offset, int whence, void* self) -> sf_count_t {
            return reader(self).seek(offset, whence);
        };
        io.read = [](void* buffer, sf_count_t count, void* self) -> sf_count_t {
            return reader(self).read(buffer, count);
        };
        io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
        io.tell = [](void* self) -> sf_count_t { return reader(self).m_position; };
        return io;
    }

private:
    static MemoryReader& reader(void* self) { return *static_cast<MemoryReader*>(self); }

    sf_count_t seek(sf_count_t offset, int whence)
    {
        const sf_count_t base = whence == SEEK_CUR   ? m_position
                                : whence == SEEK_END ? m_bytes.size()
                                                     : 0;
        m_position = std::clamp<sf_count_t>(base + offset, 0, m_bytes.size());
        return m_position;
    }

    sf_count_t read(void* buffer, sf_count_t count)
    {
        const sf_count_t n = std::clamp<sf_count_t>(m_bytes.size() - m_position, 0, count);
        std::memcpy(buffer, m_bytes.constData() + m_position, static_cast<size_t>(n));
        m_position += n;
        return n;
    }

    const QByteArray& m_bytes;
    sf_count_t m_position = 0;
};

struct SndfileCloser
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};

} // namespace

// Any encoding libsndfile knows, into 32-bit float samples.
std::optional<DecodedWave> decodeWave(const QByteArray& bytes)
{
    MemoryReader reader(bytes);
    SF_VIRTUAL_IO io = MemoryReader::io();
    SF_INFO info = {};
    const std::unique_ptr<SNDFILE, SndfileCloser> file(
        sf_open_virtual(&io, SFM_READ, &info, &reader));
    if (!file) {
        return std::nullopt;
    }
    const int container = info.format & SF_FORMAT_TYPEMASK;
    constexpr int maxChannels = 8;
    constexpr int maxRate = 768000;
    if ((container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX) || info.channels < 1 ||
        info.channels > maxChannels || info.samplerate < 1 || info.samplerate > maxRate ||
        info.frames < 1) {
        return std::nullopt;
    }
    const qsizetype frameBytes = qsizetype(sizeof(float)) * info.channels;
    if (info.frames > std::numeric_limits<qsizetype>::max() / 2 / frameBytes) {
        return std::nullopt;
    }

    Samples samples;
    samples.data.resize(info.frames * frameBytes);
    const sf_count_t frames =
        sf_readf_float(file.get(), reinterpret_cast<float*>(samples.data.data()), info.frames);
    if (frames < 1) {
        return std::nullopt;
    }
    samples.data.truncate(frames * frameBytes);
    samples.format.setSampleFormat(QAudioFormat::Float);
    samples.format.setSampleRate(info.samplerate);
    samples.format.setChannelCount(info.channels);
    samples.format.setChannelConfig(
        QAudioFormat::defaultChannelConfigForChannelCount(info.channels));
    return samples;
}

namespace {

std::optional<Samples> readWave(const QString& path)
{
    // Only regular files: reading a pipe or device could block for ever.
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return decodeWave(file.readAll());
}

// Hands the samples to the output as it asks for them; when looping, starts
// over at the end for ever.
class SampleSource : public QIODevice
{
public:
    SampleSource(QByteArray data, bool loop) : m_data(std::move(data)), m_loop(loop)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return (m_loop ? m_data.size() : m_data.size() - m_position) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 copied = 0;
        while (copied < maxSize && !m_data.isEmpty()) {
            if (m_position == m_data.size()) {
                if (!m_loop) {
                    break;
                }
                m_position = 0;
            }
            const qint64 n = std::min<qint64>(maxSize - copied, m_data.size() - m_position);
            std::memcpy(data + copied, m_data.constData() + m_position, size_t(n));
            copied += n;
            m_position += n;
        }
        return copied;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qsizetype m_position = 0;
    bool m_loop = false;
};

} // namespace

// Owns the audio output; lives in the sound thread, so the output is fed from
// that thread's event loop whatever the caller's thread is doing.
//
// Creating and releasing a QAudioSink may let Qt handle pending events, so a
// request can arrive while the last one is still being carried out. Requests
// therefore go through a mailbox that only the newest one stays in (a new cue
// cuts off the one before anyway), and are carried out one after the other.
class SoundOutput : public QObject
{
public:
    SoundOutput()
    {
        m_release.setSingleShot(true);
        connect(&m_release, &QTimer::timeout, this, &SoundOutput::releaseWhenDone);
    }

    // From any thread: play these samples (nothing: fall silent).
    void request(std::optional<Samples> samples, bool loop)
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_pending = Request{std::move(samples), loop};
        }
        QMetaObject::invokeMethod(this, &SoundOutput::carryOut, Qt::QueuedConnection);
    }

    // From the owner's thread: fall silent and end the sound thread.
    void requestShutdown()
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_pending.reset();
            m_shutdown = true;
        }
        QMetaObject::invokeMethod(this, &SoundOutput::carryOut, Qt::QueuedConnection);
    }

private:
    struct Request
    {
        std::optional<Samples> samples;
        bool loop = false;
    };

    void carryOut()
    {
        if (m_busy) {
            return; // the loop below picks the request up
        }
        m_busy = true;
        for (;;) {
            std::optional<Request> next;
            bool shutdown = false;
            {
                const QMutexLocker lock(&m_mutex);
                next.swap(m_pending);
                shutdown = m_shutdown;
            }
            if (shutdown) {
                stop();
                thread()->quit();
                break;
            }
            if (!next) {
                break;
            }
            stop();
            if (next->samples) {
                start(*next->samples, next->loop);
            }
        }
        m_busy = false;
    }

    void start(const Samples& samples, bool loop)
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            return;
        }
        m_source = std::make_unique<SampleSource>(samples.data, loop);
        m_sink = std::make_unique<QAudioSink>(device, samples.format);
        m_sink->start(m_source.get());
        if (m_sink->state() == QAudio::StoppedState) {
            stop();
            return;
        }
        // The output reports idle once it has taken the last samples, while
        // they are still to be heard; stopping it then would cut off the end.
        // So it is left to drain and only let go well after the sound is over.
        if (!loop) {
            const qint64 durationMs = samples.format.durationForBytes(samples.data.size()) / 1000;
            m_release.start(int(std::min<qint64>(durationMs, maxDelayMs)) + releaseGraceMs);
        }
    }

    // Cuts off whatever is sounding; the sink goes before the source it reads.
    void stop()
    {
        m_release.stop();
        std::unique_ptr<QAudioSink> sink = std::move(m_sink);
        std::unique_ptr<SampleSource> source = std::move(m_source);
        sink.reset();
    }

    void releaseWhenDone()
    {
        if (m_busy || (m_sink && m_sink->state() == QAudio::ActiveState)) {
            m_release.start(releaseGraceMs);
            return;
        }
        stop();
    }

    static constexpr int releaseGraceMs = 1000;
    static constexpr qint64 maxDelayMs = 24 * 3600 * 1000;

    QMutex m_mutex;
    std::optional<Request> m_pending; // guarded by m_mutex
    bool m_shutdown = false;          // guarded by m_mutex
    bool m_busy = false;
    QTimer m_release{this};
    std::unique_ptr<SampleSource> m_source;
    std::unique_ptr<QAudioSink> m_sink;
};

TXRVSound::TXRVSound(QObject* parent) : QObject(parent), m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("TXRVSound"));
    m_output = new SoundOutput;
    m_output->moveToThread(m_thread.get());
    m_thread->start();
}

TXRVSound::~TXRVSound()
{
    // The output falls silent and ends its thread itself; once the thread is
    // over nothing can reach the output any more and it may go from here.
    m_output->requestShutdown();
    m_thread->wait();
    delete m_output;
}

void TXRVSound::play()
{
    // Read and decoded here, so the file counts as it is at this moment.
    m_output->request(readWave(m_soundFile), m_loopSound);
    Q_EMIT played();
}

bool TXRVSound::outputAvailable()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}
