#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "MemoryModel.h"

// What the player got right and wrong, idiom by idiom, for 復習. Keyed by the idiom's text,
// so that it holds for built-in and added problems alike and outlives edits of the list.
struct ReviewEntry {
    QString Idiom, Reading, Meaning;  // the texts as last dealt
    int Misses = 0;
    int Hits = 0;
    QDate LastMiss;        // invalid until missed
    QDateTime LastJudged;  // invalid in a record kept before it was counted
    // The memory model's state as of LastJudged; 0 until the model has judged the idiom.
    double Stability = 0;
    double Difficulty = 0;
    bool operator==(const ReviewEntry&) const = default;
};

// Below this chance of recall an idiom is due again.
inline constexpr double kDueRecall = 0.9;

// Where counting stops: far beyond any real play, and well inside an int.
inline constexpr int kMaxReviewCount = 1000000000;

// One day's rows judged, for the chart of recent days.
struct ReviewDay {
    QDate Date;
    int Hits = 0;
    int Misses = 0;
    bool operator==(const ReviewDay&) const = default;
};

// Days kept: more than a year, so the file stays small however long the player plays.
inline constexpr int kMaxReviewDays = 400;

// Idioms kept: even with every reading and meaning at its longest, the file stays inside the
// 8 MiB it is read up to. A new idiom past it takes the place of the one judged longest ago.
inline constexpr int kMaxReviewIdioms = 5000;

struct ReviewRecord {
    QList<ReviewEntry> Entries;  // in the order first judged
    bool Changed = false;        // since it was read or last written
    bool Kept = true;            // false while a file the game could not read stands in its place
    QList<ReviewDay> Days;  // oldest first, one a date, at most kMaxReviewDays
    // Each idiom's place in Entries, so that a record of any size is counted and read in linear
    // time. Change Entries only through the functions below, which keep it.
    QHash<QString, qsizetype> Index;
    bool operator==(const ReviewRecord&) const = default;
};

// The idiom's entry, added with no counts when it is new.
ReviewEntry& EntryFor(ReviewRecord& record, const QString& idiom);
bool HasEntry(const ReviewRecord& record, const QString& idiom);
void ClearEntries(ReviewRecord& record);

// A row judged: a miss for the problem a wrong row was dealt for, a hit for the one a correct
// row completed, at `now`: the counts (which stop at kMaxReviewCount), the model and the day.
void CountJudgement(ReviewRecord& record, const QString& idiom, const QString& reading, const QString& meaning,
                    bool correct, const QDateTime& now);

// The model's state of the idiom, when the model has judged it.
std::optional<MemoryState> MemoryOf(const ReviewEntry& entry);
// How likely the player is to recall the idiom at `now`; nothing without a model state or a time.
std::optional<double> RecallNow(const ReviewEntry& entry, const QDateTime& now);
