// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/sound/audiooutput.h"
#include "platform/sound/wavedecoder.h"

#include <optional>

struct pa_context;
struct pa_operation;
struct pa_stream;

struct AudioVoice::State
{
    pa_stream* stream = nullptr;
    std::optional<WaveSamples> sound; // playing, or waiting for the server
    bool waiting = false;             // to start as soon as the server is ready
    bool registered = false;
    qsizetype written = 0;
    pa_operation* drain = nullptr;
};

// A voice's stream on the server, from its start until the server has played
// it all or the voice cuts it off. Runs under the main loop's lock.
namespace PulseStream {

// Opens a stream for the voice's sound and writes the sound as the server takes it.
void start(pa_context* context, AudioVoice::State& voice);

// Silences the voice at once and lets its stream go.
void cutOff(AudioVoice::State& voice);

} // namespace PulseStream
