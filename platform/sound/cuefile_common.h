// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace CueFile {

// Whether a file of `size` bytes beginning with `head` (its first twelve bytes, or all of a
// shorter file) is the beginning of a wave file, cut short: empty, or "RIFF", the size of what
// follows and "WAVE" as far as they go, with fewer bytes than that size says. A file that
// is no wave file at all is none.
inline bool isCutShortWave(const QByteArray& head, qint64 size)
{
    const QByteArray riff = QByteArrayLiteral("RIFF");
    const QByteArray wave = QByteArrayLiteral("WAVE");
    if (!riff.startsWith(head.left(4))) {
        return false;
    }
    if (head.size() > 8 && !wave.startsWith(head.mid(8, 4))) {
        return false;
    }
    if (head.size() < 12) {
        return size == head.size();
    }
    const quint32 rest = qFromLittleEndian<quint32>(head.constData() + 4);
    return size < 8 + qint64(rest);
}

} // namespace CueFile
