// SPDX-License-Identifier: GPL-2.0-or-later
// The sound output on Windows: the system's own wave player, which already
// plays one sound at a time and cuts off the one before.
#include "platform/sound/audiooutput.h"

#include <utility>

#include <windows.h>

#include <mmsystem.h>

struct AudioVoice::State
{
    QByteArray playing; // the system reads it while it sounds
};

namespace AudioOutput {

void prepare() {}

bool systemAvailable()
{
    return waveOutGetNumDevs() > 0;
}

} // namespace AudioOutput

AudioVoice::AudioVoice() : m_state(std::make_unique<State>()) {}

AudioVoice::~AudioVoice()
{
    PlaySoundW(nullptr, nullptr, 0);
}

bool AudioVoice::play(const QByteArray& waveFile)
{
    // The sound before is still read until the new one has replaced it.
    const QByteArray previous = std::exchange(m_state->playing, waveFile);
    if (m_state->playing.isEmpty()) {
        PlaySoundW(nullptr, nullptr, 0);
        return false;
    }
    const DWORD flags = SND_MEMORY | SND_ASYNC | SND_NODEFAULT;
    return PlaySoundW(reinterpret_cast<LPCWSTR>(m_state->playing.constData()), nullptr, flags);
}
