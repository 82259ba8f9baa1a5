#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QKeyEvent>
#include <gtest/gtest.h>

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

// The texts of a row of the list, top to bottom, left to right.
QStringList TextsOfRow(const ReviewWindow& window, int row) {
    QStringList texts;
    QWidget* widget = window.List()->itemWidget(window.List()->item(row));
    if (!widget) return texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

TEST(ReviewWindow, EachMissedIdiomLargeWithItsReadingMeaningAndCountsInThePlayersTypeface) {
    for (const char* face : {"IPAPGothic", "ＭＳ Ｐ明朝"}) {
        SCOPED_TRACE(face);
        ReviewWindow window(nullptr, TwoMissed(), Face(face), [] { return std::nullopt; });
        ASSERT_EQ(window.List()->count(), 2);
        EXPECT_EQ(TextsOfRow(window, 0), (QStringList{"以心伝心", "いしんでんしん", "言葉がなくても心が通じること", "間違い 3回　正解 1回"}));
        EXPECT_EQ(TextsOfRow(window, 1)[0], QStringLiteral("一期一会"));
        QLabel* idiom = window.List()->itemWidget(window.List()->item(0))->findChildren<QLabel*>().value(0);
        ASSERT_NE(idiom, nullptr);
        EXPECT_EQ(QFontInfo(idiom->font()).family(), QString::fromUtf8(face) == QStringLiteral("IPAPGothic")
                                                         ? QStringLiteral("IPAPGothic")
                                                         : QStringLiteral("IPAPMincho"));
        EXPECT_GE(QFontInfo(idiom->font()).pixelSize(), 30) << "large type";
        EXPECT_EQ(QFontInfo(window.ClearButton()->font()).family(), QFontInfo(idiom->font()).family()) << "the buttons too";
        EXPECT_EQ(idiom->textFormat(), Qt::PlainText) << "texts from the player's list are never markup";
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
        EXPECT_EQ(window.List()->currentRow(), 0);
        Press(window.List(), Qt::Key_Down);
        EXPECT_EQ(window.List()->currentRow(), 1);
        Press(window.List(), Qt::Key_Up);
        EXPECT_EQ(window.List()->currentRow(), 0);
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
    EXPECT_EQ(window.List()->count(), 2) << "いいえ keeps the list";
    yes = true;
    window.ClearButton()->click();
    EXPECT_EQ(window.List()->count(), 0);
    EXPECT_TRUE(window.NothingMissed()->isVisibleTo(&window));
}

}  // namespace
