// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) into
// an orderly end of the message loop while it lives, so that the program ends
// as when its window is closed and everything is cleaned up on the way. The
// handler itself only writes the signal's number into a pipe the loop watches.
// Once this object goes, after the window and its folders, the signal is
// raised again with its default action, so the program dies of it as the
// sender expects.
// A signal ignored when the program starts (nohup) stays ignored. Windows has
// none of these signals: a logout reaches the window as messages Qt answers.
class QuitSignals
{
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Waits at most the given time for a quit signal; true at once when one has come, also
    // before the call: a wait that holds the thread outside the message loop (a lock another
    // program holds) gives up then, and the loop ends at its first turn. While no such object
    // lives, and on Windows, it only sleeps.
    static bool arrivedWithin(int milliseconds);
    // Acts at once on a quit signal that came while the loop was not running, as the loop would
    // at its first turn: so a program asked to end during its start never shows its window.
    static void actOnArrived();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
