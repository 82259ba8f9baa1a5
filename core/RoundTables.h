#pragma once

#include "GameState.h"

// The round's time limit and target. A round or level out of range (only a damaged save
// can give one) has neither: both read as 0.
inline bool RoundInRange(const GameState& g) { return g.Round >= 1 && g.Round <= 3; }

inline int RoundLimitSeconds(const GameState& g) { return RoundInRange(g) ? g.RoundSeconds[g.Round] : 0; }

inline int RoundTargetBalls(const GameState& g) {
    return RoundInRange(g) && (g.Level == 0 || g.Level == 1) ? g.RoundTarget[g.Level][g.Round - 1] : 0;
}

inline int HighScoreOfLevel(const GameState& g) { return g.Level == 1 ? g.HighScore[1] : g.HighScore[0]; }
