#pragma once

// Why a group of the player's problem list was not taken.
enum class SkipReason { Unreadable, CannotBeSaved, NotFourCharacters, NoMeaning, NoReading, CutBySizeLimit };

struct SkippedGroup {
    int Line = 0;  // the idiom's line in the file, counted from 1
    SkipReason Reason = SkipReason::Unreadable;
    bool operator==(const SkippedGroup&) const = default;
};
