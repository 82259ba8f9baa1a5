#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <random>

#include "core/MemoryModel.h"
#include "core/ProblemRange.h"

// What a learner's hidden memory is; the game's scheduler knows none of them exactly.
enum class LearnerKind {
    // FSRS-6 with weights of their own, each published default w_i times exp(N(0, 0.15²)), kept
    // in the ranges fsrs-rs allows: the long tail of the defaults (w20 about 0.15).
    Fsrs,
    // The same, but w20 drawn around 0.5 (0.5 × exp(N(0, 0.15²)), kept in 0.1 to 0.8): a steeper
    // curve, so an idiom not reviewed is forgotten sooner.
    Steep,
    // Exponential forgetting, R = 2^(−t/h) with t in days since the last meeting. A miss sets h to
    // one day times the learner's own factor (exp(N(0, 0.3²))); a success multiplies h by
    // 1 + 1.5·min(1, (1 − R)/0.5), R the recall at that meeting, so cramming earns nothing.
    HalfLife,
    // FSRS-6 as `Fsrs`, but the kanji weigh: an idiom of 中学校 kanji starts weaker and gains
    // more slowly than one of 小学校 kanji, one of 常用外 kanji more so. Each learner draws two
    // factors per class: the first stability × start (中学校 0.6, 常用外 0.35, each
    // × exp(N(0, 0.2²))), and a success's gain in stability × gain (中学校 0.75, 常用外 0.5, each
    // × exp(N(0, 0.15²))); 常用外's never above 中学校's, all within 0.05 to 1. A prior known
    // idiom's stability takes the start factor too. Built-in idioms are classed by their kanji
    // with the bank's rule (BuiltinKanjiClasses.cpp); added problems count as 小学校.
    Kanji,
};

const char* KindName(LearnerKind kind);
std::optional<LearnerKind> KindNamed(const QString& name);

// A learner with a hidden memory of the given kind, drawn from `seed`: learners of every kind
// with the same seed have the same prior knowledge and, for the FSRS kinds, the same weights
// but w20.
//
// Prior knowledge: a fraction of the built-in idioms, drawn per learner from U(0, 0.5), is known
// before the first day, each with a stability drawn log-uniformly from 5 to 100 days as of the
// day before the first, and the difficulty a first Good gives; a half-life learner has the
// half-life that gives the same recall of 0.9 after that many days (6.6 times it). Added
// problems, dictionary idioms and the other built-in idioms are unknown: recall 0 until met.
class SimulatedLearner {
public:
    SimulatedLearner(LearnerKind kind, quint64 seed, const QStringList& builtinIdioms, const QDateTime& firstDay);

    // The learner meets the idiom at `now`: recalls it or not, drawn from the true memory with
    // the learner's own random source, then sees the answer (Good when recalled, else Again).
    bool Attempt(const QString& idiom, const QDateTime& now);

    // The true chance of recall at `now`: 0 for an idiom never learnt.
    double Recall(const QString& idiom, const QDateTime& now) const;

    const QSet<QString>& Met() const { return met_; }
    const MemoryParameters& Weights() const { return weights_; }

private:
    // A kanji learner's factors for the idiom's class; 1 for any other kind.
    double StartFactor(const QString& idiom) const;
    double GainFactor(const QString& idiom) const;

    struct HalfLife {
        double Days;
        QDateTime Last;
    };

    LearnerKind kind_;
    MemoryParameters weights_;
    double missHalfLife_ = 1;  // days, for a half-life learner
    // For a kanji learner, by KanjiClass − 1: the start and gain factors (1 for 小学校).
    std::array<double, 3> start_{1, 1, 1}, gain_{1, 1, 1};
    QHash<QString, MemoryState> memory_;
    QHash<QString, HalfLife> halfLives_;
    QSet<QString> met_;
    std::mt19937_64 draws_;
};
