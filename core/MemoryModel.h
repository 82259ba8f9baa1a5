#pragma once

#include <QDateTime>
#include <array>
#include <optional>

// FSRS-6, the open spaced-repetition model: how well the player remembers one idiom, as a
// stability (days until the chance of recall falls to 90 %) and a difficulty (1 to 10), carried
// from judgement to judgement.

// FSRS's four grades. The game gives Again for a wrong row and Good for a correct one; Hard and
// Easy are kept so that the whole model can be checked against its authors' numbers.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct MemoryParameters {
    // FSRS-6's published default weights (w0 to w20), trained by its authors on many learners.
    std::array<double, 21> W{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                             0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                             1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    int MaximumIntervalDays = 36500;
};

struct MemoryState {
    double Stability = 0;   // days
    double Difficulty = 0;  // 1 to 10
    QDateTime LastJudged;   // invalid in a state not yet judged at a time
    bool operator==(const MemoryState&) const = default;
};

Grade GradeOf(bool correct);

// Stability and difficulty after a first grade (LastJudged left as it is).
MemoryState FirstMemory(Grade grade, const MemoryParameters& p = {});

// Stability and difficulty after a grade `elapsedDays` whole days after the last one: 0 is a
// judgement on the same day, which takes FSRS's same-day rule (LastJudged left as it is).
MemoryState NextMemory(const MemoryState& before, Grade grade, int elapsedDays, const MemoryParameters& p = {});

// The state after a judgement at `when`: the first one when there is nothing before.
MemoryState Judge(const std::optional<MemoryState>& before, Grade grade, const QDateTime& when,
                  const MemoryParameters& p = {});

// The hour of the night at which one day of play turns into the next, as flash-card programs
// count it: a miss at 23:50 and a hit at 00:10 are one evening's play.
inline constexpr int kDayTurnsAtHour = 4;

// The day of play a time falls on: its local date, until kDayTurnsAtHour on the local clock the
// day before (on the nights the clocks change too).
QDate DayOfPlay(const QDateTime& time);

// Whole days from one time to a later one as the player's days of play count them; 0 on the
// same day, when the clock has gone back, and from or to an invalid time.
int ElapsedDays(const QDateTime& from, const QDateTime& to);

// The chance of recall `days` after the last judgement (fractions allowed): 0.9 at days == stability.
double Retrievability(double days, double stability, const MemoryParameters& p = {});

// The number Retrievability raises to −decay: recall falls as it grows, and is a function of it
// alone, so idioms can be ordered by it without the power.
double ForgettingBase(double days, double stability, const MemoryParameters& p = {});

// The chance of recall at `now`, counting the time since the last judgement to the millisecond.
double RecallAt(const MemoryState& state, const QDateTime& now, const MemoryParameters& p = {});
// ForgettingBase at `now`, as RecallAt counts the time.
double ForgettingAt(const MemoryState& state, const QDateTime& now, const MemoryParameters& p = {});
// The same `msecs` after the last judgement.
double ForgettingAfter(qint64 msecs, double stability, const MemoryParameters& p = {});

// Days (fractions too) from a judgement until recall falls to `retention`: at 0.9 the stability.
double DaysUntilRecall(double stability, double retention, const MemoryParameters& p = {});

// Whole days until recall falls to `desiredRetention` (rounded, at least one day, at most the
// maximum): at 0.9 the stability itself.
int IntervalDays(double stability, double desiredRetention, const MemoryParameters& p = {});

// When the idiom is next due for that retention.
QDateTime DueAt(const MemoryState& state, double desiredRetention, const MemoryParameters& p = {});
