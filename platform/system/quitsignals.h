// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) into
// an orderly end of the message loop while it lives, so that the program ends
// as when its window is closed and everything is cleaned up on the way. The
// handler itself only writes the signal's number into a pipe the loop watches.
// A signal ignored when the program starts (nohup) stays ignored. Windows has
// none of these signals: a logout reaches the window as messages Qt answers.
class QuitSignals
{
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
