// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/console.h"

#include <QString>

#include <cstdio>

namespace Console {

bool write(const QString& text, Stream stream)
{
    // The temporary UTF-8 bytes last until fputs returns; an empty text simply writes nothing.
    std::fputs(qUtf8Printable(text), stream == Stream::Output ? stdout : stderr);
    return true;
}

} // namespace Console
