// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <memory>

class QWidget;

// One copy of the program for each user and desktop session. Made before the window: a later
// start finds the copy that runs, asks it to bring its window to the front and ends.
//
// On Windows a named mutex in the session's own namespace ("Local\<name>") tells that a copy
// runs, and the later start brings the window of that title to the front itself. Elsewhere the
// first copy holds a lock on a file named for the display, in the user's runtime folder when
// that is his alone (else in his configuration folder), and listens on a socket beside it; a
// later start finds the lock taken and knocks at the socket. A lock that cannot be had for
// another reason (a file system without locks) lets every start run, as before.
class SingleInstance
{
public:
    SingleInstance(const QString& name, const QString& windowTitle);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Whether another copy runs in this session; it has been asked to come to the front.
    bool anotherRuns() const { return m_anotherRuns; }
    // The window a later start brings to the front, from now on.
    void raiseOnRequest(QWidget& window);

    // How the running copy answers a later start: its window shown again as the player left it,
    // in front, with the keyboard; not before it is first shown, nor once it is closing.
    static void bringToFront(QWidget* window);

private:
    struct State;
    std::unique_ptr<State> m_state;
    bool m_anotherRuns = false;
};
