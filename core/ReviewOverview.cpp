#include "ReviewOverview.h"

#include <algorithm>
#include <cmath>

#include "DueLine.h"

namespace {

// Due from the moment recall falls to the due line, by the forgetting curve (not rounded to whole
// days, so that it agrees with the due deal). Overdue is today.
int DueInDays(const MemoryState& memory, double dueLine, const QDateTime& now) {
    const double days = std::min(DaysUntilRecall(memory.Stability, dueLine), double(MemoryParameters{}.MaximumIntervalDays));
    const QDateTime due = memory.LastJudged.addMSecs(qint64(days * 24 * 60 * 60 * 1000));
    return ElapsedDays(now, due);
}

ReviewRow RowOf(const ReviewEntry& entry, double dueLine, const QDateTime& now, const NearSynonymGroups& groups) {
    ReviewRow row{entry, RecallNow(entry, now), std::nullopt, groups.OthersOf(entry.Idiom)};
    if (row.Recall) row.DueInDays = DueInDays(*MemoryOf(entry), dueLine, now);
    return row;
}

// Weakest first, by the percentage the row shows: rows that read alike go latest judgement
// first, not by differences the player cannot see. A row without a recall after those with one.
bool Weaker(const ReviewRow& a, const ReviewRow& b) {
    if (a.Recall.has_value() != b.Recall.has_value()) return a.Recall.has_value();
    if (a.Recall && RecallPercent(*a.Recall) != RecallPercent(*b.Recall))
        return RecallPercent(*a.Recall) < RecallPercent(*b.Recall);
    if (a.Entry.LastJudged.isValid() != b.Entry.LastJudged.isValid()) return a.Entry.LastJudged.isValid();
    if (a.Entry.LastJudged != b.Entry.LastJudged) return a.Entry.LastJudged > b.Entry.LastJudged;
    return a.Entry.LastMiss > b.Entry.LastMiss;
}

QList<ReviewDay> ChartOf(const QList<ReviewDay>& days, const QDate& today) {
    QList<ReviewDay> chart;
    const QDate first = today.addDays(1 - kChartDays);
    auto day = std::lower_bound(days.begin(), days.end(), first, [](const ReviewDay& d, const QDate& x) { return d.Date < x; });
    for (QDate date = first; date <= today; date = date.addDays(1)) {
        if (day != days.end() && day->Date == date) {
            chart << *day++;
        } else {
            chart << ReviewDay{date, 0, 0};
        }
    }
    return chart;
}

}  // namespace

int RecallPercent(double recall) { return int(std::floor(recall * 100)); }

ReviewOverview OverviewOf(const ReviewRecord& record, const QDateTime& now, const NearSynonymGroups& groups) {
    ReviewOverview overview;
    // The dealing's line, from the same day lines: the two never disagree on what is due.
    overview.DueLine = DueRecallLine(record.Days, DayOfPlay(now));
    for (const ReviewEntry& e : record.Entries) {
        if (e.Hits == 0 && e.Misses == 0) continue;
        overview.Rows << RowOf(e, overview.DueLine, now, groups);
        if (overview.Rows.back().Recall && *overview.Rows.back().Recall < overview.DueLine) ++overview.DueNow;
    }
    std::stable_sort(overview.Rows.begin(), overview.Rows.end(), Weaker);
    overview.Met = int(overview.Rows.size());
    overview.Chart = ChartOf(record.Days, DayOfPlay(now));
    overview.Summary = QStringLiteral("これまでに出会った熟語は %1 語、いま復習どきの熟語は %2 語です。").arg(overview.Met).arg(overview.DueNow);
    return overview;
}
