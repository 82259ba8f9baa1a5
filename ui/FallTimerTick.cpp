#include "FallTimerTick.h"

#include "../core/GameState.h"
#include "../play/FallingBall.h"
#include "../store/ReviewFile.h"

void FallTimerTick(GameState& g, Desktop& desktop) {
    FallTick(g, desktop);
    if (g.GameOverShown) KeepReview(g, desktop);
}
