/*
 * Passes timer ticks on to ClearingTick, but only while Clearing is set.
 */
#include "AnimationTimer.h"

#include "../core/GameState.h"
#include "Clearing.h"

void SeikaiTimerTimer(GameState& g, Desktop& desktop) {
    if (g.Clearing) ClearingTick(g, desktop);
}
