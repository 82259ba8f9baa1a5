#pragma once

#include <QString>

struct GameState;

inline const QString kPauseMessage = QStringLiteral("一時停止中");
inline const QString kPauseMessageWithInstruction = QStringLiteral("一時停止中\rSpaceキーを押すと\r再開します。");

// Empties the pit and the slots, advances the round when due and writes the round's display.
void SetUpRound(GameState& g);

// Pauses a running round, or resumes a paused one.
void TogglePause(GameState& g);

// Opening any of the three top menus pauses a running round. In the wait for a time-up
// judgement, which cannot be paused, it holds the round still until the menu closes.
void OnTopMenuOpened(GameState& g);
void OnTopMenuClosed(GameState& g);
