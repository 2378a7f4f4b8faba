// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QKeyEvent>

// Strg+Umschalt+O opens the grown-ups' page: two modifiers a small child does
// not hold together by chance. Not with Alt: Ctrl+Alt is AltGr on a German
// keyboard under Windows. Not U, E or F: IBus takes Ctrl+Shift+U and E, fcitx
// Ctrl+Shift+F.
inline bool istEinstellungstaste(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers halten = Qt::ControlModifier | Qt::ShiftModifier;
    return event->key() == Qt::Key_O && !event->isAutoRepeat() &&
           (event->modifiers() & ~Qt::KeypadModifier) == halten;
}
