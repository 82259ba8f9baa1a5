#pragma once

#include <QString>
#include <array>
#include <optional>

#include "Desktop.h"
#include "GameState.h"

// A modal box keeps the window's event loop turning, so the game's timers would go on firing
// beneath it: the ball would land and the clock run out behind a question. While a box or
// dialog of the game is open, the three timers are held; those that ran go on after it.
// The timers that ran, stopped; and started again.
std::array<bool, 3> StopTimers(GameState& g);
void RestartTimers(GameState& g, const std::array<bool, 3>& ran);

class TimersHeld {
public:
    explicit TimersHeld(GameState& g);
    ~TimersHeld();
    TimersHeld(const TimersHeld&) = delete;
    TimersHeld& operator=(const TimersHeld&) = delete;

private:
    GameState& g_;
    std::array<bool, 3> wasRunning_;
};

// The game's boxes, each holding the round still while it is open.
void ShowMessageBox(GameState& g, Desktop& desktop, const QString& text);
void ShowErrorBox(GameState& g, Desktop& desktop, const QString& text);
Desktop::Answer AskYesNo(GameState& g, Desktop& desktop, const QString& text, Desktop::Answer defaultAnswer);
Desktop::Answer AskYesNoCancel(GameState& g, Desktop& desktop, const QString& text);
std::optional<ChosenFont> ChooseFont(GameState& g, Desktop& desktop, const FontSpec& current);
