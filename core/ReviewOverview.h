#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "NearSynonyms.h"
#include "ReviewRecord.h"

// Days the 復習 window charts, ending today.
inline constexpr int kChartDays = 30;

// An idiom met, as the 復習 window lists it.
struct ReviewRow {
    ReviewEntry Entry;
    std::optional<double> Recall;   // the chance of recall now; nothing without a model state
    std::optional<int> DueInDays;   // 0: today (overdue too); nothing without a model state
    QStringList NearSynonyms;       // the other idioms of its group, so that they are learnt as such
    bool operator==(const ReviewRow&) const = default;
};

// What the 復習 window shows of a record at a time.
struct ReviewOverview {
    QList<ReviewRow> Rows;   // every idiom judged at least once, weakest recall (as shown) first
    QList<ReviewDay> Chart;  // kChartDays days, oldest first, today last; 0 and 0 on a day without play
    int Met = 0;             // idioms judged at least once
    int DueNow = 0;          // of those, the ones whose recall is below the due line
    double DueLine = 0;      // the due line in use (DueRecallLine)
    QString Summary;         // one sentence for the player
    bool operator==(const ReviewOverview&) const = default;
};

ReviewOverview OverviewOf(const ReviewRecord& record, const QDateTime& now,
                          const NearSynonymGroups& groups = BuiltInNearSynonyms());

// The chance of recall as the window shows it: whole percents, rounded down, so an idiom due
// never reads as the due line itself.
int RecallPercent(double recall);
