#include "HeldBoxes.h"

TimersHeld::TimersHeld(GameState& g)
    : g_(g), wasRunning_{g.Timer1.Enabled, g.SeikaiTimer.Enabled, g.KeikaTimer.Enabled} {
    g.Timer1.Enabled = g.SeikaiTimer.Enabled = g.KeikaTimer.Enabled = false;
}

TimersHeld::~TimersHeld() {
    g_.Timer1.Enabled = wasRunning_[0];
    g_.SeikaiTimer.Enabled = wasRunning_[1];
    g_.KeikaTimer.Enabled = wasRunning_[2];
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
