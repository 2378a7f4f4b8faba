// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/audiooutput.h"

namespace AudioOutput {

// Answers from the override if one is set, otherwise from systemAvailable().
bool available()
{
    return availableOverride ? **availableOverride : systemAvailable();
}

} // namespace AudioOutput
