#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QDateTime>
#include <functional>
#include <optional>

#include "ReviewRecord.h"

// An idiom missed in this game and not answered correctly since.
struct RelearningIdiom {
    QString Idiom;
    int DealtSince = 0;  // other problems dealt since its latest miss
};

// How likely the player is to recall an idiom at a time (0 to 1), or nothing when it is not known.
using RecallOf = std::function<std::optional<double>(const ReviewEntry& entry, const QDateTime& now)>;

// Over a backlog, at most one deal in this many goes to a due idiom, so that idioms never met
// keep coming. Counted over a game's deals: a round's first deal may take the share the last
// round's end left.
inline constexpr int kDealsPerDueDeal = 2;
// A backlog: more than this many idioms due when a game starts. Below it the learners' bench lost
// more idioms recalled to the share than it gained; at 20 too, and at 100 a backlog starved new ones.
inline constexpr int kBacklogDueIdioms = 50;

// What dealing that teaches goes by. None of it is saved: a resumed game starts it afresh.
struct DueIdioms {
    QList<RelearningIdiom> Relearning;  // oldest miss first
    QStringList DealtThisRound;         // idioms dealt again this round, each at most once
    // Deals since the last due deal of this game (from its start: the first deal may be one).
    int DealsSinceDueDeal = kDealsPerDueDeal - 1;
    // The game started (or was resumed) over a backlog: the share holds for all of it.
    bool Backlog = false;
    // The idioms met whose recall has fallen are due too: by the record's memory model, at the
    // desktop's time, which start-up hands over (without a clock, only the misses of this game).
    RecallOf Recall = RecallNow;
    std::function<QDateTime()> Clock;
};
