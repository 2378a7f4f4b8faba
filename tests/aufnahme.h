// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the test's own sound server plays, recorded from its null sink's
// monitor, for the tests that listen to the program (run them through
// tests/with-audio.sh).

#include "platform/sound/audiooutput.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Aufnahme {

constexpr int rate = 44100;
// Quieter than the quietest part of a cue that still counts as sounding.
constexpr float silence = 0.004f;

using Signal = std::vector<float>;

// First and one past the last sample that is not silent; {0, 0} when all is.
inline std::pair<size_t, size_t> soundingSpan(const Signal& s, size_t from = 0)
{
    size_t first = s.size();
    size_t last = 0;
    for (size_t i = from; i < s.size(); ++i) {
        if (std::abs(s[i]) > silence) {
            first = std::min(first, i);
            last = i + 1;
        }
    }
    return first < last ? std::pair{first, last} : std::pair<size_t, size_t>{0, 0};
}

// The sink the server plays to unless told otherwise: the test's "null" one.
inline QByteArray defaultSink()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-default-sink")});
    pactl.waitForFinished(5000);
    return pactl.readAllStandardOutput().trimmed();
}

// Why nothing can be recorded here, with how to mend it; empty when it can.
inline QString warumKeineAufnahme()
{
    QString missing;
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        missing = QStringLiteral("parec is not installed");
    } else if (!AudioOutput::systemAvailable()) {
        missing = QStringLiteral("no sound output");
    } else if (defaultSink() != "null") {
        missing = QStringLiteral("the default output is not the null sink");
    }
    return missing.isEmpty() ? missing
                             : missing + QStringLiteral("; run through tests/with-audio.sh");
}

// Records what the null sink plays, as 16-bit mono, for as long as it lives.
class Recording
{
public:
    explicit Recording(const QString& file) : m_file(file)
    {
        m_parec.setStandardOutputFile(file);
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("-d"), QStringLiteral("null.monitor"),
                       QStringLiteral("--latency-msec=20"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=1")});
    }
    ~Recording() { end(); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Waits until the first 20 ms are recorded, so that nothing played
    // afterwards is missed.
    bool waitUntilRunning()
    {
        const qint64 first = qint64(rate / 50 * sizeof(qint16));
        for (int i = 0; i < 500 && m_parec.state() != QProcess::NotRunning; ++i) {
            if (QFileInfo(m_file).size() >= first) {
                return true;
            }
            QThread::msleep(10);
        }
        return false;
    }

    Signal stop()
    {
        end();
        QFile file(m_file);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QByteArray raw = file.readAll();
        Signal samples(size_t(raw.size()) / sizeof(qint16));
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = float(qFromLittleEndian<qint16>(raw.constData() + 2 * i)) / 32768.0f;
        }
        return samples;
    }

private:
    void end()
    {
        if (m_parec.state() == QProcess::NotRunning) {
            return;
        }
        m_parec.terminate();
        if (!m_parec.waitForFinished(3000)) {
            m_parec.kill();
            m_parec.waitForFinished(3000);
        }
    }

    QString m_file;
    QProcess m_parec;
};

} // namespace Aufnahme
