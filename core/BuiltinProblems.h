#pragma once

// The idioms built into the game. Their order is part of the saved-game format:
// a save stores problem numbers, so number n must mean the same idiom in every build.
struct BuiltinProblem {
    const char* Idiom;    // UTF-8, four characters
    const char* Reading;  // UTF-8, hiragana
    const char* Meaning;  // UTF-8
};

inline constexpr int kBuiltinProblemCount = 170;
extern const BuiltinProblem kBuiltinProblems[kBuiltinProblemCount];
