// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class AudioVoice;

// Plays wave files, one at a time, without waiting for them. Each play reads
// the file anew, so a file replaced on disk is heard as it is now. A file that
// cannot be played (missing, not a wave file, no sound output) gives silence
// and no report. The sound keeps on while the caller's thread is blocked.
class TXRVSound : public QObject
{
    Q_OBJECT

public:
    explicit TXRVSound(QObject* parent = nullptr);
    ~TXRVSound() override;

    const QString& soundFile() const { return m_soundFile; }
    void setSoundFile(const QString& soundFile) { m_soundFile = soundFile; }

    // Starts the sound file and returns at once, cutting off the sound still
    // playing; emits played() afterwards, whether or not anything is heard.
    void play();

Q_SIGNALS:
    void played();

private:
    QString m_soundFile;
    std::unique_ptr<AudioVoice> m_voice;
};
