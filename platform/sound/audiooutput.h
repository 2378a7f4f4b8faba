// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/seam.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// The system's sound output.
namespace AudioOutput {

// Starts finding the system's sound output in the background, so that the
// caller goes on while the audio libraries load and the sound server answers.
// Never starts a sound server of its own.
void prepare();

// Whether the system has a sound output to play the cues on; waits for the
// answer that prepare() started (a few seconds at most).
bool available();

// The system's answer, whatever a test pretends.
bool systemAvailable();

// Tests pretend a machine with or without sound; std::nullopt asks the system.
inline Seam<std::optional<bool>> availableOverride;
inline void setOverride(std::optional<bool> available)
{
    availableOverride.set(available);
}

} // namespace AudioOutput

// One voice of the sound output: one sound at a time, a new one cutting off
// the one still sounding. The whole of a short sound is handed to the output
// before it starts, so it is heard without a break. Sounds on while the
// caller's thread is blocked.
class AudioVoice
{
public:
    AudioVoice();
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Plays a wave file and returns at once: its bytes as they were just read
    // from the path. Bytes that are no playable wave file, or a system without
    // sound output, give silence; false says the bytes were no wave file this
    // voice can play.
    bool play(const QString& path, const QByteArray& waveFile);

    struct State;

private:
    std::unique_ptr<State> m_state;
};
