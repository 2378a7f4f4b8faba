// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QString;

// The terminal the program was started from, for its help and its words about
// the options. A Windows program with windows gets no console of its own: it
// writes where its output was sent, or else into the console of the program
// that started it.
namespace Console {

enum class Stream { Output, Error };

// False when there is nowhere to write to (on Windows, a start from the menu
// or Explorer). An empty text writes nothing and succeeds.
bool write(const QString& text, Stream stream);

} // namespace Console
