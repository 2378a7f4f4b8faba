// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QLoggingCategory>

// Where the program goes on without a word to the player (a store that cannot
// be used, a sound that cannot be played, an address the desktop does not
// open), it says why in one line on one of these categories. They are silent
// unless switched on: QT_LOGGING_RULES="zwirbelhaus.*=true".
Q_DECLARE_LOGGING_CATEGORY(lcStore)
Q_DECLARE_LOGGING_CATEGORY(lcSound)
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
