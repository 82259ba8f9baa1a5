/*
 * Counts the round down and, once a cleared game's scores are written, starts the ending.
 */
#include "RoundClockTick.h"

#include "../core/GameState.h"
#include "../play/RoundClock.h"
#include "../store/SavedGame.h"

void ClockTick(GameState& g, Desktop& desktop) {
    const ClockOutcome outcome = CountDownRound(g, desktop);
    if (outcome != ClockOutcome::GameCleared) return;
    if (!WriteBestScores(g, desktop)) return;
    // Reset before the timer is enabled, so the ending counts from zero.
    g.AnimTick = 0;
    g.AnimationTimer.Enabled = true;
}
