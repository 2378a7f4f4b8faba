// SPDX-License-Identifier: GPL-2.0-or-later
// The sound output on Windows: the system's wave player, which plays one sound
// at a time and cuts off the one before. It plays the file itself.
#include "platform/sound/audiooutput.h"

#include "platform/sound/wavedecoder.h"

#include <QDir>

#include <windows.h>

#include <mmsystem.h>

struct AudioVoice::State
{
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

bool AudioVoice::play(const QString& path, const QByteArray& waveFile)
{
    // Asynchronous, the player's answer only says that it took the name; the
    // file is judged by our own wave reader, as on Linux. What cannot be
    // played stops the sound before, as a new sound would.
    if (!WaveDecoder::decode(waveFile)) {
        PlaySoundW(nullptr, nullptr, 0);
        return false;
    }
    const QString file = QDir::toNativeSeparators(path);
    PlaySoundW(reinterpret_cast<LPCWSTR>(file.utf16()), nullptr,
               SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    return true;
}
