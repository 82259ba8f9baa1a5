// The 復習 sign beside a problem dealt back for review: it follows its meaning down the pit and
// goes whenever the meaning goes, however the row is taken.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/SlotLabels.h"

namespace {

// Top of the sign beside the meaning of pit row r: rows are 50 px apart from 534 at row 0, and
// the 24 px sign sits in the middle of the 50 px meaning.
int SignTopBesideRow(int row) { return 534 - 50 * row + 13; }

// A problem in slot s, dealt back for review into row `row`.
void PutDealtBack(Game& t, int s, const QString& idiom, int row) {
    t.PutProblem(s, idiom, row);
    ShowReviewSign(t.g, s);
}

// Row `row` filled with the four balls of slot s's problem (a wrong row).
void FillRow(Game& t, int s, int row, const QString& idiom) {
    t.PutProblem(s, idiom, row);
    for (int k = 0; k < 4; ++k) t.LayBall(s, k, row, k);
}

// Slot s's problem completed in its row, the last ball landing now.
void CompleteRow(Game& t, int s, int row, const QString& idiom) {
    t.PutProblem(s, idiom, row);
    for (int k = 0; k < 3; ++k) t.LayBall(s, k, row, k);
    t.Fly(s, 3, row, 3);
    t.Tick();
    ASSERT_TRUE(t.g.Clearing);
}

TEST(ReviewSign, ASweepThatTakesItsRowTakesTheSignThoughABallStillWaits) {
    Game t;
    t.Playing(1);
    // Row 0: three balls of the problem dealt back and one of another problem; its fourth waits.
    PutDealtBack(t, 1, QStringLiteral("以心伝心"), 0);
    for (int k = 0; k < 3; ++k) t.LayBall(1, k, 0, k);
    t.PutProblem(2, QStringLiteral("温故知新"), 5);
    t.LayBall(2, 3, 0, 3);
    t.g.Combo = 2;  // the third correct row in round 1 sweeps the rows below
    CompleteRow(t, 0, 1, QStringLiteral("一期一会"));
    t.AnimUntilCleared();
    ASSERT_FALSE(t.g.Clearing);
    ASSERT_EQ(t.g.SlotIdiom[1], QStringLiteral("以心伝心")) << "its last ball still waits";
    EXPECT_TRUE(t.g.MeaningLabel[1].Caption.isEmpty());
    EXPECT_FALSE(t.g.ReviewSign[1].Visible);
}

// Rows below come down, one at a time or in a sweep: the sign stays beside its meaning.
TEST(ReviewSign, FollowsItsMeaningWhenRowsBelowAreCleared) {
    struct Case {
        const char* name;
        int combo;  // 2: the row completed in round 1 sweeps the rows below it
        int signRowAfter;
    };
    for (const Case& c : {Case{"a single row", 0, 2}, Case{"a sweep of two rows", 2, 1}}) {
        SCOPED_TRACE(c.name);
        Game t;
        t.Playing(1);
        FillRow(t, 2, 0, QStringLiteral("温故知新"));  // a wrong row
        PutDealtBack(t, 1, QStringLiteral("以心伝心"), 3);
        t.LayBall(1, 0, 2, 0);
        t.LayBall(1, 1, 3, 0);
        ASSERT_EQ(t.g.ReviewSign[1].Top, SignTopBesideRow(3));
        t.g.Combo = c.combo;
        CompleteRow(t, 0, 1, QStringLiteral("一期一会"));
        t.AnimUntilCleared();
        ASSERT_FALSE(t.g.Clearing);
        EXPECT_EQ(t.g.SlotRow[1], c.signRowAfter);
        EXPECT_EQ(t.g.MeaningLabel[1].Top, 534 - 50 * c.signRowAfter);
        EXPECT_TRUE(t.g.ReviewSign[1].Visible);
        EXPECT_EQ(t.g.ReviewSign[1].Top, SignTopBesideRow(c.signRowAfter));
    }
}

// A ball of another problem that lands in the row takes the place of the waiting ball of the
// same character: the row is still its problem's, and the sign goes with it. The other
// problem, dealt back too, keeps its own sign.
TEST(ReviewSign, GoesWhenItsRowIsCompletedByAnotherProblemsBallOfTheSameCharacter) {
    Game t;
    t.Playing(1);
    PutDealtBack(t, 0, QStringLiteral("一期一会"), 0);
    PutDealtBack(t, 1, QStringLiteral("一石二鳥"), 1);
    for (int k = 1; k < 4; ++k) t.LayBall(0, k, 0, k);
    t.Fly(1, 0, 0, 0);  // 一 of 一石二鳥 into the column of 一期一会's 一
    t.Tick();
    ASSERT_TRUE(t.g.Clearing);
    ASSERT_EQ(t.g.MatchedSlot, 0);
    t.AnimUntilCleared();
    ASSERT_FALSE(t.g.Clearing);
    EXPECT_TRUE(t.g.SlotIdiom[0].isEmpty());
    EXPECT_FALSE(t.g.ReviewSign[0].Visible);
    EXPECT_EQ(t.g.SlotIdiom[1], QStringLiteral("一石二鳥")) << "its 一 waits again";
    EXPECT_TRUE(t.g.ReviewSign[1].Visible);
    EXPECT_EQ(t.g.ReviewSign[1].Top, SignTopBesideRow(0)) << "come down with its meaning";
}

}  // namespace
