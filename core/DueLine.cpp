/*
 * Adds up recent play in whole games and maps the sum linearly onto the due line.
 */
#include "DueLine.h"

#include <algorithm>
#include <cmath>

double DueRecallLine(const QList<ReviewDay>& days, const QDate& today) {
    const QDate first = today.addDays(-kDueLineDays);
    auto day = std::lower_bound(days.begin(), days.end(), first, [](const ReviewDay& d, const QDate& x) { return d.Date < x; });
    double wholeGames = 0;
    // 15 judgements add 0.5; 60 add only 1.
    for (; day != days.end() && day->Date < today; ++day)
        wholeGames += std::min(1.0, (double(day->Hits) + day->Misses) / kWholeGameJudgements);
    const double share = std::clamp((wholeGames - kNowAndThenDays) / (kMostDays - kNowAndThenDays), 0.0, 1.0);
    const double lowest = std::round(kLowestDueRecall * 100), highest = std::round(kHighestDueRecall * 100);
    // 6.5 whole games give a share of 0.5: 80 + 0.5 * 10 = 85, so 0.85.
    return std::round(lowest + share * (highest - lowest)) / 100;
}
