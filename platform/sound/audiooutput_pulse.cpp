// SPDX-License-Identifier: GPL-2.0-or-later
// The sound output on a PulseAudio server, or PipeWire's pulse server:
// pulselibrary loads the client library, pulseconnection connects to the
// server, pulseoutputcheck asks it for a sound output and pulsestream plays
// each voice's sound.
#include "platform/sound/audiooutput.h"

#include "platform/sound/pulseconnection.h"
#include "platform/sound/pulsestream.h"

namespace AudioOutput {

void prepare()
{
    PulseConnection::instance().prepare();
}

bool systemAvailable()
{
    return PulseConnection::instance().answer();
}

} // namespace AudioOutput

AudioVoice::AudioVoice() : m_state(std::make_unique<State>())
{
    AudioOutput::prepare();
}

AudioVoice::~AudioVoice()
{
    PulseConnection::instance().remove(*m_state);
}

bool AudioVoice::play(const QString&, const QByteArray& waveFile)
{
    std::optional<WaveSamples> sound = WaveDecoder::decode(waveFile);
    const bool playable = sound.has_value();
    PulseConnection::instance().play(*m_state, std::move(sound));
    return playable;
}
