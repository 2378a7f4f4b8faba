// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// A clock and one alarm on it, for an object that waits for time to pass. It
// is handed in, so that a test can move the time on and the object runs the
// same path it runs in the program.
class Alarm
{
public:
    virtual ~Alarm() = default;

    // Milliseconds on a clock that never goes back.
    virtual qint64 now() const = 0;
    // Rings once, `ms` from now, from the event loop; a new call replaces the
    // alarm still waiting.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // What ringing does.
    void onRing(std::function<void()> handler) { m_handler = std::move(handler); }

protected:
    void ring()
    {
        if (m_handler) {
            m_handler();
        }
    }

private:
    std::function<void()> m_handler;
};

// The system's monotonic clock and a timer of the event loop.
std::unique_ptr<Alarm> makeSystemAlarm();
