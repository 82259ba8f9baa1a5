#pragma once

#include <QString>

struct GameState;
class Desktop;

inline const QString kClearReviewQuestion = QStringLiteral("復習の一覧をすべて消しますか？\r正解と間違いの回数も消えます。\r消した記録は元に戻せません。");

// The 復習 command: the idioms the player met and how well they are remembered, in a window that
// holds the round still.
void OpenReview(GameState& g, Desktop& desktop);
