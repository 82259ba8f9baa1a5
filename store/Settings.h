#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "../core/ProblemRange.h"

struct GameState;
class Desktop;

// Applies "data\Settei.ini" and "data\Font.dat" at start-up.
void ApplyStoredSettings(GameState& g, Desktop& desktop);

// The same with the two files given as bytes (nothing for a missing file).
void ApplySettings(GameState& g, Desktop& desktop, const std::optional<QByteArray>& settings,
                   const std::optional<QByteArray>& fontStyle);

// The font command: the chosen face on the 54 slot labels, stored at once.
void ChooseTypeface(GameState& g, Desktop& desktop);

// The sound command: switches effects on or off, stored at once.
void ToggleSound(GameState& g, Desktop& desktop);

// The switch of dealing that teaches, stored at once in a section of its own.
void ToggleDealWeakIdioms(GameState& g, Desktop& desktop);
// 出題範囲: kept at once, dealt from the next new game on.
void ChooseProblemRange(GameState& g, Desktop& desktop, ProblemRange range);
