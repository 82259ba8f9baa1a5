#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>
#include <optional>

// Local time counted in `zone` (a TZ value) while it lives; TZ as it was afterwards, so that every
// later test counts days in the zone the run was started in.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (qEnvironmentVariableIsSet("TZ")) before_ = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (before_) qputenv("TZ", *before_);
        else qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<QByteArray> before_;
};
