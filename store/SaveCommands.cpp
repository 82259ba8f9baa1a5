/*
 * Decides whether the window may close, and handles the save and exit commands; closing and saving
 * ask the same question and go through SaveGame.
 */
#include "SaveCommands.h"

#include "../core/Desktop.h"
#include "../core/HeldBoxes.h"
#include "../core/GameState.h"
#include "../play/RoundSetUp.h"
#include "SavedGame.h"

namespace {

const QString kSaveQuestion = QStringLiteral("ゲームを保存しますか？\r以前のデータは破棄されます。");

}  // namespace

bool FormCloseQuery(GameState& g, Desktop& desktop) {
    if (g.TitleShowing) return true;
    if (g.Round == 3 && g.RoundCleared) return true;
    if (g.ImgRogo.Visible) return true;
    if (g.JustSaved) return true;
    // While this timer runs the window stays open, and the wish to close is noted in
    // CloseAfterClear.
    if (g.SeikaiTimer.Enabled) {
        g.CloseAfterClear = true;
        return false;
    }
    if (!g.Paused) TogglePause(g);
    switch (AskYesNoCancel(g, desktop, kSaveQuestion)) {
        case Desktop::Answer::Yes:
            // A save that failed has been reported; the window stays open.
            return SaveGame(g, desktop);
        case Desktop::Answer::No:
            return true;
        case Desktop::Answer::Cancel:
            TogglePause(g);
            return false;
    }
    return false;
}

void Save1Click(GameState& g, Desktop& desktop) {
    if (AskYesNoCancel(g, desktop, kSaveQuestion) != Desktop::Answer::Yes) return;
    // Set only after a successful save, so that FormCloseQuery lets the window close without
    // asking again.
    if (SaveGame(g, desktop)) g.JustSaved = true;
}

void Exit1Click(GameState& g) { g.CloseRequested = true; }
