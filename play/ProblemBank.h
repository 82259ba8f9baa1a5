#pragma once

#include <QString>

#include "../core/GameState.h"

// Problem numbers: the built-in problems first, then the player's own.
inline int BankSize(const GameState& g) { return kBuiltinCount + g.AddedCount; }

inline const QString& IdiomOf(const GameState& g, int n) {
    return n < kBuiltinCount ? g.BuiltinIdiom[n] : g.AddedIdiom[n - kBuiltinCount];
}

inline bool InPlay(const GameState& g, const QString& idiom) {
    for (const QString& s : g.SlotIdiom)
        if (s == idiom) return true;
    return false;
}

// The first problem with this idiom, or −1 when the bank has none.
inline int ProblemNumberOf(const GameState& g, const QString& idiom) {
    for (int n = 0; n < BankSize(g); ++n)
        if (IdiomOf(g, n) == idiom) return n;
    return -1;
}
