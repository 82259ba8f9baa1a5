#pragma once

#include <functional>

#include "MistakePlayer.h"
#include "Simulation.h"
#include "TimeUpFixture.h"

// Short rounds with low targets, so that a player who errs on purpose still plays a game through.
inline void ShortRounds(Game& t, quint64 seed) {
    t.g.Random.Seed(seed);
    t.g.Logo.Visible = false;
    t.g.RoundSeconds = {0, 150, 180, 180};
    t.g.RoundTarget = {{{8, 12, 12}, {8, 12, 12}}};
}

// Every third problem of a round built wrong.
inline MistakePlayer::Plan EveryThirdWrong(int, int deal) {
    MistakePlayer::Plan plan;
    plan.wrong = deal % 3 == 1;
    return plan;
}

// Plays up to six rounds (a round lost is played again) until round 3 is cleared, calling
// `afterEvent` after every event and as each round starts.
inline void PlayRounds(Game& t, Simulation& sim, const std::function<void()>& afterEvent) {
    sim.afterEvent = afterEvent;
    for (int rounds = 0; rounds < 6 && !testing::Test::HasFatalFailure(); ++rounds) {
        t.Press(Key::Enter);
        sim.Sync();
        afterEvent();
        ASSERT_TRUE(sim.RunUntil([&] { return Judged(t.g); }, 1000));
        if (t.g.RoundCleared && t.g.Round == 3) break;
    }
}
