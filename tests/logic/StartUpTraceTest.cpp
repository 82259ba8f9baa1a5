#include <gtest/gtest.h>

#include "core/StartUpTrace.h"

namespace {

// The trace is for whoever asks: unset, empty or 0 keeps a player's stderr quiet.
TEST(StartUpTrace, OnlyAValueOtherThanEmptyOrZeroAsksForIt) {
    struct Case {
        const char* value;
        bool wanted;
    };
    const Case cases[] = {{"", false}, {"0", false}, {" ", false}, {"0\n", false},
                          {"1", true}, {"yes", true}, {"00", true}, {" 1", true}};
    for (const Case& c : cases) EXPECT_EQ(StartUpTraceWanted(QByteArray(c.value)), c.wanted) << '"' << c.value << '"';
}

}  // namespace
