// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>

// Whether the system has a sound output to play the cues on.
namespace AudioOutput {

bool available();

// Tests pretend a machine with or without sound; std::nullopt asks the system.
void setOverride(std::optional<bool> available);

} // namespace AudioOutput
