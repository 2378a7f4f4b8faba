// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>

// A colour as the layout stores it: 24 bits with red in the low byte.
inline QColor storedColor(quint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
