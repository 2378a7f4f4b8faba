// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/displaychoice.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

// Set only for the connection, and only when we chose.
bool s_platformChosen = false;

} // namespace

namespace DisplayChoice {

// Under X11 emulation a scaled Wayland output would magnify the window a
// second time. X11 stays the fallback; a choice made by the user stands.
void choose()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
        s_platformChosen = true;
    }
}

void forget()
{
    if (s_platformChosen) {
        qunsetenv("QT_QPA_PLATFORM");
    }
}

} // namespace DisplayChoice
