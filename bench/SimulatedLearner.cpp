#include "SimulatedLearner.h"

#include <algorithm>
#include <cmath>

namespace {

// The ranges fsrs-rs clamps FSRS-6's weights to (w0 to w20).
constexpr std::array<std::pair<double, double>, 21> kWeightRange{{
    {0.001, 100}, {0.001, 100}, {0.001, 100}, {0.001, 100}, {1, 10},   {0.001, 4}, {0.001, 4},
    {0.001, 0.75}, {0, 4.5},    {0, 0.8},     {0.001, 3.5}, {0.001, 5}, {0.001, 0.25}, {0.001, 0.9},
    {0, 4},       {0, 1},       {1, 6},       {0, 2},       {0, 2},    {0, 0.8},   {0.1, 0.8},
}};
constexpr double kWeightSpread = 0.15;
constexpr double kMostKnown = 0.5;
constexpr double kPriorStabilityLow = 5, kPriorStabilityHigh = 100;

}  // namespace

SimulatedLearner::SimulatedLearner(quint64 seed, const QStringList& builtinIdioms, const QDateTime& firstDay)
    : draws_(seed ^ 0x9e3779b97f4a7c15ULL) {
    std::mt19937_64 make(seed);
    std::normal_distribution<double> spread(0, kWeightSpread);
    for (size_t i = 0; i < weights_.W.size(); ++i)
        weights_.W[i] = std::clamp(weights_.W[i] * std::exp(spread(make)), kWeightRange[i].first, kWeightRange[i].second);
    const double known = std::uniform_real_distribution<double>(0, kMostKnown)(make);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_real_distribution<double> logStability(std::log(kPriorStabilityLow), std::log(kPriorStabilityHigh));
    const double difficulty = FirstMemory(Grade::Good, weights_).Difficulty;
    for (const QString& idiom : builtinIdioms) {
        const bool isKnown = unit(make) < known;
        const double stability = std::exp(logStability(make));  // drawn for every idiom: the stream stays aligned
        if (isKnown) memory_.insert(idiom, MemoryState{stability, difficulty, firstDay.addDays(-1)});
    }
}

bool SimulatedLearner::Attempt(const QString& idiom, const QDateTime& now) {
    const bool recalled = std::uniform_real_distribution<double>(0, 1)(draws_) < Recall(idiom, now);
    const auto it = memory_.constFind(idiom);
    const std::optional<MemoryState> before = it == memory_.cend() ? std::nullopt : std::optional(*it);
    const MemoryState after = Judge(before, GradeOf(recalled), now, weights_);
    memory_.insert(idiom, after);
    met_.insert(idiom);
    return recalled;
}

double SimulatedLearner::Recall(const QString& idiom, const QDateTime& now) const {
    const auto it = memory_.constFind(idiom);
    return it == memory_.cend() ? 0.0 : RecallAt(*it, now, weights_);
}
