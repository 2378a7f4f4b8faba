// SPDX-License-Identifier: GPL-2.0-or-later
// Starts a program in the X server of $DISPLAY and watches it from outside:
// when its window is mapped, when the first picture reaches that window, its
// peak resident memory two seconds later, and how often its threads woke up
// while it sat idle. Prints one line of figures; judges nothing.
//
// startmeter [--idle SECONDS] [--click X Y] -- PROGRAM [ARGUMENTS...]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long statusField(const std::string& path, const char* field)
{
    std::ifstream status(path);
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
        }
    }
    return -1;
}

template<typename PerThread>
long sumOverThreads(pid_t pid, PerThread perThread)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(tasks.c_str()), closedir);
    if (!dir) {
        return -1;
    }
    long sum = 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] != '.') {
            sum += perThread(tasks + "/" + entry->d_name);
        }
    }
    return sum;
}

// Context switches of every thread the process has now: each one is a wake-up.
long contextSwitches(pid_t pid)
{
    return sumOverThreads(pid, [](const std::string& task) {
        return std::max(0L, statusField(task + "/status", "voluntary_ctxt_switches")) +
               std::max(0L, statusField(task + "/status", "nonvoluntary_ctxt_switches"));
    });
}

// Processor time in microseconds that the living threads have used. Unlike the
// time on the wall it hardly grows when other programs crowd the machine.
long processorMicroseconds(pid_t pid)
{
    return sumOverThreads(pid, [](const std::string& task) {
        std::ifstream schedstat(task + "/schedstat");
        long long nanoseconds = 0;
        schedstat >> nanoseconds;
        return static_cast<long>(nanoseconds / 1000);
    });
}

struct Options
{
    int idleSeconds = 0;
    bool click = false;
    int clickX = 0;
    int clickY = 0;
    char** program = nullptr;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc) {
            options.idleSeconds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--click") == 0 && i + 2 < argc) {
            options.click = true;
            options.clickX = std::atoi(argv[++i]);
            options.clickY = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--") == 0 && i + 1 < argc) {
            options.program = argv + i + 1;
            return true;
        } else {
            return false;
        }
    }
    return false;
}

pid_t launch(char** program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own chatter would only slow the terminal down.
        std::freopen("/dev/null", "w", stdout);
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    return pid;
}

class Watch
{
public:
    Watch() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~Watch() { xcb_disconnect(m_connection); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    bool open()
    {
        if (xcb_connection_has_error(m_connection)) {
            std::fprintf(stderr, "startmeter: no X server\n");
            return false;
        }
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present) {
            std::fprintf(stderr, "startmeter: the X server has no DAMAGE extension\n");
            return false;
        }
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection,
                                            xcb_damage_query_version(m_connection, 1, 1), nullptr));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        return true;
    }

    // Waits for the first top-level window to be mapped and then to be drawn
    // on; a window is watched for drawing from its creation, so no picture
    // can slip by between the map and the watch.
    bool waitForFirstFrame(Clock::time_point start, pid_t pid, double& mapped, double& painted,
                           long& processor)
    {
        mapped = -1;
        painted = -1;
        xcb_window_t window = XCB_NONE;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (painted < 0) {
            if (millisecondsSince(start) > 30000) {
                return false;
            }
            xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
            if (!event) {
                if (xcb_connection_has_error(m_connection)) {
                    return false;
                }
                poll(&fd, 1, 100);
                continue;
            }
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent == m_root && !created->override_redirect) {
                    const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                    xcb_damage_create(m_connection, damage, created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    xcb_flush(m_connection);
                }
            } else if (type == XCB_MAP_NOTIFY && mapped < 0) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect && map->event == m_root) {
                    mapped = millisecondsSince(start);
                    window = map->window;
                }
            } else if (type == m_damageEvent && mapped >= 0) {
                auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (damage->drawable == window) {
                    painted = millisecondsSince(start);
                    processor = processorMicroseconds(pid);
                }
            }
            free(event);
        }
        return true;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_NONE;
    int m_damageEvent = -1;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: startmeter [--idle SECONDS] [--click X Y] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Watch watch;
    if (!watch.open()) {
        return 2;
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(options.program);
    double mapped = -1;
    double painted = -1;
    long processor = -1;
    const bool seen = watch.waitForFirstFrame(start, pid, mapped, painted, processor);

    // Peak memory once start-up work that follows the first frame is done.
    std::this_thread::sleep_for(std::chrono::milliseconds(2000) -
                                std::chrono::milliseconds(static_cast<long>(painted)) +
                                std::chrono::milliseconds(static_cast<long>(mapped)));
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    const long hwm = statusField(status, "VmHWM");

    long wakeups = -1;
    if (seen && options.idleSeconds > 0) {
        if (options.click) {
            const std::string command = "xdotool mousemove " + std::to_string(options.clickX) +
                                        " " + std::to_string(options.clickY) + " click 1";
            if (std::system(command.c_str()) != 0) {
                std::fprintf(stderr, "startmeter: xdotool failed\n");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        }
        const long before = contextSwitches(pid);
        std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
        const long after = contextSwitches(pid);
        wakeups = (before < 0 || after < 0) ? -1 : after - before;
    }

    kill(pid, SIGTERM);
    int exitStatus = 0;
    waitpid(pid, &exitStatus, 0);
    if (!seen) {
        std::fprintf(stderr, "startmeter: no window came up\n");
        return 1;
    }
    // mapped ms, first frame ms, processor ms until then, peak KiB, wake-ups
    std::printf("%.1f %.1f %.1f %ld %ld\n", mapped, painted, processor / 1000.0, hwm, wakeups);
    return 0;
}
