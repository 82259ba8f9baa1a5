#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <cmath>
#include <gtest/gtest.h>

#include "AnsweringBoxes.h"
#include "ui/qt/QtDesktop.h"
#include "ui/qt/ReviewChart.h"
#include "ui/qt/ReviewRows.h"
#include "ui/qt/ReviewWindow.h"

namespace {

ReviewRow Row(ReviewEntry entry, std::optional<double> recall, std::optional<int> due) { return ReviewRow{std::move(entry), recall, due}; }

// Two idioms met as the record gives them (weakest first), a month of days and the sentence.
ReviewOverview TwoMet() {
    ReviewOverview overview;
    overview.Rows = {Row({QStringLiteral("以心伝心"), QStringLiteral("いしんでんしん"), QStringLiteral("言葉がなくても心が通じること"), 3, 1,
                          QDate(2026, 12, 1), {}},
                         0.7368, 0),
                     Row({QStringLiteral("一期一会"), QStringLiteral("いちごいちえ"), QStringLiteral("生涯に一度限りの出会い"), 1, 4,
                          QDate(2026, 12, 10), {}},
                         0.9551, 12)};
    for (int d = 0; d < 30; ++d) overview.Chart << ReviewDay{QDate(2026, 11, 16).addDays(d), 0, 0};
    overview.Chart[0] = {QDate(2026, 11, 16), 6, 2};
    overview.Chart[28] = {QDate(2026, 12, 14), 11, 4};
    overview.Chart[29] = {QDate(2026, 12, 15), 3, 0};
    overview.Met = 2;
    overview.DueNow = 1;
    overview.DueLine = 0.8;
    overview.Summary = QStringLiteral("これまでに出会った熟語は 2 語、いま復習どきの熟語は 1 語です。");
    return overview;
}

void Press(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

FontSpec Face(const char* name) {
    FontSpec face;
    face.Name = QString::fromUtf8(name);
    return face;
}

int Rows(const ReviewWindow& window) { return window.List()->model()->rowCount(); }

// The texts a row paints, left to right, top to bottom.
QStringList TextsOfRow(const ReviewWindow& window, int row) {
    const QModelIndex index = window.List()->model()->index(row, 0);
    QStringList texts;
    for (const int role : {int(Qt::DisplayRole), int(ReviewRows::ReadingRole), int(ReviewRows::MeaningRole), int(ReviewRows::CountsRole),
                           int(ReviewRows::RecallRole), int(ReviewRows::DueRole)})
        texts << index.data(role).toString();
    return texts;
}

// WCAG 2's contrast ratio, from its definition of relative luminance.
double Luminance(const QColor& c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ReviewWindow, EachIdiomLargeWithItsReadingMeaningCountsRecallAndDueInThePlayersTypeface) {
    for (const char* face : {"IPAPGothic", "ＭＳ Ｐ明朝"}) {
        SCOPED_TRACE(face);
        ReviewWindow window(nullptr, TwoMet(), Face(face), [] { return std::nullopt; });
        ASSERT_EQ(Rows(window), 2);
        EXPECT_EQ(TextsOfRow(window, 0),
                  (QStringList{"以心伝心", "いしんでんしん", "言葉がなくても心が通じること", "間違い 3回　正解 1回", "73%", "今日"}));
        EXPECT_EQ(TextsOfRow(window, 1), (QStringList{"一期一会", "いちごいちえ", "生涯に一度限りの出会い", "間違い 1回　正解 4回", "95%", "12日後"}))
            << "in the order given, percents rounded down";
        EXPECT_EQ(window.List()->model()->index(1, 0).data(ReviewRows::RecallValueRole).toDouble(), 0.9551) << "the bar's length";
        const QFont& idiom = window.Painter()->IdiomFont();
        EXPECT_EQ(QFontInfo(idiom).family(), QString::fromUtf8(face) == QStringLiteral("IPAPGothic") ? QStringLiteral("IPAPGothic")
                                                                                                      : QStringLiteral("IPAPMincho"));
        EXPECT_GE(QFontInfo(idiom).pixelSize(), 30) << "large type";
        EXPECT_EQ(QFontInfo(window.ClearButton()->font()).family(), QFontInfo(idiom).family()) << "the buttons too";
        EXPECT_FALSE(window.NothingMet()->isVisibleTo(&window));
    }
}

// Beside the counts a bare percentage would read as a hit rate, and right after a game every row
// reads near 100 %: the column is named, and a line says the figure falls with time, and where the
// due line the player's play set lies.
TEST(ReviewWindow, ThePercentageIsNamedAndALineSaysItFallsWithTime) {
    const struct {
        double line;
        const char* note;
    } cases[] = {
        {0.8, "見込みは時間がたつにつれて下がり、80%を切る日が右に出る「復習」の日です。\n80%は、この2週間の遊び方で決まります。"},
        {0.86, "見込みは時間がたつにつれて下がり、86%を切る日が右に出る「復習」の日です。\n86%は、この2週間の遊び方で決まります。"},
        {0.9, "見込みは時間がたつにつれて下がり、90%を切る日が右に出る「復習」の日です。\n90%は、この2週間の遊び方で決まります。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ReviewOverview overview = TwoMet();
        overview.DueLine = c.line;
        ReviewWindow window(nullptr, overview, Face("IPAPGothic"), [] { return std::nullopt; });
        window.show();
        ASSERT_TRUE(window.RecallHeading()->isVisible());
        EXPECT_EQ(window.RecallHeading()->text(), QStringLiteral("いま思い出せる見込み"));
        EXPECT_GT(window.RecallHeading()->geometry().center().x(), window.List()->geometry().center().x()) << "over the right-hand column";
        EXPECT_LT(window.RecallHeading()->geometry().bottom(), window.List()->geometry().top());
        ASSERT_TRUE(window.Note()->isVisible());
        EXPECT_EQ(window.Note()->text(), QString::fromUtf8(c.note));
        EXPECT_EQ(window.Note()->textFormat(), Qt::PlainText);
        EXPECT_LE(window.geometry().height(), 594) << "no taller than the game's window at scale 1";
    }
}

TEST(ReviewWindow, WithNothingMetASentenceSaysSo) {
    ReviewWindow window(nullptr, {}, Face("IPAPGothic"), [] { return std::nullopt; });
    EXPECT_FALSE(window.RecallHeading()->isVisibleTo(&window));
    EXPECT_FALSE(window.Note()->isVisibleTo(&window));
    EXPECT_TRUE(window.NothingMet()->isVisibleTo(&window));
    EXPECT_TRUE(window.NothingMet()->text().startsWith(QStringLiteral("まだ出会った四字熟語はありません。")));
    EXPECT_FALSE(window.List()->isVisibleTo(&window));
    EXPECT_FALSE(window.ClearButton()->isEnabled());
}

TEST(ReviewWindow, TheArrowsMoveAndEnterOrEscapeClose) {
    for (const int closer : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        ReviewWindow window(nullptr, TwoMet(), Face("IPAPGothic"), [] { return std::nullopt; });
        window.show();
        EXPECT_EQ(window.List()->currentIndex().row(), 0);
        Press(window.List(), Qt::Key_Down);
        EXPECT_EQ(window.List()->currentIndex().row(), 1);
        Press(window.List(), Qt::Key_Up);
        EXPECT_EQ(window.List()->currentIndex().row(), 0);
        Press(window.List(), closer);
        EXPECT_FALSE(window.isVisible()) << closer;
    }
}

TEST(ReviewWindow, TheClearButtonEmptiesTheListOnlyWhenTheAnswerIsYes) {
    bool yes = false;
    int asked = 0;
    ReviewWindow window(nullptr, TwoMet(), Face("IPAPGothic"), [&]() -> std::optional<ReviewOverview> {
        ++asked;
        ReviewOverview cleared;
        cleared.Summary = QStringLiteral("これまでに出会った熟語は 0 語、いま復習どきの熟語は 0 語です。");
        cleared.Chart = {ReviewDay{QDate(2026, 12, 15), 0, 0}};
        return yes ? std::optional(cleared) : std::nullopt;
    });
    window.ClearButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Rows(window), 2) << "いいえ keeps the list";
    yes = true;
    window.ClearButton()->click();
    EXPECT_EQ(Rows(window), 0);
    EXPECT_TRUE(window.NothingMet()->isVisibleTo(&window));
    EXPECT_EQ(window.Summary()->text(), QStringLiteral("これまでに出会った熟語は 0 語、いま復習どきの熟語は 0 語です。"));
    EXPECT_EQ(window.Chart()->Days(), (QList<ReviewDay>{ReviewDay{QDate(2026, 12, 15), 0, 0}})) << "the chart shows what is left";
}

// A screen reader hears each row whole: the idiom, its reading, its meaning, both counts, the
// chance of recall and when it is next due; and the chart's totals.
TEST(ReviewWindow, EachRowAndTheChartCarryTheirTextsForScreenReaders) {
    ReviewOverview overview = TwoMet();
    overview.Rows << Row({QStringLiteral("花鳥風月"), QStringLiteral("かちょうふうげつ"), QStringLiteral("自然の美しい景色"), 2, 0, {}, {}}, std::nullopt,
                         std::nullopt);
    ReviewWindow window(nullptr, overview, Face("IPAPGothic"), [] { return std::nullopt; });
    const auto spoken = [&](int row) { return window.List()->model()->index(row, 0).data(Qt::AccessibleTextRole).toString(); };
    EXPECT_EQ(spoken(0), QStringLiteral("以心伝心、いしんでんしん、言葉がなくても心が通じること、間違い 3回　正解 1回、思い出せる見込み 73%、次の復習 今日"));
    EXPECT_EQ(spoken(1), QStringLiteral("一期一会、いちごいちえ、生涯に一度限りの出会い、間違い 1回　正解 4回、思い出せる見込み 95%、次の復習 12日後"));
    EXPECT_EQ(spoken(2), QStringLiteral("花鳥風月、かちょうふうげつ、自然の美しい景色、間違い 2回　正解 0回、思い出せる見込みはまだわかりません"))
        << "a record kept before the model";
    EXPECT_EQ(window.Chart()->accessibleDescription(), QStringLiteral("過去30日間のグラフ。遊んだ日は 3 日、正解 20回、間違い 6回。"));
}

// An idiom of a group names the others beside it, on the row and for a screen reader; a row of
// no group names none.
TEST(ReviewWindow, AGroupedRowNamesTheOtherIdiomsOfItsGroup) {
    ReviewOverview overview = TwoMet();
    overview.Rows[0].NearSynonyms = {QStringLiteral("美人薄命")};
    overview.Rows << Row({QStringLiteral("一意専心"), QStringLiteral("いちいせんしん"), QStringLiteral("ひとつの事に心を注ぐこと"), 0, 2, {}, {}},
                         std::nullopt, std::nullopt);
    overview.Rows.back().NearSynonyms = {QStringLiteral("無二無三"), QStringLiteral("一心不乱")};
    ReviewWindow window(nullptr, overview, Face("IPAPGothic"), [] { return std::nullopt; });
    const auto data = [&](int row, int role) { return window.List()->model()->index(row, 0).data(role).toString(); };
    EXPECT_EQ(data(0, ReviewRows::NearSynonymsRole), QStringLiteral("似た意味: 美人薄命"));
    EXPECT_EQ(data(1, ReviewRows::NearSynonymsRole), QString());
    EXPECT_EQ(data(2, ReviewRows::NearSynonymsRole), QStringLiteral("似た意味: 無二無三・一心不乱"));
    EXPECT_EQ(data(0, Qt::AccessibleTextRole),
              QStringLiteral("以心伝心、いしんでんしん、言葉がなくても心が通じること、似た意味: 美人薄命、間違い 3回　正解 1回、思い出せる見込み 73%、次の復習 今日"));
    EXPECT_EQ(data(1, Qt::AccessibleTextRole),
              QStringLiteral("一期一会、いちごいちえ、生涯に一度限りの出会い、間違い 1回　正解 4回、思い出せる見込み 95%、次の復習 12日後"));
    EXPECT_EQ(data(2, Qt::AccessibleTextRole),
              QStringLiteral("一意専心、いちいせんしん、ひとつの事に心を注ぐこと、似た意味: 無二無三・一心不乱、間違い 0回　正解 2回、思い出せる見込みはまだわかりません"));
    EXPECT_EQ(data(2, Qt::ToolTipRole), QStringLiteral("ひとつの事に心を注ぐこと\n似た意味: 無二無三・一心不乱"));
}

// The widest group, three others, beside the fullest row: drawn whole, on a line of its own that
// overlaps none of the row's other texts, inside the row and left of the recall's column, in
// either typeface and at both scales.
TEST(ReviewWindow, ThreeNearSynonymsFitTheirRowWithoutOverlapping) {
    for (const char* face : {"IPAPGothic", "ＭＳ Ｐ明朝"}) {
        const ReviewEntry full{QStringLiteral("驚天動地"), QStringLiteral("きょうてんどうちはやくちことば"), QString(80, QChar(0x6F22)), 999, 999, {}, {}};
        ReviewOverview overview;
        for (int i = 0; i < 6; ++i) overview.Rows << Row(full, 0.5, 3);  // enough rows for the scroll bar
        overview.Rows[0].NearSynonyms = {QStringLiteral("震天動地"), QStringLiteral("驚天駭地"), QStringLiteral("撼天動地")};
        overview.Chart = {ReviewDay{QDate(2026, 12, 15), 0, 0}};
        ReviewWindow window(nullptr, overview, Face(face), [] { return std::nullopt; });
        window.show();
        const QListView* list = window.List();
        const QSize row = list->visualRect(list->model()->index(0, 0)).size();
        ASSERT_EQ(list->visualRect(list->model()->index(1, 0)).size(), row);
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(testing::Message() << face << " at scale " << scale);
            // Rows 0 (grouped) and 1 (the same, of no group) as the list paints them, alone.
            const auto paint = [&](int r) {
                QImage image(row * scale, QImage::Format_ARGB32);
                image.setDevicePixelRatio(scale);
                image.fill(Qt::white);
                QPainter painter(&image);
                QStyleOptionViewItem option;
                option.rect = QRect(QPoint(0, 0), row);
                option.palette = list->palette();
                option.state = QStyle::State_Enabled;
                window.Painter()->paint(&painter, option, list->model()->index(r, 0));
                return image;
            };
            const QImage grouped = paint(0), plain = paint(1);
            const int width = grouped.width(), height = grouped.height();
            // The plain row's ink by line beside the idiom, short of the recall's column, and where
            // the grouped row differs from it beside the idiom (at scale 2 the idiom's large glyphs
            // are not drawn twice alike).
            QList<bool> plainInk(height, false), groupedInk(height, false), changed(height, false);
            int left = width, right = -1;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const QColor p = plain.pixelColor(x, y), q = grouped.pixelColor(x, y);
                    if (x > 160 * scale && x < width - 110 * scale) {
                        plainInk[y] = plainInk[y] || p != Qt::white;
                        groupedInk[y] = groupedInk[y] || q != Qt::white;
                    }
                    if (x > 160 * scale && p != q) {
                        changed[y] = true;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            int first = -1, last = -1;
            for (int y = 0; y < height; ++y) {
                if (!changed[y]) continue;
                if (first < 0) first = y;
                last = y;
                EXPECT_FALSE(plainInk[y]) << "line " << y << " of the row holds another text too";
            }
            ASSERT_GE(first, 0) << "the group is drawn";
            // Reading, two lines of meaning, the group and the counts, each whole inside the row.
            QList<std::pair<int, int>> lines;
            for (int y = 0; y < height; ++y)
                if (groupedInk[y] && (y == 0 || !groupedInk[y - 1])) lines << std::pair(y, y);
                else if (groupedInk[y]) lines.back().second = y;
            ASSERT_EQ(lines.size(), 5);
            EXPECT_GT(lines.front().first, 1);
            EXPECT_LT(lines.back().second, height - 2) << "the counts inside the row";
            const QString text = list->model()->index(0, 0).data(ReviewRows::NearSynonymsRole).toString();
            EXPECT_GE(right - left + 1, (QFontMetrics(window.Painter()->NearSynonymsFont()).horizontalAdvance(text) - 4) * scale)
                << "drawn whole, not cut short";
            EXPECT_LT(right, width - 96 * scale) << "left of the recall's column";
        }
    }
}

// Above the list, the sentence and the month's bars as the overview gives them.
TEST(ReviewWindow, TheSummaryAndTheChartShowTheOverview) {
    const ReviewOverview overview = TwoMet();
    ReviewWindow window(nullptr, overview, Face("IPAPGothic"), [] { return std::nullopt; });
    window.show();
    EXPECT_EQ(window.Summary()->text(), QStringLiteral("これまでに出会った熟語は 2 語、いま復習どきの熟語は 1 語です。"));
    EXPECT_EQ(window.Chart()->Days(), overview.Chart);
    EXPECT_TRUE(window.Chart()->isVisibleTo(&window));
    EXPECT_LT(window.Chart()->geometry().bottom(), window.List()->geometry().top()) << "above the list";
    EXPECT_EQ(QFontInfo(window.Chart()->font()).family(), QStringLiteral("IPAPGothic")) << "in the window's typeface";
    // The bars as drawn: today's 3 hits and no miss, a full scale of 20 (11 rounded up) on 14 Dec.
    const QImage drawn = window.Chart()->grab().toImage();
    int hitPixels = 0, missPixels = 0;
    for (int y = drawn.height() / 4; y < drawn.height(); ++y)  // below the legend
        for (int x = drawn.width() * 28 / 30; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            hitPixels += c == ReviewChart::HitColour();
            missPixels += c == ReviewChart::MissColour();
        }
    EXPECT_GT(hitPixels, 0);
    EXPECT_GT(missPixels, 0) << "the misses of 14 Dec";
}

// Bars stand on the axis and are measured against the scale's top line: the only rows of the
// chart mostly drawn on, found in the picture.
struct Plot {
    int topLine = -1, axis = -1;
};
Plot PlotOf(const QImage& chart) {
    Plot plot;
    for (int y = 0; y < chart.height(); ++y) {
        int drawn = 0;
        for (int x = 0; x < chart.width(); ++x) drawn += chart.pixelColor(x, y) != QColor(Qt::white);
        if (drawn <= chart.width() / 2) continue;
        if (plot.topLine < 0) plot.topLine = y;
        plot.axis = y;
    }
    return plot;
}

// The highest row of each bar of `colour` between the top line and the axis, left to right.
std::vector<int> BarTops(const QImage& chart, const Plot& plot, const QColor& colour) {
    std::vector<int> tops;
    bool inBar = false;
    for (int x = 0; x < chart.width(); ++x) {
        int top = -1;
        for (int y = plot.topLine - 3; y <= plot.axis && top < 0; ++y)
            if (chart.pixelColor(x, y) == colour) top = y;
        if (top >= 0 && !inBar) tops.push_back(top);
        else if (top >= 0) tops.back() = std::min(tops.back(), top);
        inBar = top >= 0;
    }
    return tops;
}

// The busiest day fills the scale, also when it is a round number the scale could stop at; the
// other bars are as tall as their share of it.
TEST(ReviewWindow, TheBusiestDaysBarReachesTheTopLineAndTheOthersTheirShare) {
    struct Case {
        int most, other, scale;  // the scale's top, a round number
        bool mostMissed;         // the busiest day's count is of misses
    };
    for (const Case& c : {Case{10, 5, 10, false}, Case{5, 1, 5, false}, Case{20, 10, 20, true}, Case{11, 5, 20, false}}) {
        SCOPED_TRACE(testing::Message() << c.most << " and " << c.other << (c.mostMissed ? ", misses" : ", hits"));
        QList<ReviewDay> days;
        for (int d = 0; d < 30; ++d) days << ReviewDay{QDate(2026, 11, 16).addDays(d), 0, 0};
        days[9] = c.mostMissed ? ReviewDay{days[9].Date, 0, c.most} : ReviewDay{days[9].Date, c.most, 0};
        days[19] = c.mostMissed ? ReviewDay{days[19].Date, 0, c.other} : ReviewDay{days[19].Date, c.other, 0};
        ReviewChart chart(nullptr);
        chart.Show(days);
        const QImage drawn = chart.grab().toImage();
        const Plot plot = PlotOf(drawn);
        ASSERT_GT(plot.axis - plot.topLine, 50) << "two lines found: " << plot.topLine << ", " << plot.axis;
        const std::vector<int> tops = BarTops(drawn, plot, c.mostMissed ? ReviewChart::MissColour() : ReviewChart::HitColour());
        ASSERT_EQ(tops.size(), 2u);
        const double full = plot.axis - plot.topLine;
        if (c.most == c.scale) EXPECT_EQ(tops[0], plot.topLine) << "the busiest day ends on the top line";
        else EXPECT_NEAR(plot.axis - tops[0], full * c.most / c.scale, 1.5) << "the busiest day";
        EXPECT_NEAR(plot.axis - tops[1], full * c.other / c.scale, 1.5);
    }
}

// How far `pixel` lies from every blend of `background` with `pen`, in RGB: smooth text drawn
// in `pen` lies on that line, from its faint edges to its full strokes.
double OffBlend(const QColor& pixel, const QColor& background, const QColor& pen) {
    const double d[3] = {double(pen.red() - background.red()), double(pen.green() - background.green()),
                         double(pen.blue() - background.blue())};
    const double p[3] = {double(pixel.red() - background.red()), double(pixel.green() - background.green()),
                         double(pixel.blue() - background.blue())};
    const double along = std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 0.0, 1.0);
    return std::hypot(p[0] - along * d[0], p[1] - along * d[1], p[2] - along * d[2]);
}

// An idiom due today says so in its own colour, one due later in the counts' grey: on the
// current row's mark and on the list.
TEST(ReviewWindow, TheDueTextOfARowDueTodayIsInItsOwnColour) {
    ReviewWindow window(nullptr, TwoMet(), Face("IPAPGothic"), [] { return std::nullopt; });
    window.show();
    const QListView* list = window.List();
    const QImage drawn = list->viewport()->grab().toImage();
    struct Case {
        int row;
        const char* due;
        QColor colour, notColour;
    };
    for (const Case& c : {Case{0, "今日", ReviewRowPainter::DueTodayColour(), ReviewRowPainter::CountsColour()},
                          Case{1, "12日後", ReviewRowPainter::CountsColour(), ReviewRowPainter::DueTodayColour()}}) {
        SCOPED_TRACE(c.due);
        const QModelIndex index = list->model()->index(c.row, 0);
        ASSERT_EQ(index.data(ReviewRows::DueRole).toString(), QString::fromUtf8(c.due));
        const QRect rect = list->visualRect(index);
        // The right column holds the percentage, the recall's bar outlined in grey and, below it,
        // the due text; the row's edges are left out for the focus frame.
        const QRect column(rect.right() - 130, rect.top() + 2, 128, rect.height() - 4);
        int barBottom = -1;
        for (int y = column.top(); y <= column.bottom(); ++y) {
            int run = 0, longest = 0;
            for (int x = column.left(); x <= column.right(); ++x) {
                run = drawn.pixelColor(x, y) == ReviewRowPainter::CountsColour() ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            if (longest >= 40) barBottom = y;
        }
        ASSERT_GT(barBottom, column.top()) << "the bar's outline";
        const QRect due(column.left(), barBottom + 1, column.width(), column.bottom() - barBottom);
        const QColor background = drawn.pixelColor(due.bottomRight());
        int text = 0, onLine = 0, onOtherLine = 0;
        for (int y = due.top(); y <= due.bottom(); ++y)
            for (int x = due.left(); x <= due.right(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                const int away = std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
                                 std::abs(pixel.blue() - background.blue());
                if (away < 90) continue;  // faint edges could be either
                ++text;
                onLine += OffBlend(pixel, background, c.colour) < 16;
                onOtherLine += OffBlend(pixel, background, c.notColour) < 16;
            }
        EXPECT_GT(text, 30) << "the due text's pixels";
        EXPECT_GE(onLine, text * 9 / 10) << "drawn in " << c.colour.name().toStdString();
        EXPECT_LE(onOtherLine, text / 10) << "not in " << c.notColour.name().toStdString();
    }
}

// Every row as tall as the first, a long meaning included, and the counts legible (WCAG AA,
// 4.5:1) on the list and on the current row's mark.
TEST(ReviewWindow, RowsAreOfOneHeightAndTheCountsAreLegible) {
    ReviewOverview overview = TwoMet();
    overview.Rows << Row({QStringLiteral("花鳥風月"), QStringLiteral("かちょうふうげつ"), QString(120, QChar(0x3042)), 1, 0, {}, {}}, 0.5, 3);
    ReviewWindow window(nullptr, overview, Face("IPAPGothic"), [] { return std::nullopt; });
    window.show();
    const QListView* list = window.List();
    const int first = list->visualRect(list->model()->index(0, 0)).height();
    EXPECT_GT(first, 36);
    for (int row = 1; row < 3; ++row) EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(), first) << row;
    // The 似た意味 line makes every row taller: three whole rows still show at once.
    EXPECT_GE(list->viewport()->height(), 3 * first);
    for (const QPalette::ColorRole background : {QPalette::Base, QPalette::Highlight})
        for (const QColor& text : {ReviewRowPainter::CountsColour(), ReviewRowPainter::DueTodayColour()})
            EXPECT_GE(Contrast(text, list->palette().color(background)), 4.5) << int(background) << " " << text.name().toStdString();
    EXPECT_GE(Contrast(ReviewChart::TextColour(), Qt::white), 4.5) << "the chart's dates and scale";
}

// Enter presses the button the game names as the default: いいえ for a question that erases.
TEST(ReviewWindow, TheDesktopsQuestionDefaultsToTheAnswerItIsGiven) {
    QtDesktop desktop([] { return nullptr; }, [] {});
    AnsweringBoxes enter;
    for (const Desktop::Answer answer : {Desktop::Answer::No, Desktop::Answer::Yes})
        EXPECT_EQ(desktop.AskYesNo(QStringLiteral("消しますか？"), answer), answer);
}

}  // namespace
