#pragma once

struct GameState;

// A slot's meaning, with its reading and its 復習 sign: whatever empties the meaning takes
// the other two with it, so that no sign is ever left beside a meaning that has gone.
void ClearMeaning(GameState& g, int s);

// The 復習 sign of a problem dealt back for review, beside its meaning at the meaning's height.
void ShowReviewSign(GameState& g, int s);
