#include "StartUpTrace.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

double MonotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace

bool StartUpTraceWanted(const QByteArray& value) { return !value.trimmed().isEmpty() && value.trimmed() != "0"; }

bool TracingStartUp() {
    static const bool wanted = StartUpTraceWanted(qgetenv("MOJIFURU_TRACE_STARTUP"));
    return wanted;
}

void TraceStartUp(const char* checkpoint) {
    if (!TracingStartUp()) return;
    // Worker threads of start-up trace too.
    static std::mutex lock;
    const std::lock_guard<std::mutex> held(lock);
    static const double first = MonotonicMs();
    static double last = first;
    const double now = MonotonicMs();
    // The clock's own reading too, so that it lines up with a probe that started the process.
    std::fprintf(stderr, "startup-trace %9.3f ms  +%8.3f  %s  (monotonic %.3f)\n", now - first, now - last, checkpoint, now);
    last = now;
}
