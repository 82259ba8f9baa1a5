#include "MemoryModel.h"

#include <algorithm>
#include <cmath>

namespace {

using Weights = std::array<double, 21>;

// FSRS's bounds: a state read back from anywhere stays inside them too.
constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;
constexpr double kMinDifficulty = 1;
constexpr double kMaxDifficulty = 10;
constexpr double kMillisecondsPerDay = 24.0 * 60 * 60 * 1000;

double ClampStability(double s) { return std::clamp(s, kMinStability, kMaxStability); }
double ClampDifficulty(double d) { return std::clamp(d, kMinDifficulty, kMaxDifficulty); }
int Number(Grade g) { return static_cast<int>(g); }

// The forgetting curve's factor, chosen so that recall is 0.9 after `stability` days.
double CurveFactor(double decay) {
    // Dealing asks the recall of every idiom met at every deal: the defaults' factor is worked
    // out once, the same number.
    static const double kDecay = MemoryParameters{}.W[20];
    static const double kFactor = std::pow(0.9, -1 / kDecay) - 1;
    return decay == kDecay ? kFactor : std::pow(0.9, -1 / decay) - 1;
}

// Unclamped: the mean reversion pulls toward the raw value for Easy, below 1 with the defaults.
double InitialDifficulty(Grade g, const Weights& w) { return w[4] - std::exp(w[5] * (Number(g) - 1)) + 1; }

double NextDifficulty(double d, Grade g, const Weights& w) {
    const double step = -w[6] * (Number(g) - 3);
    const double damped = d + step * (10 - d) / 9;  // steps shrink as D nears the top
    return ClampDifficulty(w[7] * InitialDifficulty(Grade::Easy, w) + (1 - w[7]) * damped);
}

double StabilityAfterRecall(double s, double d, double r, Grade g, const Weights& w) {
    const double hardPenalty = g == Grade::Hard ? w[15] : 1;
    const double easyBonus = g == Grade::Easy ? w[16] : 1;
    return s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - r)) - 1) *
                        hardPenalty * easyBonus);
}

double StabilityAfterLapse(double s, double d, double r, const Weights& w) {
    const double longTerm =
        w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
    // A lapse never leaves more than a lapse on the same day would.
    return std::min(longTerm, s / std::exp(w[17] * w[18]));
}

double SameDayStability(double s, Grade g, const Weights& w) {
    double increase = std::exp(w[17] * (Number(g) - 3 + w[18])) * std::pow(s, -w[19]);
    // As fsrs-rs and ts-fsrs: only Again may lower stability on the same day.
    if (g != Grade::Again) increase = std::max(increase, 1.0);
    return s * increase;
}

}  // namespace

Grade GradeOf(bool correct) { return correct ? Grade::Good : Grade::Again; }

MemoryState FirstMemory(Grade grade, const MemoryParameters& p) {
    MemoryState state;
    state.Stability = ClampStability(p.W[Number(grade) - 1]);
    state.Difficulty = ClampDifficulty(InitialDifficulty(grade, p.W));
    return state;
}

MemoryState NextMemory(const MemoryState& before, Grade grade, int elapsedDays, const MemoryParameters& p) {
    const double s = ClampStability(before.Stability);
    const double d = ClampDifficulty(before.Difficulty);
    MemoryState after = before;
    if (elapsedDays <= 0) {
        after.Stability = SameDayStability(s, grade, p.W);
    } else {
        const double r = Retrievability(elapsedDays, s, p);
        after.Stability = grade == Grade::Again ? StabilityAfterLapse(s, d, r, p.W)
                                                : StabilityAfterRecall(s, d, r, grade, p.W);
    }
    after.Stability = ClampStability(after.Stability);
    after.Difficulty = NextDifficulty(d, grade, p.W);
    return after;
}

MemoryState Judge(const std::optional<MemoryState>& before, Grade grade, const QDateTime& when,
                  const MemoryParameters& p) {
    MemoryState after = before ? NextMemory(*before, grade, ElapsedDays(before->LastJudged, when), p)
                               : FirstMemory(grade, p);
    after.LastJudged = when;
    return after;
}

QDate DayOfPlay(const QDateTime& time) {
    // By the wall clock: four hours of real time back would turn the day at 03:00 or 05:00 on the
    // nights the clocks change.
    const QDateTime local = time.toLocalTime();
    const QDate day = local.time().hour() < kDayTurnsAtHour ? local.date().addDays(-1) : local.date();
    // Within four digits of year, as the record writes a date: the night of 1 January of the year 1
    // would be the year before it.
    static const QDate kFirst(1, 1, 1), kLast(9999, 12, 31);
    return day.isValid() ? std::clamp(day, kFirst, kLast) : day;
}

int ElapsedDays(const QDateTime& from, const QDateTime& to) {
    return std::max<qint64>(0, DayOfPlay(from).daysTo(DayOfPlay(to)));
}

double ForgettingBase(double days, double stability, const MemoryParameters& p) {
    return 1 + CurveFactor(p.W[20]) * std::max(days, 0.0) / ClampStability(stability);
}

namespace {

double RecallOfBase(double base, const MemoryParameters& p) { return std::pow(base, -p.W[20]); }

}  // namespace

double Retrievability(double days, double stability, const MemoryParameters& p) {
    return RecallOfBase(ForgettingBase(days, stability, p), p);
}

double ForgettingAt(const MemoryState& state, const QDateTime& now, const MemoryParameters& p) {
    return ForgettingAfter(state.LastJudged.msecsTo(now), state.Stability, p);
}

double ForgettingAfter(qint64 msecs, double stability, const MemoryParameters& p) {
    return ForgettingBase(double(msecs) / kMillisecondsPerDay, stability, p);
}

double RecallAt(const MemoryState& state, const QDateTime& now, const MemoryParameters& p) {
    return RecallOfBase(ForgettingAt(state, now, p), p);
}

double DaysUntilRecall(double stability, double retention, const MemoryParameters& p) {
    const double decay = p.W[20];
    return ClampStability(stability) / CurveFactor(decay) * (std::pow(retention, -1 / decay) - 1);
}

int IntervalDays(double stability, double desiredRetention, const MemoryParameters& p) {
    const double days = DaysUntilRecall(stability, desiredRetention, p);
    return static_cast<int>(std::clamp(std::round(days), 1.0, double(p.MaximumIntervalDays)));
}

QDateTime DueAt(const MemoryState& state, double desiredRetention, const MemoryParameters& p) {
    return state.LastJudged.addDays(IntervalDays(state.Stability, desiredRetention, p));
}
