// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QCursor>

class QByteArray;

// The screen's table of numbered cursors, as the controls ask for them.
namespace CursorTable {

void set(int number, const QCursor& cursor);
bool contains(int number);
// The cursor of that number; the standard arrow when none was entered.
QCursor get(int number);

// A Windows cursor file (.cur) held in memory: its first black-and-white
// picture with its hot spot. Returns the arrow when the data is no cursor.
QCursor fromCurData(const QByteArray& data);

} // namespace CursorTable
