// Measures a windowed program from outside, over the X connection and /proc only, so the
// program runs exactly as a player starts it.
//
//   bench_xprobe startup NAME X Y RRGGBB HOLD_S -- COMMAND...
//     Starts COMMAND, finds its top-level window called NAME and polls the pixel at client
//     (X, Y) every 2 ms until it is within a small distance of RRGGBB. The client area is the
//     bottom 594 rows of the window, below any menu bar. Then waits until HOLD_S seconds after
//     the start, reads the process's peak memory and ends it. Prints
//     "startup_ms=... vmhwm_kb=...".
//
//   bench_xprobe watch PID WINDOW SECONDS
//     Counts the context switches of all of PID's threads and the paints reaching WINDOW
//     (X DAMAGE) for SECONDS. Prints "wakeups=... repaints=... seconds=...".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kClientHeight = 594;
constexpr int kColourTolerance = 60;  // sum of channel differences; JPEG texture varies a little

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Windows vanish and appear while we look at them: their errors mean "not yet".
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

std::string WindowName(Display* dpy, Window w) {
    static const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(dpy, w, netName, 0, 256, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

// The widest viewable top-level window called `name`: the main window rather than a box.
Window FindWindow(Display* dpy, const std::string& name) {
    Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &n)) return 0;
    Window best = 0;
    int bestWidth = 0;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable) continue;
        if (a.width > bestWidth && WindowName(dpy, children[i]) == name) {
            best = children[i];
            bestWidth = a.width;
        }
    }
    if (children) XFree(children);
    return best;
}

bool PixelMatches(Display* dpy, Window w, int x, int y, unsigned long want) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable || a.height < kClientHeight) return false;
    XImage* image = XGetImage(dpy, w, x, a.height - kClientHeight + y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    auto channel = [](unsigned long v, int shift) { return int((v >> shift) & 0xFF); };
    int distance = 0;
    for (int shift : {16, 8, 0}) distance += std::abs(channel(p, shift) - channel(want, shift));
    return distance <= kColourTolerance;
}

long StatusField(const std::string& path, const std::string& field) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, field.size(), field) == 0) return std::atol(line.c_str() + field.size());
    return -1;
}

// Context switches of each of the process's threads, by thread id.
std::map<long, long> ContextSwitches(pid_t pid) {
    std::map<long, long> counts;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return counts;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const std::string status = dir + "/" + e->d_name + "/status";
        long total = 0;
        for (const char* field : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
            const long v = StatusField(status, field);
            if (v > 0) total += v;
        }
        counts[std::atol(e->d_name)] = total;
    }
    closedir(d);
    return counts;
}

// Wake-ups between two counts: a thread that ended woke at least once, to end; one that began
// counts all its switches.
long WakeupsBetween(const std::map<long, long>& before, const std::map<long, long>& after) {
    long wakeups = 0;
    for (const auto& [tid, n] : after) {
        const auto it = before.find(tid);
        wakeups += n - (it == before.end() ? 0 : it->second);
    }
    for (const auto& [tid, n] : before)
        if (!after.count(tid)) ++wakeups;
    return wakeups;
}

int Startup(int argc, char** argv) {
    if (argc < 8 || std::strcmp(argv[6], "--") != 0) {
        std::fprintf(stderr, "usage: startup NAME X Y RRGGBB HOLD_S -- COMMAND...\n");
        return 2;
    }
    const std::string name = argv[1];
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const unsigned long want = std::strtoul(argv[4], nullptr, 16);
    const double holdMs = std::atof(argv[5]) * 1000;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);

    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(dpy));
        // The programs' own messages would only clutter the results.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(argv[7], argv + 7);
        _exit(127);
    }
    double firstFrameMs = -1;
    Window w = 0;
    while (MsSince(t0) < 30000) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before its first frame\n", argv[7]);
            return 1;
        }
        if (!w) w = FindWindow(dpy, name);
        if (w && PixelMatches(dpy, w, x, y, want)) {
            firstFrameMs = MsSince(t0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (firstFrameMs >= 0) {
        const double left = holdMs - MsSince(t0);
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
    }
    const long hwm = StatusField("/proc/" + std::to_string(pid) + "/status", "VmHWM:");
    // SIGKILL: a program may catch SIGTERM (SDL does) and live on.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(dpy);
    if (firstFrameMs < 0) {
        std::fprintf(stderr, "no painted frame of \"%s\" within 30 s\n", name.c_str());
        return 1;
    }
    std::printf("startup_ms=%.1f vmhwm_kb=%ld\n", firstFrameMs, hwm);
    return 0;
}

int Watch(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: watch PID WINDOW SECONDS\n");
        return 2;
    }
    const pid_t pid = std::atoi(argv[1]);
    const Window w = std::strtoul(argv[2], nullptr, 0);
    const double seconds = std::atof(argv[3]);
    Display* dpy = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!dpy || !XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no display or no DAMAGE extension\n");
        return 1;
    }
    // Raw rectangles: one event per drawing request, none lost to coalescing.
    const Damage damage = XDamageCreate(dpy, w, XDamageReportRawRectangles);
    XSync(dpy, False);
    // A new damage object reports the window's whole area once: that is no paint.
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
    }

    const std::map<long, long> before = ContextSwitches(pid);
    const Clock::time_point t0 = Clock::now();
    long repaints = 0, rectangles = 0;
    while (MsSince(t0) < seconds * 1000) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type != damageEvent + XDamageNotify) continue;
            ++rectangles;
            // A request that damages several rectangles sends them with `more` set on all but the last.
            if (!reinterpret_cast<XDamageNotifyEvent*>(&e)->more) ++repaints;
        }
        pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, 20);
    }
    const std::map<long, long> after = ContextSwitches(pid);
    XDamageDestroy(dpy, damage);
    XCloseDisplay(dpy);
    if (before.empty() || after.empty()) {
        std::fprintf(stderr, "process %d is gone\n", int(pid));
        return 1;
    }
    std::printf("wakeups=%ld repaints=%ld rectangles=%ld seconds=%.1f threads=%zu\n", WakeupsBetween(before, after),
                repaints, rectangles, seconds, after.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "startup") == 0) return Startup(argc - 1, argv + 1);
    if (argc >= 2 && std::strcmp(argv[1], "watch") == 0) return Watch(argc - 1, argv + 1);
    std::fprintf(stderr, "usage: bench_xprobe startup|watch ...\n");
    return 2;
}
