// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/sound/audiooutput.h"
#include "platform/sound/pulseoutputcheck.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct WaveSamples;
struct pa_context;
struct pa_threaded_mainloop;

// The one connection of the program to the sound server. A thread of its own
// loads libpulse, starts the main loop and connects, so that neither the
// start of the program nor its window waits for the audio libraries; a
// machine without them simply has no sound output. Never starts a server.
class PulseConnection
{
public:
    static PulseConnection& instance();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Starts loading and connecting in the background, once.
    void prepare();
    // Whether the server has a sound output; waits a few seconds at most.
    bool answer();

    // Cuts off what the voice plays and starts the sound, now or once the server is ready.
    void play(AudioVoice::State& voice, std::optional<WaveSamples> sound);
    // Silences the voice and forgets it.
    void remove(AudioVoice::State& voice);

private:
    PulseConnection() = default;

    class Locked;

    void load();
    bool waitLoaded();
    void connect();
    static void contextChanged(pa_context* context, void* self);

    PulseOutputCheck m_check;
    std::mutex m_mutex; // guards what the loader publishes
    std::condition_variable m_loadedChanged;
    bool m_loaded = false;
    std::string m_name;
    std::thread m_loader;
    pa_threaded_mainloop* m_loop = nullptr; // set once by the loader

    // Under the main loop's lock.
    pa_context* m_context = nullptr;
    std::vector<AudioVoice::State*> m_voices;
};
