#pragma once

#include <QByteArray>
#include <optional>

#include "../core/ReviewRecord.h"

struct GameState;
class Desktop;

// "data\review.json": the record of 復習, UTF-8 JSON of the game's own, beside the saves. No
// other copy of the game reads it, so no file the Windows game knows changes.
QByteArray EncodeReview(const ReviewRecord& record);
// Nothing when the bytes are not a whole record of this game's. A record of version 1 is carried
// over with its counts, and each idiom's memory model started from them (`readAt` stands in for
// a time the record did not keep).
std::optional<ReviewRecord> DecodeReview(const QByteArray& bytes, const QDateTime& readAt);

// At start-up. A damaged or foreign record (or anything else in its place) is set aside under a
// name of its own, never deleted, and a fresh one begun; the player is told after the title.
void LoadReview(GameState& g, const QDateTime& now);

// Writes the record when it has changed since it was read or last written: at the end of a
// round, on 保存 and on closing, so that a crash loses at most the round in play.
bool KeepReview(GameState& g, Desktop& desktop);
