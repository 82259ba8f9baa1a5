#pragma once

#include <QByteArray>
#include <optional>

#include "../core/ReviewRecord.h"

struct GameState;
class Desktop;

// "data\review.json": the record of 復習, UTF-8 JSON of the game's own, beside the saves. No
// other copy of the game reads it, so no file the Windows game knows changes.
QByteArray EncodeReview(const ReviewRecord& record);

// What reading a record's bytes found.
struct ReviewReading {
    enum class Outcome {
        Damaged,  // not a record of this game's, or its day lines damaged: nothing read
        Newer,    // a record of a later version of the game, left as it is
        Read,
    };
    Outcome Result = Outcome::Damaged;
    ReviewRecord Record;
    int Dropped = 0;  // damaged idioms left out
    int Cut = 0;      // idioms beyond kMaxReviewIdioms left out, those judged longest ago
};

// A record of versions 1 and 2 is carried over: version 1 with each idiom's memory model
// started from its counts (`readAt` stands in for a time the record did not keep). A last
// judgement more than a year ahead of `readAt` is read as `readAt`, and the record counts as
// changed, so that it is written so; one less far ahead is kept as it is.
ReviewReading ReadReview(const QByteArray& bytes, const QDateTime& readAt);
// The record when the bytes were read (damaged idioms left out), else nothing.
std::optional<ReviewRecord> DecodeReview(const QByteArray& bytes, const QDateTime& readAt);

// At start-up. A damaged or foreign record (or anything else in its place) is set aside under a
// name of its own, never deleted, and a fresh one begun; a record of which some idioms were
// left out is kept whole beside the next one written; a newer version's record is left alone
// and not written. The player is told after the title.
void LoadReview(GameState& g, const QDateTime& now);

// The file's read limit: a record at kMaxReviewIdioms with every text at its longest, in its
// longest escapes, and every judgement kept (46.5 MB) fits. No higher: a record of many short
// idioms at the limit is what start-up takes longest to read.
inline constexpr qint64 kMaxReviewFileBytes = 48 * 1024 * 1024;

// Writes the record when it has changed since it was read or last written: at the end of a
// round, on 保存 and on closing, so that a crash loses at most the round in play.
bool KeepReview(GameState& g, Desktop& desktop);
