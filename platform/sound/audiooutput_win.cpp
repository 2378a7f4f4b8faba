// SPDX-License-Identifier: GPL-2.0-or-later
// The sound output on Windows. Cues go to the system's own wave player, handed
// the cue file after our wave reader has checked it; it plays one sound at a
// time and cuts off the one before. A voice of its own opens a wave-out device
// handle of its own, which PlaySound leaves alone.
#include "platform/sound/audiooutput.h"

#include "platform/sound/wavedecoder.h"

#include <QDir>

#include <utility>

#include <windows.h>

#include <mmreg.h>
#include <mmsystem.h>

struct AudioVoice::State
{
    Channel channel = Channel::Cues;
    QByteArray playing; // the system reads it while it sounds

    // Channel::Own: the device is kept open while the format stays the same.
    HWAVEOUT device = nullptr;
    WAVEFORMATEX format{};
    WAVEHDR header{};
    bool prepared = false;
};

namespace {

WAVEFORMATEX formatOf(const WaveSamples& sound)
{
    WAVEFORMATEX format{};
    format.wFormatTag =
        sound.encoding == WaveSamples::Encoding::Float32 ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
    format.nChannels = WORD(sound.channels);
    format.nSamplesPerSec = DWORD(sound.rate);
    format.wBitsPerSample = WORD(sound.bytesPerSample() * 8);
    format.nBlockAlign = WORD(sound.frameBytes());
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    format.cbSize = 0;
    return format;
}

bool sameFormat(const WAVEFORMATEX& a, const WAVEFORMATEX& b)
{
    return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels &&
           a.nSamplesPerSec == b.nSamplesPerSec && a.wBitsPerSample == b.wBitsPerSample;
}

QByteArray waveFileOf(const WaveSamples& sound)
{
    if (sound.channels <= 0 || sound.frames() <= 0) {
        return {};
    }
    const WAVEFORMATEX format = formatOf(sound);
    const auto little = [](QByteArray& out, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.append(char((value >> (8 * i)) & 0xff));
        }
    };
    QByteArray file("RIFF");
    little(file, quint32(36 + sound.data.size()), 4);
    file.append("WAVEfmt ");
    little(file, 16, 4);
    little(file, format.wFormatTag, 2);
    little(file, format.nChannels, 2);
    little(file, format.nSamplesPerSec, 4);
    little(file, format.nAvgBytesPerSec, 4);
    little(file, format.nBlockAlign, 2);
    little(file, format.wBitsPerSample, 2);
    file.append("data");
    little(file, quint32(sound.data.size()), 4);
    return file + sound.data;
}

// Stops the device and gives the buffer back, so it may be refilled or freed.
void stop(AudioVoice::State& state)
{
    if (!state.device) {
        return;
    }
    waveOutReset(state.device);
    if (state.prepared) {
        waveOutUnprepareHeader(state.device, &state.header, sizeof state.header);
        state.prepared = false;
    }
}

void close(AudioVoice::State& state)
{
    stop(state);
    if (state.device) {
        waveOutClose(state.device);
        state.device = nullptr;
    }
}

void playOwn(AudioVoice::State& state, WaveSamples sound)
{
    stop(state);
    if (sound.channels <= 0 || sound.frames() <= 0) {
        return;
    }
    const WAVEFORMATEX format = formatOf(sound);
    if (state.device && !sameFormat(format, state.format)) {
        close(state);
    }
    if (!state.device) {
        state.format = format;
        if (waveOutOpen(&state.device, WAVE_MAPPER, &state.format, 0, 0, CALLBACK_NULL) !=
            MMSYSERR_NOERROR) {
            state.device = nullptr;
            return; // no free output: silence, as for a cue
        }
    }
    state.playing = std::move(sound.data);
    state.header = WAVEHDR{};
    state.header.lpData = state.playing.data();
    state.header.dwBufferLength = DWORD(state.playing.size());
    if (waveOutPrepareHeader(state.device, &state.header, sizeof state.header) !=
        MMSYSERR_NOERROR) {
        return;
    }
    state.prepared = true;
    waveOutWrite(state.device, &state.header, sizeof state.header);
}

} // namespace

namespace AudioOutput {

void prepare() {}

bool systemAvailable()
{
    return waveOutGetNumDevs() > 0;
}

} // namespace AudioOutput

AudioVoice::AudioVoice(Channel channel) : m_state(std::make_unique<State>())
{
    m_state->channel = channel;
}

AudioVoice::~AudioVoice()
{
    if (m_state->channel == Channel::Own) {
        close(*m_state);
    } else {
        PlaySoundW(nullptr, nullptr, 0);
    }
}

bool AudioVoice::play(const QString& path, const QByteArray& waveFile)
{
    if (m_state->channel == Channel::Own) {
        std::optional<WaveSamples> sound = WaveDecoder::decode(waveFile);
        playOwn(*m_state, sound ? std::move(*sound) : WaveSamples{});
        return sound.has_value();
    }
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

void AudioVoice::play(WaveSamples sound)
{
    if (m_state->channel == Channel::Own) {
        playOwn(*m_state, std::move(sound));
    } else {
        // The system's player takes whole files only, and reads this one while it
        // sounds: the one before is kept until the new one has replaced it.
        const QByteArray previous = std::exchange(m_state->playing, waveFileOf(sound));
        PlaySoundW(reinterpret_cast<LPCWSTR>(m_state->playing.constData()), nullptr,
                   SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
    }
}
