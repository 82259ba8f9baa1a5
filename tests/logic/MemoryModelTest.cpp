#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <string>
#include <optional>
#include <vector>

#include "ScopedTimeZone.h"
#include "core/MemoryModel.h"

// The expected numbers are literals published in the tests of FSRS's reference implementations
// (open-spaced-repetition: fsrs-rs src/inference.rs, py-fsrs tests/test_basic.py, ts-fsrs
// packages/fsrs/__tests__/FSRS-6.test.ts); each test names the one it takes them from.

namespace {

// The authors' own tests compare stability and difficulty to 1e-4.
constexpr double kTolerance = 1e-4;

QDateTime Start() { return QDateTime(QDate(2022, 11, 29), QTime(12, 30)); }

// What a grade leads to, as published.
struct GradedState {
    Grade grade;
    double stability, difficulty;
};

void ExpectState(const MemoryState& state, double stability, double difficulty, double tolerance = kTolerance) {
    EXPECT_NEAR(state.Stability, stability, tolerance);
    EXPECT_NEAR(state.Difficulty, difficulty, tolerance);
}

struct Review {
    Grade grade;
    int daysBefore;  // whole days after the review before
};

MemoryState Play(const std::vector<Review>& reviews, const MemoryParameters& p) {
    std::optional<MemoryState> state;
    QDateTime now = Start();
    for (const Review& r : reviews) {
        now = now.addDays(r.daysBefore);
        state = Judge(state, r.grade, now, p);
    }
    return *state;
}

// fsrs-rs's test weights (test_memo_state, test_next_states): 19 trained ones, filled up as it
// fills FSRS-5 weights, with no w19 and the decay 0.5.
MemoryParameters FsrsRsTestWeights() {
    MemoryParameters p;
    p.W = {0.6845422, 1.6790825, 4.7349424, 10.042885, 7.4410233, 0.64219797, 1.071918,
           0.0025195254, 1.432437, 0.1544, 0.8692766, 2.0696752, 0.0953, 0.2975,
           2.4691248, 0.19542035, 3.201072, 0.18046261, 0.121442534, 0.0, 0.5};
    return p;
}

TEST(MemoryModel, ACorrectRowIsGoodAndAWrongOneAgain) {
    EXPECT_EQ(GradeOf(true), Grade::Good);
    EXPECT_EQ(GradeOf(false), Grade::Again);
}

TEST(MemoryModel, FirstGradeGivesThePublishedStabilityAndDifficulty) {
    // ts-fsrs FSRS-6 "first repeat": Easy's raw difficulty is below 1 and clamped.
    const GradedState cases[] = {{Grade::Again, 0.212, 6.4133},
                                 {Grade::Hard, 1.2931, 5.11217071},
                                 {Grade::Good, 2.3065, 2.11810397},
                                 {Grade::Easy, 8.2956, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.grade));
        const MemoryState state = Judge(std::nullopt, c.grade, Start());
        ExpectState(state, c.stability, c.difficulty, 1e-8);
        EXPECT_EQ(state.LastJudged, Start());
    }
    // Its "scheduled_days" for a first Easy.
    EXPECT_EQ(IntervalDays(8.2956, 0.9), 8);
}

TEST(MemoryModel, ReviewsAtTheirDueTimesTakeThePublishedIntervals) {
    // py-fsrs test_review_card and ts-fsrs FSRS-6 "ivl_history", without fuzz: Good ×6, Again ×2,
    // Good ×5, each reviewed when due, intervals [0, 2, 11, 46, 163, 498, 0, 0, 2, 4, 7, 12, 21].
    // A 0 is a learning step of those schedulers (10 minutes, which the game does not have): the
    // next review comes 10 minutes later on the same day, and only the day intervals are compared.
    const struct {
        Grade grade;
        bool learningStep;
    } reviews[] = {{Grade::Good, true},   {Grade::Good, false},  {Grade::Good, false}, {Grade::Good, false},
                   {Grade::Good, false},  {Grade::Good, false},  {Grade::Again, true}, {Grade::Again, true},
                   {Grade::Good, false},  {Grade::Good, false},  {Grade::Good, false}, {Grade::Good, false},
                   {Grade::Good, false}};
    std::optional<MemoryState> state;
    QDateTime now = Start();
    std::vector<int> intervals;
    for (const auto& review : reviews) {
        state = Judge(state, review.grade, now);
        if (review.learningStep) {
            now = now.addSecs(10 * 60);
            continue;
        }
        intervals.push_back(IntervalDays(state->Stability, 0.9));
        const QDateTime due = DueAt(*state, 0.9);
        EXPECT_EQ(due, now.addDays(intervals.back()));
        now = due;
    }
    EXPECT_EQ(intervals, (std::vector<int>{2, 11, 46, 163, 498, 2, 4, 7, 12, 21}));
}

TEST(MemoryModel, AgainThenGoodsGiveThePublishedMemoryStateWithAndWithoutTheSameDayRule) {
    // fsrs-rs test_memory_state (also py-fsrs test_memo_state, ts-fsrs FSRS-6 "memory state"):
    // Again, then Good 0, 1, 3, 8 and 21 days after the review before. The second is on the same
    // day; with w17 = w18 = w19 = 0 the same-day rule leaves stability as it is.
    const std::vector<Review> reviews = {{Grade::Again, 0}, {Grade::Good, 0}, {Grade::Good, 1},
                                         {Grade::Good, 3},  {Grade::Good, 8}, {Grade::Good, 21}};
    MemoryParameters frozen;
    frozen.W[17] = frozen.W[18] = frozen.W[19] = 0;
    const struct {
        const char* name;
        MemoryParameters parameters;
        double stability, difficulty;
    } cases[] = {{"defaults", {}, 53.62691, 6.3574867}, {"same day frozen", frozen, 53.335106, 6.3574867}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectState(Play(reviews, c.parameters), c.stability, c.difficulty);
    }
}

TEST(MemoryModel, ASuccessOnTheSameDayNeverLowersStability) {
    // FSRS-6's same-day rule floors the increase at 1 for a success (fsrs-rs stability_short_term,
    // ts-fsrs next_short_term_stability: Hard, Good and Easy). At a stability of 100 days the raw
    // increase of Hard and Good is below 1 with the default weights.
    for (Grade grade : {Grade::Hard, Grade::Good})
        EXPECT_EQ(NextMemory({100.0, 5.0, {}}, grade, 0).Stability, 100.0) << static_cast<int>(grade);
}

TEST(MemoryModel, EachGradeAfterThreeWeeksGivesThePublishedNextState) {
    // fsrs-rs test_next_states with its test weights: Again, then Good 1, 3 and 8 days later,
    // then each grade 21 days after that.
    const MemoryParameters p = FsrsRsTestWeights();
    const MemoryState before = Play({{Grade::Again, 0}, {Grade::Good, 1}, {Grade::Good, 3}, {Grade::Good, 8}}, p);
    const GradedState cases[] = {{Grade::Again, 2.9691455, 8.000659},
                                 {Grade::Hard, 17.091452, 7.6913934},
                                 {Grade::Good, 31.722992, 7.382128},
                                 {Grade::Easy, 71.7502, 7.0728626}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.grade));
        ExpectState(NextMemory(before, c.grade, 21, p), c.stability, c.difficulty);
    }
    // fsrs-rs test_memo_state: Good 21 days after a given state.
    ExpectState(NextMemory({20.925528, 7.005062, {}}, Grade::Good, 21, p), 40.87456, 6.9913807);
}

TEST(MemoryModel, DifficultyStaysAtItsFloorThroughEasyReviews) {
    // py-fsrs test_repeated_correct_reviews: ten Easy reviews microseconds apart.
    std::optional<MemoryState> state;
    for (int i = 0; i < 10; ++i) state = Judge(state, Grade::Easy, Start().addMSecs(i));
    EXPECT_EQ(state->Difficulty, 1.0);
}

TEST(MemoryModel, RecallFollowsThePublishedForgettingCurve) {
    // The curve's definition: recall is 90 % when the time equals the stability.
    for (double s : {0.212, 1.0, 8.2956, 121.01552}) EXPECT_NEAR(Retrievability(s, s), 0.9, 1e-12) << s;
    // ts-fsrs "get retrievability": a first Easy (stability 8.2956) at its due date, 8 days on.
    EXPECT_NEAR(Retrievability(8, 8.2956), 0.9024733, 1e-7);
    // fsrs-rs test_current_retrievability: stability 1, decay 0.2, at 0 to 3 days.
    MemoryParameters p;
    p.W[20] = 0.2;
    const MemoryState state{1.0, 5.0, Start()};
    const double expected[] = {1.0, 0.9, 0.84028935, 0.7985001};
    for (int days = 0; days < 4; ++days) {
        EXPECT_NEAR(Retrievability(days, 1.0, p), expected[days], 1e-7) << days;
        EXPECT_NEAR(RecallAt(state, Start().addDays(days), p), expected[days], 1e-7) << days;
    }
    // Counted to the millisecond: a stability of 0.212 days is 18316.8 seconds.
    EXPECT_NEAR(RecallAt({0.212, 6.4133, Start()}, Start().addMSecs(18316800)), 0.9, 1e-9);
}

TEST(MemoryModel, IntervalsForEachDesiredRetentionArePublished) {
    // fsrs-rs test_next_interval: stability 1, desired retention 0.1 to 1.0, rounded, at least a day.
    MemoryParameters uncapped;
    uncapped.MaximumIntervalDays = 10'000'000;
    const int expected[] = {3116766, 34793, 2508, 387, 90, 27, 9, 3, 1, 1};
    // fsrs-rs works in single precision, good to about four days in three million.
    EXPECT_NEAR(IntervalDays(1.0, 0.1, uncapped), expected[0], 4);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(IntervalDays(1.0, (i + 1) / 10.0, uncapped), expected[i]) << i;
    // fsrs-rs test_next_states: at 0.9 the interval is the stability, 121.01551 days.
    EXPECT_EQ(IntervalDays(121.01552, 0.9), 121);
    // The maximum of FSRS's schedulers, 36500 days.
    EXPECT_EQ(IntervalDays(1.0, 0.1), 36500);
}

// Days of play turn at 04:00 local time, as flash-card programs count them.
TEST(MemoryModel, DaysOfPlayTurnAtFourInTheMorning) {
    const QDate day(2026, 12, 15);
    const struct {
        QDateTime from, to;
        int days;
    } cases[] = {
        {QDateTime(day, QTime(4, 0)), QDateTime(day, QTime(23, 59)), 0},
        {QDateTime(day, QTime(23, 50)), QDateTime(day.addDays(1), QTime(0, 10)), 0},  // one evening's play
        {QDateTime(day, QTime(23, 50)), QDateTime(day.addDays(1), QTime(3, 59)), 0},
        {QDateTime(day, QTime(23, 50)), QDateTime(day.addDays(1), QTime(4, 0)), 1},
        {QDateTime(day, QTime(3, 59)), QDateTime(day, QTime(4, 0)), 1},
        {QDateTime(day, QTime(0, 1)), QDateTime(day, QTime(23, 59)), 1},
        {QDateTime(day, QTime(12, 0)), QDateTime(day.addDays(3), QTime(8, 0)), 3},
        {QDateTime(day, QTime(12, 0)), QDateTime(day.addDays(-2), QTime(12, 0)), 0},  // the clock went back
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElapsedDays(c.from, c.to), c.days) << c.from.toString().toStdString() << " → "
                                                      << c.to.toString().toStdString();
    EXPECT_EQ(DayOfPlay(QDateTime(day, QTime(0, 10))), QDate(2026, 12, 14));
    EXPECT_EQ(DayOfPlay(QDateTime(day, QTime(4, 0))), day);
}

// A clock behind the last judgement counts no time: recall exactly 1, never above and never NaN,
// at the stability's floor and ceiling alike.
TEST(MemoryModel, RecallBehindTheLastJudgementIsExactlyOne) {
    const QDateTime judged(QDate(2026, 12, 15), QTime(20, 0), Qt::UTC);
    for (const double stability : {0.001, 0.4, 2.3065, 36500.0}) {
        for (const QDateTime& now : {judged, judged.addMSecs(-1), judged.addDays(-1), judged.addYears(-100)}) {
            SCOPED_TRACE(std::to_string(stability) + " at " + now.toString(Qt::ISODateWithMs).toStdString());
            const double recall = RecallAt(MemoryState{stability, 5.0, judged}, now);
            EXPECT_FALSE(std::isnan(recall));
            EXPECT_EQ(recall, 1.0);
        }
    }
    EXPECT_EQ(Retrievability(-3, 0.001), 1.0);
    EXPECT_LT(RecallAt(MemoryState{0.001, 5.0, judged}, judged.addMSecs(1)), 1.0) << "a moment after, it falls";
}

// On the nights a zone changes its clocks, the day still turns at 04:00 on the player's clock, not
// four hours of real time after midnight (03:00 or 05:00 there).
TEST(MemoryModel, DaysOfPlayTurnAtFourOnTheLocalClockOnTheNightsItChanges) {
    const struct {
        const char* zone;
        const char* utc;  // the moment, in UTC
        QDate day;        // its day of play on the zone's clock
    } cases[] = {
        // Berlin: 02:00 CET became 03:00 CEST on 29 March 2026, 03:00 CEST became 02:00 CET on 25 October.
        {"Europe/Berlin", "2026-03-29T01:59:00Z", QDate(2026, 3, 28)},  // 03:59 CEST
        {"Europe/Berlin", "2026-03-29T02:00:00Z", QDate(2026, 3, 29)},  // 04:00 CEST
        {"Europe/Berlin", "2026-10-25T02:30:00Z", QDate(2026, 10, 24)},  // 03:30 CET, after 02:00–02:59 twice
        {"Europe/Berlin", "2026-10-25T02:59:00Z", QDate(2026, 10, 24)},  // 03:59 CET
        {"Europe/Berlin", "2026-10-25T03:00:00Z", QDate(2026, 10, 25)},  // 04:00 CET
        // New York: 8 March 2026 at 02:00 EST to 03:00 EDT; 1 November at 02:00 EDT to 01:00 EST.
        {"America/New_York", "2026-03-08T07:59:00Z", QDate(2026, 3, 7)},  // 03:59 EDT
        {"America/New_York", "2026-03-08T08:00:00Z", QDate(2026, 3, 8)},  // 04:00 EDT
        {"America/New_York", "2026-11-01T08:30:00Z", QDate(2026, 10, 31)},  // 03:30 EST
        {"America/New_York", "2026-11-01T09:00:00Z", QDate(2026, 11, 1)},  // 04:00 EST
        // Lord Howe moves by half an hour: 02:00 LHDT to 01:30 on 5 April, 02:00 to 02:30 on 4 October.
        {"Australia/Lord_Howe", "2026-04-04T17:15:00Z", QDate(2026, 4, 4)},  // 03:45 +10:30
        {"Australia/Lord_Howe", "2026-04-04T17:30:00Z", QDate(2026, 4, 5)},  // 04:00 +10:30
        {"Australia/Lord_Howe", "2026-10-03T16:50:00Z", QDate(2026, 10, 3)},  // 03:50 +11
        {"Australia/Lord_Howe", "2026-10-03T17:00:00Z", QDate(2026, 10, 4)},  // 04:00 +11
        // A zone without a change, far from UTC: the day turns at its own 04:00, 19:00 UTC.
        {"Asia/Tokyo", "2026-12-14T18:59:00Z", QDate(2026, 12, 14)},
        {"Asia/Tokyo", "2026-12-14T19:00:00Z", QDate(2026, 12, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.utc);
        const ScopedTimeZone zone(c.zone);
        const QDateTime moment = QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODate);
        ASSERT_TRUE(moment.isValid());
        EXPECT_EQ(DayOfPlay(moment), c.day);
        EXPECT_EQ(DayOfPlay(moment.toLocalTime()), c.day) << "the same moment held as a local time";
    }
    // Whole days across the night the clocks go forward: 04:00 to 04:00 is one day, 23 hours long.
    const ScopedTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(ElapsedDays(QDateTime::fromString("2026-03-28T03:00:00Z", Qt::ISODate),
                          QDateTime::fromString("2026-03-29T02:00:00Z", Qt::ISODate)),
              1);
    EXPECT_EQ(ElapsedDays(QDateTime::fromString("2026-03-28T03:00:00Z", Qt::ISODate),
                          QDateTime::fromString("2026-03-29T01:59:00Z", Qt::ISODate)),
              0);
}

}  // namespace
