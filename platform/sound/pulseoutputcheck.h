// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

struct pa_context;
struct pa_sink_info;

// Whether the sound server has an output to play on: the answer the start-up
// waits for. The first to know gives it: the loader that finds no library,
// the connection that fails, or the count of the server's sinks.
class PulseOutputCheck
{
public:
    // Under the main loop's lock, once the context is ready.
    void countSinks(pa_context* context);

    // The first answer holds; later ones are dropped.
    void answerWith(bool available);

    // Waits at most `patience` for the answer; none in time counts as no output.
    bool answer(std::chrono::milliseconds patience);

private:
    static void sinkListed(pa_context* context, const pa_sink_info* sink, int last, void* self);

    std::mutex m_mutex; // guards the answer
    std::condition_variable m_answered;
    std::optional<bool> m_answer;
    int m_sinks = 0; // under the main loop's lock
};
