// SPDX-License-Identifier: GPL-2.0-or-later
// Starts a program in the X server of $DISPLAY and watches it from outside:
// when its window is mapped, when the first picture reaches that window, its
// peak resident memory two seconds later, and how often its threads woke up
// while it sat idle. With --heard it also listens to the sound server's null
// sink: when the first sound of the program arrives there, and the peak memory
// once that sound is over. With --grab it saves the first picture the window
// showed. Prints one line of figures; judges nothing.
//
// startmeter [--idle SECONDS] [--click X Y] [--heard] [--grab FILE.ppm] -- PROGRAM [ARGUMENTS...]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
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

// Processor time in microseconds that all threads of the process have used,
// those that have already ended included (a thread that loads a library and
// ends would be missed by summing the living ones). Unlike the time on the wall
// it hardly grows when other programs crowd the machine.
long processorMicroseconds(pid_t pid)
{
    clockid_t clock;
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return -1;
    }
    return static_cast<long>(used.tv_sec) * 1000000 + used.tv_nsec / 1000;
}

struct Options
{
    int idleSeconds = 0;
    bool click = false;
    int clickX = 0;
    int clickY = 0;
    bool heard = false;
    const char* grab = nullptr;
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
        } else if (std::strcmp(argv[i], "--heard") == 0) {
            options.heard = true;
        } else if (std::strcmp(argv[i], "--grab") == 0 && i + 1 < argc) {
            options.grab = argv[++i];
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

// Records the null sink of the sound server ($PULSE_SERVER) with parec and
// notes when the first sound arrives and when it has died away again. The
// recording path's own latency is in both, the same for every program.
class Listener
{
public:
    ~Listener()
    {
        if (m_recorder > 0) {
            kill(m_recorder, SIGTERM);
        }
        if (m_reader.joinable()) {
            m_reader.join();
        }
        if (m_recorder > 0) {
            waitpid(m_recorder, nullptr, 0);
        }
    }

    // Starts the recording and waits until the silence of the idle sink arrives.
    bool start()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return false;
        }
        m_recorder = fork();
        if (m_recorder == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            execlp("parec", "parec", "-d", "null.monitor", "--raw", "--format=s16le",
                   "--rate=48000", "--channels=1", "--latency-msec=1", nullptr);
            _exit(127);
        }
        close(pipeEnds[1]);
        m_reader = std::thread([this, fd = pipeEnds[0]] { read(fd); });
        for (int i = 0; i < 100 && !m_recording; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return m_recording;
    }

    // Waits until a sound has come and gone, at most until the deadline.
    void waitForSoundOver(Clock::time_point deadline) const
    {
        while (m_over.load() == none && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Milliseconds from start; -1 for never.
    double onset(Clock::time_point start) const { return since(start, m_onset.load()); }
    double over(Clock::time_point start) const { return since(start, m_over.load()); }

private:
    void read(int fd)
    {
        static constexpr int silence = 131;              // 0.004 of full scale
        static constexpr long quietEnd = 48000 * 3 / 10; // 300 ms of silence end a sound
        std::vector<int16_t> samples(4096);
        long quiet = 0;
        for (;;) {
            const ssize_t n = ::read(fd, samples.data(), samples.size() * sizeof(int16_t));
            if (n <= 0) {
                break;
            }
            m_recording = true;
            const Clock::rep now = Clock::now().time_since_epoch().count();
            for (ssize_t i = 0; i < n / ssize_t(sizeof(int16_t)); ++i) {
                if (std::abs(samples[size_t(i)]) > silence) {
                    quiet = 0;
                    if (m_onset.load() == none) {
                        m_onset = now;
                    }
                } else if (m_onset.load() != none && m_over.load() == none && ++quiet == quietEnd) {
                    m_over = now;
                }
            }
        }
        close(fd);
    }

    static double since(Clock::time_point start, Clock::rep at)
    {
        if (at == none) {
            return -1;
        }
        return std::chrono::duration<double, std::milli>(Clock::time_point(Clock::duration(at)) -
                                                         start)
            .count();
    }

    static constexpr Clock::rep none = 0;
    pid_t m_recorder = -1;
    std::thread m_reader;
    std::atomic<bool> m_recording = false;
    std::atomic<Clock::rep> m_onset = none;
    std::atomic<Clock::rep> m_over = none;
};

// Writes the picture of a window as a binary PPM.
bool savePicture(xcb_connection_t* connection, xcb_window_t window, const char* path)
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) {
        return false;
    }
    const uint16_t width = geometry->width;
    const uint16_t height = geometry->height;
    free(geometry);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u),
        nullptr);
    if (!image) {
        return false;
    }
    // A 24-bit screen hands out 32 bits a pixel: blue, green, red, unused.
    const uint8_t* pixels = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    bool written = false;
    if (length == int(width) * height * 4) {
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << width << ' ' << height << "\n255\n";
        for (int i = 0; i < length; i += 4) {
            const char rgb[3] = {char(pixels[i + 2]), char(pixels[i + 1]), char(pixels[i])};
            out.write(rgb, 3);
        }
        written = bool(out);
    }
    free(image);
    return written;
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
                           long& processor, const char* grab)
    {
        mapped = -1;
        painted = -1;
        xcb_window_t window = XCB_NONE;
        bool provisional = false;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (painted < 0 || (provisional && millisecondsSince(start) - painted < 2000)) {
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
                    watchForDrawing(created->window);
                }
            } else if (type == XCB_MAP_NOTIFY && mapped < 0) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect && map->event == m_root) {
                    mapped = millisecondsSince(start);
                    window = map->window;
                }
            } else if (type == m_damageEvent && mapped >= 0) {
                auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (damage->drawable == window && (painted < 0 || provisional)) {
                    // Held back a while: a later picture is the program's first.
                    provisional = painted < 0 && std::erase(m_watchedLate, window) > 0;
                    painted = millisecondsSince(start);
                    processor = processorMicroseconds(pid);
                    // The server draws one request whole before it reports
                    // it, and answers this one after it: the first frame.
                    if (grab && !savePicture(m_connection, window, grab)) {
                        std::fprintf(stderr, "startmeter: could not save %s\n", grab);
                    }
                }
            }
            free(event);
        }
        return true;
    }

private:
    // A window watched only once it is mapped (the watcher fell behind on a
    // busy machine) is reported damaged as a whole at once; that report shows
    // whatever lay there before, unless the program had drawn already. It
    // counts only if no other picture follows within two seconds. The server
    // is held meanwhile, so the answer holds for the moment the watch began.
    void watchForDrawing(xcb_window_t window)
    {
        xcb_grab_server(m_connection);
        xcb_damage_create(m_connection, xcb_generate_id(m_connection), window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        const xcb_get_window_attributes_cookie_t cookie =
            xcb_get_window_attributes(m_connection, window);
        xcb_ungrab_server(m_connection);
        xcb_flush(m_connection);
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(m_connection, cookie, nullptr);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
            m_watchedLate.push_back(window);
        }
        free(attributes);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_NONE;
    std::vector<xcb_window_t> m_watchedLate;
    int m_damageEvent = -1;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: startmeter [--idle SECONDS] [--click X Y] [--heard] "
                             "[--grab FILE.ppm] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Watch watch;
    if (!watch.open()) {
        return 2;
    }

    Listener listener;
    if (options.heard && !listener.start()) {
        std::fprintf(stderr, "startmeter: nothing recorded from null.monitor\n");
        return 2;
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(options.program);
    double mapped = -1;
    double painted = -1;
    long processor = -1;
    const bool seen = watch.waitForFirstFrame(start, pid, mapped, painted, processor, options.grab);

    // Peak memory once start-up work that follows the first frame is done.
    std::this_thread::sleep_for(std::chrono::milliseconds(2000) -
                                std::chrono::milliseconds(static_cast<long>(painted)) +
                                std::chrono::milliseconds(static_cast<long>(mapped)));
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    const long hwm = statusField(status, "VmHWM");

    // And once the opening sound has been played; a program that plays none
    // is asked when it would have been over.
    long hwmAfterSound = -1;
    long processorAfterSound = -1;
    if (options.heard) {
        listener.waitForSoundOver(start + std::chrono::seconds(8));
        hwmAfterSound = statusField(status, "VmHWM");
        processorAfterSound = processorMicroseconds(pid);
    }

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
    // mapped ms, first frame ms, processor ms until then, peak KiB, wake-ups;
    // sound heard ms, sound over ms, peak KiB and processor ms after it
    std::printf("%.1f %.1f %.1f %ld %ld %.1f %.1f %ld %.1f\n", mapped, painted, processor / 1000.0,
                hwm, wakeups, listener.onset(start), listener.over(start), hwmAfterSound,
                processorAfterSound / 1000.0);
    return 0;
}
