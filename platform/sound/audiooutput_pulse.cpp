// SPDX-License-Identifier: GPL-2.0-or-later
// The sound output on a PulseAudio server, or PipeWire's pulse server. libpulse
// is loaded at run time by a thread of its own, so that neither the start of
// the program nor its window waits for the audio libraries; a machine without
// it simply has no sound output.
#include "platform/sound/audiooutput.h"
#include "platform/sound/wavedecoder.h"

// Declarations only: the library itself is loaded with dlopen.
#include <pulse/pulseaudio.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>

struct AudioVoice::State
{
    pa_stream* stream = nullptr;
    std::optional<WaveSamples> sound; // playing, or waiting for the server
    bool loop = false;
    bool waiting = false; // to start as soon as the server is ready
    bool registered = false;
    qsizetype written = 0;
    pa_operation* drain = nullptr;
};

namespace {

// The functions of libpulse that are used, looked up once it is loaded.
#define ZWIRBEL_PULSE_FUNCTIONS(X)                                                                 \
    X(pa_threaded_mainloop_new)                                                                    \
    X(pa_threaded_mainloop_free)                                                                   \
    X(pa_threaded_mainloop_start)                                                                  \
    X(pa_threaded_mainloop_stop)                                                                   \
    X(pa_threaded_mainloop_lock)                                                                   \
    X(pa_threaded_mainloop_unlock)                                                                 \
    X(pa_threaded_mainloop_get_api)                                                                \
    X(pa_proplist_new)                                                                             \
    X(pa_proplist_sets)                                                                            \
    X(pa_proplist_free)                                                                            \
    X(pa_context_new_with_proplist)                                                                \
    X(pa_context_set_state_callback)                                                               \
    X(pa_context_connect)                                                                          \
    X(pa_context_get_state)                                                                        \
    X(pa_context_disconnect)                                                                       \
    X(pa_context_unref)                                                                            \
    X(pa_context_get_sink_info_list)                                                               \
    X(pa_operation_unref)                                                                          \
    X(pa_operation_cancel)                                                                         \
    X(pa_stream_new_with_proplist)                                                                 \
    X(pa_stream_set_state_callback)                                                                \
    X(pa_stream_set_write_callback)                                                                \
    X(pa_stream_connect_playback)                                                                  \
    X(pa_stream_get_state)                                                                         \
    X(pa_stream_writable_size)                                                                     \
    X(pa_stream_write)                                                                             \
    X(pa_stream_drain)                                                                             \
    X(pa_stream_disconnect)                                                                        \
    X(pa_stream_unref)                                                                             \
    X(pa_sample_spec_valid)                                                                        \
    X(pa_channel_map_init_extend)                                                                  \
    X(pa_bytes_per_second)

struct Pulse
{
#define ZWIRBEL_PULSE_MEMBER(name) decltype(&::name) name = nullptr;
    ZWIRBEL_PULSE_FUNCTIONS(ZWIRBEL_PULSE_MEMBER)
#undef ZWIRBEL_PULSE_MEMBER

    // The library stays loaded for the rest of the process.
    bool load()
    {
        void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            return false;
        }
        bool complete = true;
#define ZWIRBEL_PULSE_RESOLVE(name)                                                                \
    name = reinterpret_cast<decltype(name)>(dlsym(library, #name));                                \
    complete = complete && name;
        ZWIRBEL_PULSE_FUNCTIONS(ZWIRBEL_PULSE_RESOLVE)
#undef ZWIRBEL_PULSE_RESOLVE
        return complete;
    }
};

pa_sample_format_t sampleFormat(WaveSamples::Encoding encoding)
{
    switch (encoding) {
    case WaveSamples::Encoding::Signed16:
        return PA_SAMPLE_S16LE;
    case WaveSamples::Encoding::Signed24:
        return PA_SAMPLE_S24LE;
    case WaveSamples::Encoding::Signed32:
        return PA_SAMPLE_S32LE;
    case WaveSamples::Encoding::Float32:
        return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

// How long the start-up waits at most for the server to answer.
constexpr std::chrono::seconds answerWait{5};
constexpr quint32 asDefault = quint32(-1);

class Connection
{
public:
    static Connection& instance()
    {
        static Connection connection;
        return connection;
    }

    ~Connection()
    {
        if (m_loader.joinable()) {
            m_loader.join();
        }
        if (!m_loop) {
            return;
        }
        {
            const Locked lock(*this);
            if (m_context) {
                m_pulse.pa_context_set_state_callback(m_context, nullptr, nullptr);
                m_pulse.pa_context_disconnect(m_context);
                m_pulse.pa_context_unref(m_context);
                m_context = nullptr;
            }
        }
        m_pulse.pa_threaded_mainloop_stop(m_loop);
        m_pulse.pa_threaded_mainloop_free(m_loop);
    }

    void prepare()
    {
        const std::lock_guard guard(m_mutex);
        if (m_loader.joinable() || m_loaded) {
            return;
        }
        const QString name = QCoreApplication::applicationName();
        m_name = name.isEmpty() ? std::string("Qt") : name.toStdString();
        m_loader = std::thread([this] { load(); });
    }

    bool answer()
    {
        prepare();
        std::unique_lock guard(m_mutex);
        m_changed.wait_for(guard, answerWait, [this] { return m_answer.has_value(); });
        return m_answer.value_or(false);
    }

    void play(AudioVoice::State& voice, std::optional<WaveSamples> sound, bool loop)
    {
        if (!waitLoaded()) {
            return;
        }
        const Locked lock(*this);
        if (!voice.registered) {
            m_voices.push_back(&voice);
            voice.registered = true;
        }
        cutOff(voice);
        voice.sound = std::move(sound);
        voice.loop = loop;
        voice.written = 0;
        if (!voice.sound) {
            return;
        }
        voice.waiting = true;
        if (m_context && m_pulse.pa_context_get_state(m_context) == PA_CONTEXT_READY) {
            start(voice);
        } else {
            connect(); // the voice starts once the server is ready
        }
    }

    void remove(AudioVoice::State& voice)
    {
        if (!voice.registered) {
            return;
        }
        const Locked lock(*this);
        cutOff(voice);
        voice.sound.reset();
        std::erase(m_voices, &voice);
        voice.registered = false;
    }

private:
    Connection() = default;

    class Locked
    {
    public:
        explicit Locked(Connection& c) : m_c(c)
        {
            m_c.m_pulse.pa_threaded_mainloop_lock(m_c.m_loop);
        }
        ~Locked() { m_c.m_pulse.pa_threaded_mainloop_unlock(m_c.m_loop); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        Connection& m_c;
    };

    // In the loader thread.
    void load()
    {
        pa_threaded_mainloop* loop = nullptr;
        if (m_pulse.load()) {
            loop = m_pulse.pa_threaded_mainloop_new();
            if (loop && m_pulse.pa_threaded_mainloop_start(loop) < 0) {
                m_pulse.pa_threaded_mainloop_free(loop);
                loop = nullptr;
            }
        }
        {
            const std::lock_guard guard(m_mutex);
            m_loop = loop;
            m_loaded = true;
            if (!loop) {
                m_answer = false;
            }
        }
        m_changed.notify_all();
        if (loop) {
            const Locked lock(*this);
            connect();
        }
    }

    // Until the loader is through; whether there is a main loop to play on.
    bool waitLoaded()
    {
        prepare();
        std::unique_lock guard(m_mutex);
        m_changed.wait(guard, [this] { return m_loaded; });
        return m_loop != nullptr;
    }

    // The rest runs under the main loop's lock.

    void answerWith(bool available)
    {
        {
            const std::lock_guard guard(m_mutex);
            if (m_answer) {
                return;
            }
            m_answer = available;
        }
        m_changed.notify_all();
    }

    pa_mainloop_api* api() { return m_pulse.pa_threaded_mainloop_get_api(m_loop); }

    void connect()
    {
        if (m_context) {
            const pa_context_state_t state = m_pulse.pa_context_get_state(m_context);
            if (state != PA_CONTEXT_FAILED && state != PA_CONTEXT_TERMINATED) {
                return; // ready or on its way
            }
            m_pulse.pa_context_set_state_callback(m_context, nullptr, nullptr);
            m_pulse.pa_context_unref(m_context);
            m_context = nullptr;
        }
        pa_proplist* properties = m_pulse.pa_proplist_new();
        m_pulse.pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, m_name.c_str());
        m_context = m_pulse.pa_context_new_with_proplist(api(), m_name.c_str(), properties);
        m_pulse.pa_proplist_free(properties);
        if (!m_context) {
            answerWith(false);
            return;
        }
        m_pulse.pa_context_set_state_callback(m_context, &Connection::contextChanged, this);
        // Without a running server there is no sound output: starting one of
        // our own would only hold up the start and leave a daemon behind.
        if (m_pulse.pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            answerWith(false);
        }
    }

    static void contextChanged(pa_context* context, void* self)
    {
        auto& c = *static_cast<Connection*>(self);
        switch (c.m_pulse.pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            c.m_sinks = 0;
            if (pa_operation* listing = c.m_pulse.pa_context_get_sink_info_list(
                    context, &Connection::sinkListed, self)) {
                c.m_pulse.pa_operation_unref(listing);
            } else {
                c.answerWith(false);
            }
            for (AudioVoice::State* voice : c.m_voices) {
                if (voice->waiting) {
                    c.start(*voice);
                }
            }
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            c.answerWith(false);
            break;
        default:
            break;
        }
    }

    static void sinkListed(pa_context*, const pa_sink_info*, int last, void* self)
    {
        auto& c = *static_cast<Connection*>(self);
        if (last == 0) {
            ++c.m_sinks;
        } else {
            c.answerWith(last > 0 && c.m_sinks > 0);
        }
    }

    void start(AudioVoice::State& voice)
    {
        voice.waiting = false;
        const WaveSamples& sound = *voice.sound;
        const pa_sample_spec spec{sampleFormat(sound.encoding), quint32(sound.rate),
                                  quint8(sound.channels)};
        if (!m_pulse.pa_sample_spec_valid(&spec)) {
            voice.sound.reset();
            return;
        }
        pa_channel_map map;
        m_pulse.pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_WAVEEX);
        pa_proplist* properties = m_pulse.pa_proplist_new();
        m_pulse.pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
        voice.stream =
            m_pulse.pa_stream_new_with_proplist(m_context, "sound", &spec, &map, properties);
        m_pulse.pa_proplist_free(properties);
        if (!voice.stream) {
            voice.sound.reset();
            return;
        }
        // A short sound asks for a buffer that holds all of it and is written
        // in one piece as soon as the stream is there, so the server has the
        // whole of it before it starts: started with a little queued and fed on
        // demand, it breaks up on PipeWire. Longer sounds and loops get the
        // server's own buffer, which it also fills before it starts. (Starting
        // corked and uncorking once filled makes PipeWire drop pieces.)
        const auto frame = quint32(sound.frameBytes());
        const auto shortSound = quint32(m_pulse.pa_bytes_per_second(&spec) / 2);
        const auto size = quint32(std::min<qsizetype>(sound.data.size(), shortSound + 1));
        pa_buffer_attr buffer{};
        buffer.maxlength = asDefault;
        buffer.tlength =
            !voice.loop && size <= shortSound ? (size + frame - 1) / frame * frame : asDefault;
        buffer.prebuf = asDefault;
        buffer.minreq = asDefault;
        buffer.fragsize = asDefault;
        m_pulse.pa_stream_set_state_callback(voice.stream, &Connection::streamChanged, &voice);
        m_pulse.pa_stream_set_write_callback(voice.stream, &Connection::streamWants, &voice);
        if (m_pulse.pa_stream_connect_playback(voice.stream, nullptr, &buffer, PA_STREAM_NOFLAGS,
                                               nullptr, nullptr) < 0) {
            cutOff(voice);
            voice.sound.reset();
        }
    }

    static void streamChanged(pa_stream* stream, void* state)
    {
        auto& voice = *static_cast<AudioVoice::State*>(state);
        Connection& c = instance();
        switch (c.m_pulse.pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            c.feed(voice);
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            c.cutOff(voice);
            voice.sound.reset();
            break;
        default:
            break;
        }
    }

    static void streamWants(pa_stream*, size_t, void* state)
    {
        instance().feed(*static_cast<AudioVoice::State*>(state));
    }

    // Writes as much as the server takes, from memory, so it never runs dry.
    void feed(AudioVoice::State& voice)
    {
        if (!voice.stream || !voice.sound ||
            m_pulse.pa_stream_get_state(voice.stream) != PA_STREAM_READY) {
            return;
        }
        const QByteArray& data = voice.sound->data;
        const auto frame = size_t(voice.sound->frameBytes());
        size_t room = m_pulse.pa_stream_writable_size(voice.stream);
        if (room == size_t(-1)) {
            return;
        }
        room -= room % frame;
        while (room > 0 && (voice.loop || voice.written < data.size())) {
            if (voice.written == data.size()) {
                voice.written = 0;
            }
            const size_t n = std::min(room, size_t(data.size() - voice.written));
            if (m_pulse.pa_stream_write(voice.stream, data.constData() + voice.written, n, nullptr,
                                        0, PA_SEEK_RELATIVE) < 0) {
                return;
            }
            voice.written += qsizetype(n);
            room -= n;
        }
        if (!voice.loop && voice.written == data.size() && !voice.drain) {
            // Draining also starts a sound shorter than the server's least buffer.
            voice.drain = m_pulse.pa_stream_drain(voice.stream, &Connection::drained, &voice);
        }
    }

    // Let go like the server's own player does, once the server has played
    // everything: a stream kept on after that only holds the sink awake.
    static void drained(pa_stream*, int success, void* state)
    {
        auto& voice = *static_cast<AudioVoice::State*>(state);
        Connection& c = instance();
        c.m_pulse.pa_operation_unref(voice.drain);
        voice.drain = nullptr;
        if (success) {
            c.cutOff(voice);
            voice.sound.reset();
        }
    }

    // Silences the voice at once and lets its stream go.
    void cutOff(AudioVoice::State& voice)
    {
        voice.waiting = false;
        if (voice.drain) {
            m_pulse.pa_operation_cancel(voice.drain);
            m_pulse.pa_operation_unref(voice.drain);
            voice.drain = nullptr;
        }
        pa_stream* stream = std::exchange(voice.stream, nullptr);
        if (!stream) {
            return;
        }
        m_pulse.pa_stream_set_write_callback(stream, nullptr, nullptr);
        if (m_pulse.pa_stream_get_state(stream) == PA_STREAM_CREATING) {
            // The server cannot be told to drop a stream it has not made yet.
            m_pulse.pa_stream_set_state_callback(stream, &Connection::discardWhenMade, nullptr);
            return;
        }
        m_pulse.pa_stream_set_state_callback(stream, nullptr, nullptr);
        if (m_pulse.pa_stream_get_state(stream) == PA_STREAM_READY) {
            m_pulse.pa_stream_disconnect(stream);
        }
        m_pulse.pa_stream_unref(stream);
    }

    static void discardWhenMade(pa_stream* stream, void*)
    {
        Connection& c = instance();
        switch (c.m_pulse.pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            c.m_pulse.pa_stream_set_state_callback(stream, nullptr, nullptr);
            c.m_pulse.pa_stream_disconnect(stream);
            c.m_pulse.pa_stream_unref(stream);
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            c.m_pulse.pa_stream_set_state_callback(stream, nullptr, nullptr);
            c.m_pulse.pa_stream_unref(stream);
            break;
        default:
            break;
        }
    }

    Pulse m_pulse;
    std::mutex m_mutex; // guards what the loader publishes and the answer
    std::condition_variable m_changed;
    bool m_loaded = false;
    std::optional<bool> m_answer;
    std::string m_name;
    std::thread m_loader;
    pa_threaded_mainloop* m_loop = nullptr; // set once by the loader

    // Under the main loop's lock.
    pa_context* m_context = nullptr;
    int m_sinks = 0;
    std::vector<AudioVoice::State*> m_voices;
};

} // namespace

namespace AudioOutput {

void prepare()
{
    Connection::instance().prepare();
}

bool systemAvailable()
{
    return Connection::instance().answer();
}

} // namespace AudioOutput

AudioVoice::AudioVoice() : m_state(std::make_unique<State>())
{
    AudioOutput::prepare();
}

AudioVoice::~AudioVoice()
{
    Connection::instance().remove(*m_state);
}

bool AudioVoice::play(const QByteArray& waveFile, bool loop)
{
    std::optional<WaveSamples> sound = WaveDecoder::decode(waveFile);
    const bool playable = sound.has_value();
    Connection::instance().play(*m_state, std::move(sound), loop);
    return playable;
}
