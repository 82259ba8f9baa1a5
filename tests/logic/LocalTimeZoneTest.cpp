#include <QDateTime>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>

#include "ui/LocalTimeZone.h"

namespace {

// TZ as the test found it, put back afterwards: every later test counts days in it.
class LocalTimeZone : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsSet("TZ")) before_ = qgetenv("TZ");
    }
    void TearDown() override {
        if (before_) qputenv("TZ", *before_);
        else qunsetenv("TZ");
        tzset();
    }

private:
    std::optional<QByteArray> before_;
};

// The player's own zone wins over the machine's: the days of 復習 are the player's.
TEST_F(LocalTimeZone, APlayersOwnZoneIsLeftAsItIs) {
    struct Case {
        const char* tz;
        std::optional<int> hourAtEpoch;  // local hour at 1970-01-01 00:00 UTC, for zones that need no tzdata
    };
    for (const Case& c : {Case{"Asia/Tokyo", {}}, Case{"JST-9", 9}, Case{"UTC+5", 19}, Case{":America/Los_Angeles", {}}, Case{"", 0}}) {
        SCOPED_TRACE(c.tz);
        qputenv("TZ", c.tz);
        ReadLocalTimeZoneOnce();
        EXPECT_EQ(qgetenv("TZ"), QByteArray(c.tz));
        if (!c.hourAtEpoch) continue;
        tzset();
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(0).toLocalTime().time().hour(), *c.hourAtEpoch) << "the days are counted in it";
    }
}

TEST_F(LocalTimeZone, WithoutOneTheMachinesZoneFileIsNamedOnce) {
    qunsetenv("TZ");
    ReadLocalTimeZoneOnce();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
}

}  // namespace
