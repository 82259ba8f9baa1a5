#pragma once

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "ui/RoundClockTick.h"

// A round in its last second, its last ball resting on the floor beside three others of a
// correct row; `score` balls cleared so far. The clock's tick has found the time up: the
// judgement waits for the ball.
inline void RestingAtTimeUp(Game& t, int score = 12) {
    t.desktop.MakeDataFolder();
    t.desktop.WriteResultBitmaps();
    t.g.Logo.Visible = false;  // past the title
    t.Playing(1);
    t.PutProblem(0, QStringLiteral("一期一会"), 0);
    for (int k = 0; k < 3; ++k) t.LayBall(0, k, 0, k);
    t.Fly(0, 3, 0, 3);
    t.g.ElapsedSeconds = 599;
    t.g.RoundScore = score;
    ClockTick(t.g, t.desktop);
    ASSERT_FALSE(t.g.Playing) << "the judgement waits for the resting ball";
    ASSERT_TRUE(t.g.FallTimer.Enabled && t.g.RoundClock.Enabled);
}

inline bool Judged(const GameState& g) { return g.RoundCleared || g.GameOverShown; }
