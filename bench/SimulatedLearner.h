#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <random>

#include "core/MemoryModel.h"

// A learner with a hidden memory: FSRS-6 with weights of their own, drawn around the published
// defaults (each w_i times exp(N(0, 0.15²)), kept in the ranges fsrs-rs allows), so that the
// game's scheduler, which uses the defaults, does not know this learner exactly.
//
// Prior knowledge: a fraction of the built-in idioms, drawn per learner from U(0, 0.5), is known
// before the first day, each with a stability drawn log-uniformly from 5 to 100 days as of the
// day before the first, and the difficulty a first Good gives. Added problems (made up) and the
// other built-in idioms are unknown: recall 0 until first met.
class SimulatedLearner {
public:
    SimulatedLearner(quint64 seed, const QStringList& builtinIdioms, const QDateTime& firstDay);

    // The learner meets the idiom at `now`: recalls it or not, drawn from the true memory with
    // the learner's own random source, then sees the answer (Good when recalled, else Again).
    bool Attempt(const QString& idiom, const QDateTime& now);

    // The true chance of recall at `now`: 0 for an idiom never learnt.
    double Recall(const QString& idiom, const QDateTime& now) const;

    const QSet<QString>& Met() const { return met_; }
    const MemoryParameters& Weights() const { return weights_; }

private:
    MemoryParameters weights_;
    QHash<QString, MemoryState> memory_;
    QSet<QString> met_;
    std::mt19937_64 draws_;
};
