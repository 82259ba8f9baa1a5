#pragma once

struct GameState;

// Problem n waits while another idiom of its group is in play, as an idiom waits while it is in
// play itself. The player's own list is not grouped: its problems neither wait nor hold back.
bool HeldBackByGroup(const GameState& g, int n);
