// The due line follows how the player has played over the two weeks before today: 0.8 for play
// now and then, 0.9 for whole games most days, in whole percents in between.
#include <gtest/gtest.h>

#include "core/DueLine.h"

namespace {

// The day of play the line is asked for; the two weeks before it run from 1 to 14 December.
const QDate kToday(2026, 12, 15);

ReviewDay Day(int month, int day, int hits, int misses) { return ReviewDay{QDate(2026, month, day), hits, misses}; }

// Every `apart` days from `from` December through the 14th, each with `judged` rows (a third missed).
QList<ReviewDay> Played(int from, int apart, int judged) {
    QList<ReviewDay> days;
    for (int d = from; d <= 14; d += apart) days << Day(12, d, judged - judged / 3, judged / 3);
    return days;
}

TEST(DueLine, FollowsTheWholeGamesOfTheTwoWeeksBeforeToday) {
    const struct {
        const char* player;
        QList<ReviewDay> days;
        double line;
    } cases[] = {
        {"an empty record", {}, 0.80},
        {"a whole game every day", Played(1, 1, 36), 0.90},
        {"one round every other day", Played(2, 2, 10), 0.80},  // 7 days of a third of a game: 2.33
        {"a whole game every other day", Played(2, 2, 32), 0.86},  // 7 whole games: 4/7 of the way
        {"three whole games", {Day(12, 3, 20, 10), Day(12, 8, 25, 5), Day(12, 14, 30, 0)}, 0.80},
        {"four whole games", {Day(12, 3, 20, 10), Day(12, 8, 25, 5), Day(12, 11, 29, 1), Day(12, 14, 30, 0)}, 0.81},
        {"ten whole games", Played(5, 1, 30), 0.90},
        {"five whole games and six half ones", Played(1, 1, 15).mid(0, 6) + Played(10, 1, 30), 0.87},
        {"a month of whole games that ended before the two weeks",
         [] {
             QList<ReviewDay> days;
             for (int d = 1; d <= 30; ++d) days << Day(11, d, 40, 5);
             return days;
         }(),
         0.80},
        // A marathon counts as one whole game: three days of play are still play now and then.
        {"one day of a thousand rows and two whole games", {Day(12, 2, 900, 100), Day(12, 6, 30, 0), Day(12, 9, 30, 0)}, 0.80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        EXPECT_DOUBLE_EQ(DueRecallLine(c.days, kToday), c.line);
    }
}

// The fourteen days before today count, from 1 December: not 30 November, not today (a game in
// play would move the line under it), not a day after it (a clock set back).
TEST(DueLine, CountsTheFourteenDaysBeforeTodayOnly) {
    const QList<ReviewDay> nine = Played(6, 1, 30);  // 6 to 14 December: 6/7 of the way, 0.89
    const struct {
        const char* extra;
        QList<ReviewDay> days;
        double line;
    } cases[] = {
        {"nothing", nine, 0.89},
        {"1 December, fourteen days before", QList<ReviewDay>{Day(12, 1, 30, 0)} + nine, 0.90},
        {"30 November, fifteen days before", QList<ReviewDay>{Day(11, 30, 30, 0)} + nine, 0.89},
        {"today", nine + QList<ReviewDay>{Day(12, 15, 60, 0)}, 0.89},
        {"a day after today", nine + QList<ReviewDay>{Day(12, 20, 60, 0)}, 0.89},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        EXPECT_DOUBLE_EQ(DueRecallLine(c.days, kToday), c.line);
    }
}

}  // namespace
