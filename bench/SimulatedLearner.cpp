/*
 * Simulates a player whose true memory decides whether an idiom is recalled. The constructor draws
 * the learner's parameters and prior knowledge from the seed; each Attempt then asks Recall for
 * the chance, draws the outcome and stores the updated memory. Half-life learners keep their state
 * in `halfLives_`, the other kinds in `memory_`, and an idiom missing from its map has recall 0.
 * Results repeat only if the seed, the order of built-in idioms and the sequence of attempts are
 * the same.
 */
#include "SimulatedLearner.h"

#include <algorithm>
#include <cmath>

#include "BuiltinKanjiClasses.h"
#include "core/DictionaryBank.h"

namespace {

// The ranges fsrs-rs clamps FSRS-6's weights to (w0 to w20).
constexpr std::array<std::pair<double, double>, 21> kWeightRange{{
    {0.001, 100}, {0.001, 100}, {0.001, 100}, {0.001, 100}, {1, 10},   {0.001, 4}, {0.001, 4},
    {0.001, 0.75}, {0, 4.5},    {0, 0.8},     {0.001, 3.5}, {0.001, 5}, {0.001, 0.25}, {0.001, 0.9},
    {0, 4},       {0, 1},       {1, 6},       {0, 2},       {0, 2},    {0, 0.8},   {0.1, 0.8},
}};
constexpr double kWeightSpread = 0.15;
constexpr double kSteepDecay = 0.5;
constexpr double kMostKnown = 0.5;
constexpr double kPriorStabilityLow = 5, kPriorStabilityHigh = 100;
constexpr double kMissHalfLifeSpread = 0.3;
constexpr double kMillisecondsPerDay = 24.0 * 60 * 60 * 1000;

// A kanji learner's factors by class (中学校, 常用外): centres and spreads, and their bounds.
constexpr double kStartJuniorHigh = 0.6, kStartBeyondJoyo = 0.35, kStartSpread = 0.2;
constexpr double kGainJuniorHigh = 0.75, kGainBeyondJoyo = 0.5, kGainSpread = 0.15;
constexpr double kLeastFactor = 0.05;

KanjiClass ClassOf(const QString& idiom) {
    // Built on the first call and kept, since a kanji learner looks up classes at every attempt.
    // Idioms the bank lacks fall through to BuiltinKanjiClass.
    static const QHash<QString, KanjiClass> dictionary = [] {
        QHash<QString, KanjiClass> classes;
        for (const DictionaryIdiom& d : DictionaryBank()) classes.insert(d.Idiom, d.Class);
        return classes;
    }();
    const auto it = dictionary.constFind(idiom);
    return it != dictionary.cend() ? *it : BuiltinKanjiClass(idiom);
}

// Half-lives per day of FSRS stability: both curves at 0.9 after that many days.
const double kHalfLivesPerStability = std::log(2.0) / -std::log(0.9);

double HalfLifeRecall(double halfLifeDays, const QDateTime& last, const QDateTime& now) {
    // A `now` before the last meeting counts as no time passed, which keeps recall from exceeding
    // 1.
    const double days = std::max(0.0, double(last.msecsTo(now)) / kMillisecondsPerDay);
    return std::exp2(-days / halfLifeDays);
}

}  // namespace

const char* KindName(LearnerKind kind) {
    switch (kind) {
    case LearnerKind::Fsrs: return "fsrs";
    case LearnerKind::Steep: return "steep";
    case LearnerKind::HalfLife: return "halflife";
    case LearnerKind::Kanji: return "kanji";
    }
    return "?";
}

std::optional<LearnerKind> KindNamed(const QString& name) {
    // Names come from KindName, so the two directions cannot disagree, but a new kind must be
    // added to this list too. The match is exact, case included.
    for (LearnerKind k : {LearnerKind::Fsrs, LearnerKind::Steep, LearnerKind::HalfLife, LearnerKind::Kanji})
        if (name == QLatin1String(KindName(k))) return k;
    return std::nullopt;
}

SimulatedLearner::SimulatedLearner(LearnerKind kind, quint64 seed, const QStringList& builtinIdioms,
                                   const QDateTime& firstDay)
    : kind_(kind), draws_(seed ^ 0x9e3779b97f4a7c15ULL) {
    // Streams of their own: drawn from `make`, they would move every other learner's numbers.
    std::mt19937_64 own(seed ^ 0x6a09e667f3bcc909ULL);
    missHalfLife_ = std::exp(std::normal_distribution<double>(0, kMissHalfLifeSpread)(own));
    if (kind == LearnerKind::Kanji) {
        std::mt19937_64 kanji(seed ^ 0xbb67ae8584caa73bULL);
        std::normal_distribution<double> startSpread(0, kStartSpread), gainSpread(0, kGainSpread);
        const auto within = [](double f, double most) { return std::clamp(f, kLeastFactor, most); };
        start_[1] = within(kStartJuniorHigh * std::exp(startSpread(kanji)), 1);
        // The class 1 factor is the upper bound here, so it must be drawn first: a draw of 0.7
        // against a `start_[1]` of 0.55 becomes 0.55.
        start_[2] = within(kStartBeyondJoyo * std::exp(startSpread(kanji)), start_[1]);
        gain_[1] = within(kGainJuniorHigh * std::exp(gainSpread(kanji)), 1);
        gain_[2] = within(kGainBeyondJoyo * std::exp(gainSpread(kanji)), gain_[1]);
    }
    std::mt19937_64 make(seed);
    std::normal_distribution<double> spread(0, kWeightSpread);
    // Every kind draws the same numbers from `make`, so a seed's prior knowledge is one.
    for (size_t i = 0; i < weights_.W.size(); ++i) {
        const double factor = std::exp(spread(make));
        // Only the centre differs for a steep learner; the factor is drawn all the same, so the
        // draws after it do not shift.
        const double centre = i == 20 && kind == LearnerKind::Steep ? kSteepDecay : weights_.W[i];
        weights_.W[i] = std::clamp(centre * factor, kWeightRange[i].first, kWeightRange[i].second);
    }
    const double known = std::uniform_real_distribution<double>(0, kMostKnown)(make);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_real_distribution<double> logStability(std::log(kPriorStabilityLow), std::log(kPriorStabilityHigh));
    // Needs the finished weights, so it must come after the loop above.
    const double difficulty = FirstMemory(Grade::Good, weights_).Difficulty;
    const QDateTime learnt = firstDay.addDays(-1);
    for (const QString& idiom : builtinIdioms) {
        const bool isKnown = unit(make) < known;
        const double stability = std::exp(logStability(make));  // drawn for every idiom: the stream stays aligned
        if (!isKnown) continue;
        if (kind == LearnerKind::HalfLife) halfLives_.insert(idiom, HalfLife{stability * kHalfLivesPerStability, learnt});
        else memory_.insert(idiom, MemoryState{stability * StartFactor(idiom), difficulty, learnt});
    }
}

double SimulatedLearner::StartFactor(const QString& idiom) const {
    // The class value less one is the index, so ClassOf must give 1 to 3.
    return kind_ == LearnerKind::Kanji ? start_[size_t(ClassOf(idiom)) - 1] : 1.0;
}

double SimulatedLearner::GainFactor(const QString& idiom) const {
    return kind_ == LearnerKind::Kanji ? gain_[size_t(ClassOf(idiom)) - 1] : 1.0;
}

bool SimulatedLearner::Attempt(const QString& idiom, const QDateTime& now) {
    // Taken before anything is stored, because both the draw and the half-life growth need the
    // recall as it stood at this meeting.
    const double recall = Recall(idiom, now);
    const bool recalled = std::uniform_real_distribution<double>(0, 1)(draws_) < recall;
    met_.insert(idiom);
    if (kind_ == LearnerKind::HalfLife) {
        double days = missHalfLife_;
        // The draw is never below 0, so a success means recall was above 0 and an entry exists.
        // With a half-life of 10 days, a success after 10 days has R = 0.5 and gives 10 × 2.5 = 25
        // days; at R = 0.9 it gives only 13.
        if (recalled) days = halfLives_.value(idiom).Days * (1 + 1.5 * std::min(1.0, (1 - recall) / 0.5));
        halfLives_.insert(idiom, HalfLife{days, now});
        return recalled;
    }
    const auto it = memory_.constFind(idiom);
    const std::optional<MemoryState> before = it == memory_.cend() ? std::nullopt : std::optional(*it);
    MemoryState after = Judge(before, GradeOf(recalled), now, weights_);
    // An idiom with no memory has recall 0, so its first meeting is always a miss, and the start
    // factor scales the stability that miss gives. Later only growth after a success is scaled:
    // from 10 to 30 with a gain factor of 0.5 becomes 20. Losses after a miss stay as Judge gave
    // them.
    if (!before) after.Stability *= StartFactor(idiom);
    else if (recalled && after.Stability > before->Stability)
        after.Stability = before->Stability + GainFactor(idiom) * (after.Stability - before->Stability);
    memory_.insert(idiom, after);
    return recalled;
}

double SimulatedLearner::Recall(const QString& idiom, const QDateTime& now) const {
    if (kind_ == LearnerKind::HalfLife) {
        const auto it = halfLives_.constFind(idiom);
        return it == halfLives_.cend() ? 0.0 : HalfLifeRecall(it->Days, it->Last, now);
    }
    const auto it = memory_.constFind(idiom);
    return it == memory_.cend() ? 0.0 : RecallAt(*it, now, weights_);
}
