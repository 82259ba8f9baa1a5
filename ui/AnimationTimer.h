#pragma once

struct GameState;
class Desktop;

// The animation timer's tick runs the first mode that applies: the title, the end of a
// cleared game, or the clearing of a correct row.
void AnimationTick(GameState& g, Desktop& desktop);
