#pragma once

#include <QString>
#include <utility>

// Why a group of the player's problem list was not taken.
enum class SkipReason { Unreadable, NotInCp932, NotFourCharacters, NoMeaning, NoReading, CutBySizeLimit };

struct SkippedGroup {
    SkippedGroup() = default;
    SkippedGroup(int line, SkipReason reason, QString character = {})
        : Line(line), Reason(reason), Character(std::move(character)) {}
    int Line = 0;  // the idiom's line in the file, counted from 1
    SkipReason Reason = SkipReason::Unreadable;
    QString Character;  // for NotInCp932: the first character code page 932 does not hold
    bool operator==(const SkippedGroup&) const = default;
};
