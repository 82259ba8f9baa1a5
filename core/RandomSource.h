#pragma once

#include <QtGlobal>
#include <deque>
#include <random>

// The one random source of the game: seeded once from the clock at start-up.
// Tests seed it, or script the exact numbers it returns.
class RandomSource {
public:
    void Seed(quint64 seed) { engine_.seed(seed); }

    // A uniform integer in [0, n), n ≥ 1.
    int Uniform(int n);

    // The next draws return these values (each taken modulo its n), before the generator resumes.
    void Script(std::initializer_list<int> values) { scripted_.insert(scripted_.end(), values); }
    bool HasScript() const { return !scripted_.empty(); }

    // Draws made so far: a handler's share shows whether a loop of draws ran away.
    quint64 DrawCount() const { return draws_; }

private:
    std::mt19937_64 engine_{0};
    std::deque<int> scripted_;
    quint64 draws_ = 0;
};
