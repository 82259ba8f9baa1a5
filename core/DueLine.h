#pragma once

#include <QDate>
#include <QList>

#include "ReviewRecord.h"

// The due line: below this chance of recall an idiom is due again, for the dealing and the 復習
// window alike. It follows how the player plays. Near 0.8 for one who plays now and then: in the
// learners' bench a line of 0.9 lost there. Up to 0.9 for one who plays whole games most days,
// where 0.9 gained the most idioms recalled.
inline constexpr double kLowestDueRecall = 0.8;
inline constexpr double kHighestDueRecall = 0.9;

// Days of play looked back on, today left out: the line stays put through a day's games.
inline constexpr int kDueLineDays = 14;
// A whole game is three rounds of about ten rows judged: a day with fewer counts in part.
inline constexpr int kWholeGameJudgements = 30;
// Whole games over the days looked back on, at most: the lowest line; at least: the highest.
inline constexpr int kNowAndThenDays = 3;
inline constexpr int kMostDays = 10;

// The line for a record's day lines (oldest first, one a date) on the day of play `today`:
// from kLowestDueRecall to kHighestDueRecall, linear in the whole games played in between, in
// whole percents so that the window says exactly the line in use.
double DueRecallLine(const QList<ReviewDay>& days, const QDate& today);
