#pragma once

// How far the bank reaches beyond the built-in idioms, by the school level of their kanji.
enum class ProblemRange {
    Basic = 0,       // the 170 built-in idioms alone, as the game was
    Elementary = 1,  // with the dictionary's idioms whose kanji are all taught in grades 1–6
    JuniorHigh = 2,  // with those whose kanji are all 常用
    All = 3,         // with every idiom of the dictionary bank
};

// The school level of an idiom's kanji.
enum class KanjiClass {
    Elementary = 1,  // 小学校: every kanji taught in grades 1–6
    JuniorHigh = 2,  // 中学校: every kanji 常用, one at least beyond grade 6
    BeyondJoyo = 3,  // 常用外: one kanji at least outside 常用
};

inline bool InRange(KanjiClass kanji, ProblemRange range) { return int(kanji) <= int(range); }
