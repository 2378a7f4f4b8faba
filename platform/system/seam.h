// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <utility>

// What a test puts in place of a call to the system that it cannot wait for
// or see: a blocking wait, a modal box, the screen, the sound device, a step
// of a file write. Each is defined inline beside the call it stands for, so
// every platform's side of that call finds it there and none needs one of its
// own. Empty in the program, where the system is asked.
template<typename Replacement>
class Seam
{
public:
    void set(Replacement replacement) { m_replacement = std::move(replacement); }
    explicit operator bool() const { return static_cast<bool>(m_replacement); }
    const Replacement& operator*() const { return m_replacement; }

private:
    Replacement m_replacement{};
};
