// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/pulseconnection.h"

#include "platform/sound/pulselibrary.h"
#include "platform/sound/pulsestream.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// How long the start-up waits at most for the server to answer.
constexpr std::chrono::seconds answerWait{5};

const PulseLibrary& pulse()
{
    return PulseLibrary::instance();
}

} // namespace

// Holds the main loop's lock for a scope. It needs a non-null m_loop, so it is made only once the
// loader has a running loop. The callbacks run with the lock already held and do not use it.
class PulseConnection::Locked
{
public:
    explicit Locked(PulseConnection& c) : m_c(c) { pulse().pa_threaded_mainloop_lock(m_c.m_loop); }
    ~Locked() { pulse().pa_threaded_mainloop_unlock(m_c.m_loop); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    PulseConnection& m_c;
};

PulseConnection& PulseConnection::instance()
{
    static PulseConnection connection;
    return connection;
}

PulseConnection::~PulseConnection()
{
    // The loader works on this object and sets m_loop, so it must be through before anything is
    // torn down; after the join m_loop can be read without m_mutex.
    if (m_loader.joinable()) {
        m_loader.join();
    }
    if (!m_loop) {
        return;
    }
    {
        const Locked lock(*this);
        if (m_context) {
            // Without the callback, the disconnect below cannot call contextChanged on an object
            // that is being destroyed.
            pulse().pa_context_set_state_callback(m_context, nullptr, nullptr);
            pulse().pa_context_disconnect(m_context);
            pulse().pa_context_unref(m_context);
            m_context = nullptr;
        }
    }
    // Stopping waits for the loop's thread, which needs the lock to finish, so the lock must be
    // released before this or both would hang.
    pulse().pa_threaded_mainloop_stop(m_loop);
    pulse().pa_threaded_mainloop_free(m_loop);
}

void PulseConnection::prepare()
{
    const std::lock_guard guard(m_mutex);
    // The thread stays joinable from its start until the destructor joins it, so later calls
    // return here even when loading has failed.
    if (m_loader.joinable() || m_loaded) {
        return;
    }
    const QString name = QCoreApplication::applicationName();
    // Set before the thread starts, so the loader can read it without a lock.
    m_name = name.isEmpty() ? std::string("Qt") : name.toStdString();
    m_loader = std::thread([this] { load(); });
}

bool PulseConnection::answer()
{
    prepare();
    return m_check.answer(answerWait);
}

void PulseConnection::play(AudioVoice::State& voice, std::optional<WaveSamples> sound)
{
    // Blocks until the loader is through; without a main loop the sound is dropped.
    if (!waitLoaded()) {
        return;
    }
    const Locked lock(*this);
    if (!voice.registered) {
        m_voices.push_back(&voice);
        voice.registered = true;
    }
    // The old playback is cut off before its samples are replaced and the position goes back to 0.
    // A call without a sound ends after this and so only silences the voice.
    PulseStream::cutOff(voice);
    voice.sound = std::move(sound);
    voice.written = 0;
    if (!voice.sound) {
        return;
    }
    // Marks the voice for contextChanged, which starts the waiting voices when the context becomes
    // ready.
    voice.waiting = true;
    if (m_context && pulse().pa_context_get_state(m_context) == PA_CONTEXT_READY) {
        PulseStream::start(m_context, voice);
    } else {
        connect(); // the voice starts once the server is ready
    }
}

void PulseConnection::remove(AudioVoice::State& voice)
{
    // A voice is registered only after a main loop was found, so this also keeps the lock below
    // from being taken on a null loop.
    if (!voice.registered) {
        return;
    }
    const Locked lock(*this);
    PulseStream::cutOff(voice);
    voice.sound.reset();
    std::erase(m_voices, &voice);
    voice.registered = false;
}

// In the loader thread.
void PulseConnection::load()
{
    pa_threaded_mainloop* loop = nullptr;
    PulseLibrary& library = PulseLibrary::instance();
    if (library.load()) {
        loop = library.pa_threaded_mainloop_new();
        if (loop && library.pa_threaded_mainloop_start(loop) < 0) {
            library.pa_threaded_mainloop_free(loop);
            loop = nullptr;
        }
    }
    {
        const std::lock_guard guard(m_mutex);
        m_loop = loop;
        m_loaded = true;
    }
    // Without a loop no context callback will ever come; answering now spares answer() the full
    // five seconds.
    if (!loop) {
        m_check.answerWith(false);
    }
    m_loadedChanged.notify_all();
    // The waiting threads are already awake, so play() may take the lock first and connect;
    // connect() then finds that context under way and returns.
    if (loop) {
        const Locked lock(*this);
        connect();
    }
}

// Until the loader is through; whether there is a main loop to play on.
bool PulseConnection::waitLoaded()
{
    prepare();
    std::unique_lock guard(m_mutex);
    m_loadedChanged.wait(guard, [this] { return m_loaded; });
    return m_loop != nullptr;
}

// Under the main loop's lock.
void PulseConnection::connect()
{
    if (m_context) {
        const pa_context_state_t state = pulse().pa_context_get_state(m_context);
        // A failed or terminated context cannot be used again. It is replaced below, so a later
        // play() tries the server anew.
        if (state != PA_CONTEXT_FAILED && state != PA_CONTEXT_TERMINATED) {
            return; // ready or on its way
        }
        pulse().pa_context_set_state_callback(m_context, nullptr, nullptr);
        pulse().pa_context_unref(m_context);
        m_context = nullptr;
    }
    pa_proplist* properties = pulse().pa_proplist_new();
    pulse().pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, m_name.c_str());
    m_context = pulse().pa_context_new_with_proplist(pulse().pa_threaded_mainloop_get_api(m_loop),
                                                     m_name.c_str(), properties);
    pulse().pa_proplist_free(properties);
    if (!m_context) {
        m_check.answerWith(false);
        return;
    }
    pulse().pa_context_set_state_callback(m_context, &PulseConnection::contextChanged, this);
    // Without a running server there is no sound output: starting one of
    // our own would only hold up the start and leave a daemon behind.
    if (pulse().pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        m_check.answerWith(false);
    }
}

// Runs with the main loop's lock held, so m_voices and the voices can be used directly.
void PulseConnection::contextChanged(pa_context* context, void* self)
{
    auto& c = *static_cast<PulseConnection*>(self);
    switch (pulse().pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        c.m_check.countSinks(context);
        for (AudioVoice::State* voice : c.m_voices) {
            if (voice->waiting) {
                PulseStream::start(context, *voice);
            }
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // Changes the answer only if none was given yet; a connection lost later leaves it as it
        // was.
        c.m_check.answerWith(false);
        break;
    default:
        break;
    }
}
