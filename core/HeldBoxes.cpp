/*
 * Each wrapper builds a TimersHeld on its stack, calls the desktop and lets the destructor put the
 * three timers back, so they are restored on every way out, an exception included.
 */
#include "HeldBoxes.h"

std::array<bool, 3> StopTimers(GameState& g) {
    const std::array<bool, 3> ran{g.FallTimer.Enabled, g.AnimationTimer.Enabled, g.RoundClock.Enabled};
    g.FallTimer.Enabled = g.AnimationTimer.Enabled = g.RoundClock.Enabled = false;
    return ran;
}

// Writes all three flags, so a timer switched during the hold returns to its earlier state. Holds
// nest: an inner one records three false values and leaves the timers stopped for the outer one to
// restore.
void RestartTimers(GameState& g, const std::array<bool, 3>& ran) {
    g.FallTimer.Enabled = ran[0];
    g.AnimationTimer.Enabled = ran[1];
    g.RoundClock.Enabled = ran[2];
}

TimersHeld::TimersHeld(GameState& g) : g_(g), wasRunning_(StopTimers(g)) {}

TimersHeld::~TimersHeld() { RestartTimers(g_, wasRunning_); }

void ShowMessageBox(GameState& g, Desktop& desktop, const QString& text) {
    TimersHeld held(g);
    desktop.ShowMessage(text);
}

void ShowErrorBox(GameState& g, Desktop& desktop, const QString& text) {
    TimersHeld held(g);
    desktop.ShowError(text);
}

Desktop::Answer AskYesNo(GameState& g, Desktop& desktop, const QString& text, Desktop::Answer defaultAnswer) {
    TimersHeld held(g);
    return desktop.AskYesNo(text, defaultAnswer);
}

Desktop::Answer AskYesNoCancel(GameState& g, Desktop& desktop, const QString& text) {
    TimersHeld held(g);
    return desktop.AskYesNoCancel(text);
}

std::optional<ChosenFont> ChooseFont(GameState& g, Desktop& desktop, const FontSpec& current) {
    TimersHeld held(g);
    return desktop.ChooseFont(current);
}
