#pragma once

#include <QString>

#include "../core/GameState.h"

// Problem numbers: the built-in problems first, then the player's own, then the dictionary's.
inline int BankSize(const GameState& g) { return kBuiltinCount + g.AddedCount; }

inline const QString& IdiomOf(const GameState& g, int n) {
    return n < kBuiltinCount ? g.BuiltinIdiom[n] : g.AddedIdiom[n - kBuiltinCount];
}

inline bool InPlay(const GameState& g, const QString& idiom) {
    for (const QString& s : g.SlotIdiom)
        if (s == idiom) return true;
    return false;
}

// The first problem with this idiom, or −1 when the bank has none: looked up, since dealing asks
// it of every due idiom and the bank may hold thousands.
inline int ProblemNumberOf(const GameState& g, const QString& idiom) { return g.ProblemIndex.value(idiom, -1); }
