// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/audiooutput.h"

namespace {

std::optional<bool>& override()
{
    static std::optional<bool> available;
    return available;
}

} // namespace

namespace AudioOutput {

bool available()
{
    return override() ? *override() : systemAvailable();
}

void setOverride(std::optional<bool> available)
{
    override() = available;
}

} // namespace AudioOutput
