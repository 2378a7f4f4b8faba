// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/seam.h"

#include <QString>

#include <functional>

// Modal message boxes with a single OK button. (Not called MessageBox: on
// Windows that name is a macro of the system headers.)
namespace MessageDialog {

enum class Icon { Information, Error };

// Shows the box and waits until it is closed. Line breaks may be given as a
// lone carriage return, as the game's texts have them.
void show(const QString& caption, const QString& text, Icon icon);

// The text with its lines separated by line feeds, as the box shows them.
QString lines(const QString& text);

// Tests replace the modal box with a recorder; an empty function restores it.
using Interceptor = std::function<void(const QString& caption, const QString& text, Icon icon)>;
inline Seam<Interceptor> interceptor;
inline void setInterceptor(Interceptor replacement)
{
    interceptor.set(std::move(replacement));
}

} // namespace MessageDialog
