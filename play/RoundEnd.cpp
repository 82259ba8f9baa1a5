/*
 * Closes a round: an optional hook stores what the round counted, and a lost round stops play and
 * puts up its picture and message.
 */
#include "RoundEnd.h"

#include "../core/Desktop.h"
#include "../core/GameState.h"
#include "../core/HeldBoxes.h"
#include "../core/MediaEffects.h"

void KeepRoundsRecord(GameState& g, Desktop& desktop) {
    // With no hook set, nothing is kept.
    if (g.KeepAtRoundEnd) g.KeepAtRoundEnd(g, desktop);
}

void ShowGameOver(GameState& g, Desktop& desktop) {
    g.GameOverShown = true;
    g.Playing = false;
    const ResultPicture picture = ShowResultPicture(g, desktop, QStringLiteral("data\\GameOver.bmp"));
    g.GameOverImage = picture.View;
    if (!picture.Loaded) return;
    ShowMessageBox(g, desktop, QStringLiteral("お疲れ様でした。\rEnterキーを押すとゲームを再開します。"));
}
