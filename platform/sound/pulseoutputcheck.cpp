// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/pulseoutputcheck.h"

#include "platform/sound/pulselibrary.h"

// Asks the server for its sinks and turns the replies into one yes or no, which answer() waits for
// in another thread. The count needs no lock of its own, as it is used only under the main loop's
// lock.
void PulseOutputCheck::countSinks(pa_context* context)
{
    const PulseLibrary& pulse = PulseLibrary::instance();
    m_sinks = 0;
    if (pa_operation* listing =
            pulse.pa_context_get_sink_info_list(context, &PulseOutputCheck::sinkListed, this)) {
        pulse.pa_operation_unref(listing);
    } else {
        answerWith(false);
    }
}

void PulseOutputCheck::sinkListed(pa_context*, const pa_sink_info*, int last, void* self)
{
    auto& check = *static_cast<PulseOutputCheck*>(self);
    // Zero comes with each sink, a positive value ends the list and a negative one reports an
    // error.
    if (last == 0) {
        ++check.m_sinks;
    } else {
        check.answerWith(last > 0 && check.m_sinks > 0);
    }
}

void PulseOutputCheck::answerWith(bool available)
{
    {
        const std::lock_guard guard(m_mutex);
        // The first answer stands.
        if (m_answer) {
            return;
        }
        m_answer = available;
    }
    m_answered.notify_all();
}

bool PulseOutputCheck::answer(std::chrono::milliseconds patience)
{
    std::unique_lock guard(m_mutex);
    m_answered.wait_for(guard, patience, [this] { return m_answer.has_value(); });
    // A timeout gives false without storing it, so a later call can still return true.
    return m_answer.value_or(false);
}
