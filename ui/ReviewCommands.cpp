/*
 * Opens the review window while the round is held, and hands it a callback that clears the records
 * if the player agrees.
 */
#include "ReviewCommands.h"

#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "../store/ReviewFile.h"

void OpenReview(GameState& g, Desktop& desktop) {
    TimersHeld held(g);
    // The player's typeface, as the balls and the labels beside the pit show it.
    FontSpec typeface;
    typeface.Name = g.BallLabel[0][0].Font.Name;
    typeface.Style = g.BallLabel[0][0].Font.Style;
    desktop.ShowReview(OverviewOf(g.Review, desktop.Now()), typeface, [&]() -> std::optional<ReviewOverview> {
        // Any answer but Yes leaves the records alone and returns nullopt; after Yes the window
        // gets an overview of the emptied list.
        if (AskYesNo(g, desktop, kClearReviewQuestion, Desktop::Answer::No) != Desktop::Answer::Yes) return std::nullopt;
        ClearEntries(g.Review);
        g.Review.Changed = true;
        KeepReview(g, desktop);
        return OverviewOf(g.Review, desktop.Now());
    });
}
