// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QAudioFormat>
#include <QByteArray>

#include <optional>

// A wave file decoded into the samples handed to the audio output.
struct DecodedWave
{
    QAudioFormat format;
    QByteArray data;
};

// Decodes a whole wave file held in memory; nothing when it is no wave file or
// cannot be decoded. The bytes come from a file anyone may have replaced.
std::optional<DecodedWave> decodeWave(const QByteArray& bytes);
