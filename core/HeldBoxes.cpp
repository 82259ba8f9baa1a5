#include "HeldBoxes.h"

TimersHeld::TimersHeld(GameState& g)
    : g_(g), wasRunning_{g.FallTimer.Enabled, g.AnimationTimer.Enabled, g.RoundClock.Enabled} {
    g.FallTimer.Enabled = g.AnimationTimer.Enabled = g.RoundClock.Enabled = false;
}

TimersHeld::~TimersHeld() {
    g_.FallTimer.Enabled = wasRunning_[0];
    g_.AnimationTimer.Enabled = wasRunning_[1];
    g_.RoundClock.Enabled = wasRunning_[2];
}

void ShowMessageBox(GameState& g, Desktop& desktop, const QString& text) {
    TimersHeld held(g);
    desktop.ShowMessage(text);
}

void ShowErrorBox(GameState& g, Desktop& desktop, const QString& text) {
    TimersHeld held(g);
    desktop.ShowError(text);
}

Desktop::Answer AskYesNo(GameState& g, Desktop& desktop, const QString& text) {
    TimersHeld held(g);
    return desktop.AskYesNo(text);
}

Desktop::Answer AskYesNoCancel(GameState& g, Desktop& desktop, const QString& text) {
    TimersHeld held(g);
    return desktop.AskYesNoCancel(text);
}

std::optional<ChosenFont> ChooseFont(GameState& g, Desktop& desktop, const FontSpec& current) {
    TimersHeld held(g);
    return desktop.ChooseFont(current);
}
