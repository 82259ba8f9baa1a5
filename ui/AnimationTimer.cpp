/*
 * Runs one animation step per tick, then any save that was waiting for a clearing to end.
 */
#include "AnimationTimer.h"

#include <utility>

#include "../core/GameState.h"
#include "../play/Clearing.h"
#include "SaveCommands.h"
#include "TitleScreen.h"

void AnimationTick(GameState& g, Desktop& desktop) {
    if (g.TitleShowing) {
        TitleTick(g, desktop);
    } else if (g.Round == 3 && g.RoundCleared) {
        EndOfGameTick(g, desktop);
    } else if (g.Clearing) {
        ClearingTick(g, desktop);
        // The exchange lowers the flag before saving, so one request saves once.
        if (!g.Clearing && std::exchange(g.SaveAfterClear, false)) SaveFromMenu(g, desktop);
    }
}
