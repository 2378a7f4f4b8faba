// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/logcategories.h"

// Their lines are of type info; only warnings pass without a rule.
Q_LOGGING_CATEGORY(lcStore, "zwirbelhaus.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSound, "zwirbelhaus.sound", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDesktop, "zwirbelhaus.desktop", QtWarningMsg)
