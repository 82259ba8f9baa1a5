#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "MemoryModel.h"

// One row judged, kept so that the player's own forgetting can be fitted later.
struct ReviewJudgement {
    qint64 Minute = 0;  // minutes since 1970-01-01T00:00Z
    bool Correct = false;
    bool operator==(const ReviewJudgement&) const = default;
};

// Judgements kept per idiom, the newest.
inline constexpr int kMaxReviewHistory = 16;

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
    QList<ReviewJudgement> History;  // oldest first, at most kMaxReviewHistory
    bool operator==(const ReviewEntry&) const = default;
};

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

// Idioms kept: more than the whole bank and a large list of the player's own, so a record is
// cut only for a player with more idioms than that. A new idiom past it takes the place of the
// one judged longest ago. The file's read limit is chosen from it.
inline constexpr int kMaxReviewIdioms = 10000;

// The file as it was read, to be written beside the record once, with the first record written
// after it: kept whole when the reading left idioms out.
struct ReviewFileCopy {
    QString Name;  // as the game names files
    QByteArray Bytes;
    bool operator==(const ReviewFileCopy&) const = default;
};

struct ReviewRecord {
    QList<ReviewEntry> Entries;  // in the order first judged
    bool Changed = false;        // since it was read or last written
    bool Kept = true;            // false while a file the game could not read stands in its place
    QList<ReviewDay> Days;  // oldest first, one a date, at most kMaxReviewDays
    // Each idiom's place in Entries, so that a record of any size is counted and read in linear
    // time. Change Entries only through the functions below, which keep it.
    QHash<QString, qsizetype> Index;
    std::optional<ReviewFileCopy> CopyToKeep;
    bool operator==(const ReviewRecord&) const = default;
};

// The idiom's entry, added with no counts when it is new.
ReviewEntry& EntryFor(ReviewRecord& record, const QString& idiom);
bool HasEntry(const ReviewRecord& record, const QString& idiom);
void ClearEntries(ReviewRecord& record);
// Keeps the `cap` idioms judged most recently (those never judged at a time go first), in
// their order, in one pass; returns how many went.
int CutToCap(ReviewRecord& record, int cap = kMaxReviewIdioms);
// The same over entries not yet in a record.
int CutEntriesToCap(QList<ReviewEntry>& entries, int cap = kMaxReviewIdioms);
// The record's entries replaced by `entries` (each idiom once), in their order. `index`, when
// given, is each idiom's place in `entries`, as a reader counting them has it already.
void TakeEntries(ReviewRecord& record, QList<ReviewEntry> entries, std::optional<QHash<QString, qsizetype>> index = {});

// A row judged: a miss for the problem a wrong row was dealt for, a hit for the one a correct
// row completed, at `now`: the counts (which stop at kMaxReviewCount), the model, the history
// and the day. A clock set back counts as the idiom's last judgement, never earlier.
void CountJudgement(ReviewRecord& record, const QString& idiom, const QString& reading, const QString& meaning,
                    bool correct, const QDateTime& now);

// The model's state of the idiom, when the model has judged it.
std::optional<MemoryState> MemoryOf(const ReviewEntry& entry);
// How likely the player is to recall the idiom at `now`; nothing without a model state or a time.
std::optional<double> RecallNow(const ReviewEntry& entry, const QDateTime& now);
// ForgettingBase at `nowMsecs` (since the epoch, of a valid time), where RecallNow has a recall:
// the higher, the lower the recall. Dealing asks it of every idiom at every deal, so the time
// is turned into milliseconds once.
std::optional<double> ForgettingNow(const ReviewEntry& entry, qint64 nowMsecs);
