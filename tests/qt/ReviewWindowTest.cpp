#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QKeyEvent>
#include <cmath>
#include <gtest/gtest.h>

#include "AnsweringBoxes.h"
#include "ui/qt/QtDesktop.h"
#include "ui/qt/ReviewRows.h"
#include "ui/qt/ReviewWindow.h"

namespace {

QList<ReviewEntry> TwoMissed() {
    return {ReviewEntry{QStringLiteral("以心伝心"), QStringLiteral("いしんでんしん"), QStringLiteral("言葉がなくても心が通じること"), 3, 1,
                        QDate(2026, 12, 1)},
            ReviewEntry{QStringLiteral("一期一会"), QStringLiteral("いちごいちえ"), QStringLiteral("生涯に一度限りの出会い"), 1, 4,
                        QDate(2026, 12, 10)}};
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
    for (const int role : {int(Qt::DisplayRole), int(ReviewRows::ReadingRole), int(ReviewRows::MeaningRole), int(ReviewRows::CountsRole)})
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

TEST(ReviewWindow, EachMissedIdiomLargeWithItsReadingMeaningAndCountsInThePlayersTypeface) {
    for (const char* face : {"IPAPGothic", "ＭＳ Ｐ明朝"}) {
        SCOPED_TRACE(face);
        ReviewWindow window(nullptr, TwoMissed(), Face(face), [] { return std::nullopt; });
        ASSERT_EQ(Rows(window), 2);
        EXPECT_EQ(TextsOfRow(window, 0), (QStringList{"以心伝心", "いしんでんしん", "言葉がなくても心が通じること", "間違い 3回　正解 1回"}));
        EXPECT_EQ(TextsOfRow(window, 1)[0], QStringLiteral("一期一会"));
        const QFont& idiom = window.Painter()->IdiomFont();
        EXPECT_EQ(QFontInfo(idiom).family(), QString::fromUtf8(face) == QStringLiteral("IPAPGothic") ? QStringLiteral("IPAPGothic")
                                                                                                      : QStringLiteral("IPAPMincho"));
        EXPECT_GE(QFontInfo(idiom).pixelSize(), 30) << "large type";
        EXPECT_EQ(QFontInfo(window.ClearButton()->font()).family(), QFontInfo(idiom).family()) << "the buttons too";
        EXPECT_FALSE(window.NothingMissed()->isVisibleTo(&window));
    }
}

TEST(ReviewWindow, WithNothingMissedASentenceSaysSo) {
    ReviewWindow window(nullptr, {}, Face("IPAPGothic"), [] { return std::nullopt; });
    EXPECT_TRUE(window.NothingMissed()->isVisibleTo(&window));
    EXPECT_TRUE(window.NothingMissed()->text().startsWith(QStringLiteral("まだ間違えた四字熟語はありません。")));
    EXPECT_FALSE(window.List()->isVisibleTo(&window));
    EXPECT_FALSE(window.ClearButton()->isEnabled());
}

TEST(ReviewWindow, TheArrowsMoveAndEnterOrEscapeClose) {
    for (const int closer : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        ReviewWindow window(nullptr, TwoMissed(), Face("IPAPGothic"), [] { return std::nullopt; });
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
    ReviewWindow window(nullptr, TwoMissed(), Face("IPAPGothic"), [&]() -> std::optional<QList<ReviewEntry>> {
        ++asked;
        return yes ? std::optional(QList<ReviewEntry>()) : std::nullopt;
    });
    window.ClearButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Rows(window), 2) << "いいえ keeps the list";
    yes = true;
    window.ClearButton()->click();
    EXPECT_EQ(Rows(window), 0);
    EXPECT_TRUE(window.NothingMissed()->isVisibleTo(&window));
}

// A screen reader hears each row whole: the idiom, its reading, its meaning and both counts.
TEST(ReviewWindow, EachRowCarriesItsTextsForScreenReaders) {
    ReviewWindow window(nullptr, TwoMissed(), Face("IPAPGothic"), [] { return std::nullopt; });
    EXPECT_EQ(window.List()->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("一期一会、いちごいちえ、生涯に一度限りの出会い、間違い 1回　正解 4回"));
}

// Every row as tall as the first, a long meaning included, and the counts legible (WCAG AA,
// 4.5:1) on the list and on the current row's mark.
TEST(ReviewWindow, RowsAreOfOneHeightAndTheCountsAreLegible) {
    QList<ReviewEntry> missed = TwoMissed();
    missed << ReviewEntry{QStringLiteral("花鳥風月"), QStringLiteral("かちょうふうげつ"), QString(120, QChar(0x3042)), 1, 0, {}, {}};
    ReviewWindow window(nullptr, missed, Face("IPAPGothic"), [] { return std::nullopt; });
    window.show();
    const QListView* list = window.List();
    const int first = list->visualRect(list->model()->index(0, 0)).height();
    EXPECT_GT(first, 36);
    for (int row = 1; row < 3; ++row) EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(), first) << row;
    for (const QPalette::ColorRole background : {QPalette::Base, QPalette::Highlight})
        EXPECT_GE(Contrast(ReviewRowPainter::CountsColour(), list->palette().color(background)), 4.5) << int(background);
}

// Enter presses the button the game names as the default: いいえ for a question that erases.
TEST(ReviewWindow, TheDesktopsQuestionDefaultsToTheAnswerItIsGiven) {
    QtDesktop desktop([] { return nullptr; }, [] {});
    AnsweringBoxes enter;
    for (const Desktop::Answer answer : {Desktop::Answer::No, Desktop::Answer::Yes})
        EXPECT_EQ(desktop.AskYesNo(QStringLiteral("消しますか？"), answer), answer);
}

}  // namespace
