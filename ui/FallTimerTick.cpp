/*
 * Passes the fall timer's tick straight on to FallTick.
 */
#include "FallTimerTick.h"

#include "../core/GameState.h"
#include "../play/FallingBall.h"

void FallTimerTick(GameState& g, Desktop& desktop) {
    FallTick(g, desktop);
}
