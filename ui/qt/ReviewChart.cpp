/*
 * Paints a fixed-size bar chart of the days handed to Show, with a pair of bars to each day on one
 * shared scale. Show keeps the days, rebuilds the totals that screen readers hear and asks for a
 * repaint; paintEvent works out scale, slots and labels afresh from the kept days. The list must
 * end with today, since the last bar is labelled 今日 without a look at its date.
 */
#include "ReviewChart.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kWidth = 600, kHeight = 150, kAxisWidth = 44, kLegendHeight = 20, kDatesHeight = 18, kMargin = 4;

// The smallest round number of rows at or above `most`, so the scale reads easily.
int ScaleTop(int most) {
    // The steps ascend, so the first that fits is the smallest: 12 gives 20. No counts at all give
    // 5, so paintEvent never divides by zero.
    for (int step : {5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000})
        if (most <= step) return step;
    return most;
}

QString DateText(const QDate& date) { return QStringLiteral("%1/%2").arg(date.month()).arg(date.day()); }

}  // namespace

ReviewChart::ReviewChart(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    setAccessibleName(QStringLiteral("最近の正解と間違い"));
}

void ReviewChart::Show(const QList<ReviewDay>& days) {
    days_ = days;
    qint64 hits = 0, misses = 0;
    int played = 0;
    for (const ReviewDay& d : days) {
        hits += d.Hits;
        misses += d.Misses;
        // Widened before the addition, so that two large counts cannot overflow an int.
        if (d.Hits + qint64(d.Misses) > 0) ++played;
    }
    setAccessibleDescription(QStringLiteral("過去%1日間のグラフ。遊んだ日は %2 日、正解 %3回、間違い %4回。")
                                 .arg(days.size())
                                 .arg(played)
                                 .arg(hits)
                                 .arg(misses));
    update();
}

void ReviewChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setFont(font());
    const QFontMetrics metrics(font());

    // The legend, top right: a square of each colour and its name.
    int x = width() - kMargin;
    // Laid out from the right edge leftwards, so the first entry ends up rightmost. The 14 pixels
    // hold the square of 10 and a gap of 4; 12 more part the entries.
    for (const auto& [name, colour] : {std::pair{QStringLiteral("間違い"), MissColour()}, std::pair{QStringLiteral("正解"), HitColour()}}) {
        x -= metrics.horizontalAdvance(name);
        painter.setPen(TextColour());
        painter.drawText(QPoint(x, kMargin + metrics.ascent()), name);
        x -= 14;
        painter.fillRect(QRect(x, kMargin + (metrics.height() - 10) / 2, 10, 10), colour);
        x -= 12;
    }
    painter.drawText(QPoint(kMargin, kMargin + metrics.ascent()), QStringLiteral("最近%1日の正解と間違い").arg(days_.size()));

    const QRect plot(kAxisWidth, kMargin + kLegendHeight, width() - kAxisWidth - kMargin, height() - 2 * kMargin - kLegendHeight - kDatesHeight);
    int most = 0;
    // The bars stand side by side, not stacked, so the scale follows the largest single count, not
    // a day's sum.
    for (const ReviewDay& d : days_) most = std::max({most, d.Hits, d.Misses});
    const int top = ScaleTop(most);
    painter.setPen(TextColour());
    painter.drawText(QRect(0, plot.top() - metrics.height() / 2, kAxisWidth - 6, metrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(top));
    painter.drawText(QRect(0, plot.bottom() - metrics.height() / 2, kAxisWidth - 6, metrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("0"));
    painter.setPen(QColor(0xd8, 0xd8, 0xd8));
    painter.drawLine(plot.left(), plot.top(), plot.right(), plot.top());
    painter.setPen(TextColour());
    painter.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());
    // With no days the legend, scale and axis still show; going on would divide by a size of zero.
    if (days_.isEmpty()) return;

    const double slot = double(plot.width()) / days_.size();
    // Two pixels of each slot stay free to part the days: 14 days on 552 pixels give slots of
    // about 39.4 and bars of about 18.7.
    const double bar = std::max(1.0, (slot - 2) / 2);
    for (int i = 0; i < days_.size(); ++i) {
        const double left = plot.left() + i * slot + 1;
        const auto barOf = [&](int count, double at, const QColor& colour) {
            // Bars stand on the axis: the scale's top count ends on the top line, not a pixel above it.
            const double h = double(std::min(count, top)) / top * (plot.bottom() - plot.top());
            // A count of 3 under a top of 5 stands 61.8 of the 103 pixels high; a tiny share still
            // gets one pixel, so it never looks like zero.
            if (count > 0) painter.fillRect(QRectF(at, plot.bottom() - std::max(h, 1.0), bar, std::max(h, 1.0)), colour);
        };
        barOf(days_[i].Hits, left, HitColour());
        barOf(days_[i].Misses, left + bar, MissColour());
    }
    // Dates under the first bar, the middle one and today's.
    painter.setPen(TextColour());
    const int dateTop = plot.bottom() + 3;
    for (const int i : {0, int(days_.size()) / 2}) {
        const double centre = plot.left() + (i + 0.5) * slot;
        painter.drawText(QRectF(centre - 30, dateTop, 60, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, DateText(days_[i].Date));
    }
    const double last = plot.left() + (days_.size() - 0.5) * slot;
    const double todayWidth = metrics.horizontalAdvance(QStringLiteral("今日"));
    // Centred under the last bar, but pushed left where many narrow slots would carry the text
    // past the right margin.
    painter.drawText(QPointF(std::min(last - todayWidth / 2, width() - kMargin - todayWidth), dateTop + metrics.ascent()),
                     QStringLiteral("今日"));
}
