// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/wavesound.h"

#include "platform/sound/audiooutput.h"
#include "platform/system/logcategories.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray readFile(const QString& path)
{
    // Only regular files: reading a pipe or device could block for ever.
    if (!QFileInfo(path).isFile()) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

} // namespace

TXRVSound::TXRVSound(QObject* parent) : QObject(parent), m_voice(std::make_unique<AudioVoice>()) {}

TXRVSound::~TXRVSound() = default;

void TXRVSound::play()
{
    // Read here, so the file counts as it is at this moment.
    if (!m_voice->play(m_soundFile, readFile(m_soundFile))) {
        qCInfo(lcSound, "cannot play %s: no wave file that can be read",
               qUtf8Printable(m_soundFile));
    }
    Q_EMIT played();
}
