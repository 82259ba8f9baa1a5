#include "SaveCommands.h"

#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "../play/RoundSetUp.h"
#include "../store/ReviewFile.h"
#include "../store/SavedGame.h"

namespace {

const QString kSaveQuestion = QStringLiteral("ゲームを保存しますか？\r以前のデータは破棄されます。");

// `saved` tells whether a save was written on the way, which tried the record of 復習 too.
bool MayClose(GameState& g, Desktop& desktop, bool& saved) {
    if (g.TitleShowing) return true;
    if (g.Round == 3 && g.RoundCleared) return true;
    if (g.Logo.Visible) return true;
    if (g.JustSaved) return true;
    if (g.AnimationTimer.Enabled) {
        g.CloseAfterClear = true;
        return false;
    }
    if (!g.Paused) TogglePause(g);
    switch (AskYesNoCancel(g, desktop, kSaveQuestion)) {
        case Desktop::Answer::Yes:
            // A save that failed has been reported; the window stays open.
            saved = SaveGame(g, desktop);
            return saved;
        case Desktop::Answer::No:
            return true;
        case Desktop::Answer::Cancel:
            TogglePause(g);
            return false;
    }
    return false;
}

}  // namespace

bool AnswerCloseRequest(GameState& g, Desktop& desktop) {
    bool saved = false;
    if (!MayClose(g, desktop, saved)) return false;
    // What the round in play has judged so far goes with the game: 復習 keeps it. The save has
    // tried already, and told the player should it have failed: once is enough.
    if (!saved) KeepReview(g, desktop);
    return true;
}

void SaveFromMenu(GameState& g, Desktop& desktop) {
    // A row half cleared would resume as a full row, judged wrong: the save waits for the clear.
    if (g.Clearing) {
        g.SaveAfterClear = true;
        return;
    }
    if (AskYesNoCancel(g, desktop, kSaveQuestion) != Desktop::Answer::Yes) return;
    if (SaveGame(g, desktop)) g.JustSaved = true;
}

void ExitFromMenu(GameState& g) { g.CloseRequested = true; }
