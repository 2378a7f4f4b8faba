// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/quitsignals.h"

#include "platform/system/application.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr std::array quitSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe's ends; the handler may use nothing but these.
int s_pipe[2] = {-1, -1};
// The signal that asked us to quit, raised again once everything is cleaned up.
int s_received = 0;

void onSignal(int signal)
{
    const int savedErrno = errno;
    const char number = char(signal);
    // A full pipe already holds a request to quit.
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &number, 1);
    errno = savedErrno;
}

void received()
{
    char number = 0;
    while (::read(s_pipe[0], &number, 1) == 1) {
    }
    // Also keeps a loop that has not begun yet from starting, and ends the
    // loop of a message box that is open.
    if (number != 0) {
        s_received = number;
    }
    Application::terminate();
    QCoreApplication::exit(128 + number);
}

} // namespace

QuitSignals::QuitSignals()
{
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        s_pipe[0] = s_pipe[1] = -1;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(s_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, received);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : quitSignals) {
        // A signal ignored from the start stays so: nohup, or a shell's background job.
        struct sigaction before = {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}

bool QuitSignals::arrivedWithin(int milliseconds)
{
    if (s_pipe[0] < 0) {
        const timespec pause = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
        ::nanosleep(&pause, nullptr);
        return false;
    }
    // Once read by the loop, the signal is still the answer until the program ends.
    if (s_received != 0) {
        return true;
    }
    // Only looked at: the loop reads the pipe and ends.
    pollfd watched = {s_pipe[0], POLLIN, 0};
    int ready = ::poll(&watched, 1, milliseconds);
    // A signal breaks the poll off after its handler has written to the pipe.
    if (ready < 0 && errno == EINTR) {
        ready = ::poll(&watched, 1, 0);
    }
    return ready > 0 && (watched.revents & POLLIN) != 0;
}

void QuitSignals::actOnArrived()
{
    if (s_pipe[0] >= 0 && s_received == 0 && arrivedWithin(0)) {
        received();
    }
}

QuitSignals::~QuitSignals()
{
    if (s_pipe[0] < 0) {
        return;
    }
    // From here on the signals end the program at once, as they did before.
    for (const int signal : quitSignals) {
        struct sigaction now = {};
        if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == onSignal) {
            ::signal(signal, SIG_DFL);
        }
    }
    m_notifier.reset();
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
    // Ended by the signal, as the shell that sent it must see: a loop around
    // the program stops at Ctrl+C only when its child died of SIGINT.
    if (s_received != 0) {
        ::signal(s_received, SIG_DFL);
        sigset_t only = {};
        sigemptyset(&only);
        sigaddset(&only, s_received);
        ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(s_received);
    }
}
