/*
 * These tests check which problem is dealt, when the cycle of used flags starts again, and what a
 * dealt slot then holds. They share no state: a fresh Game is put into play, dealt into through
 * DealProblemIntoRow or DealProblem, and its GameState read back. Where the outcome must be exact,
 * the random source is scripted, and a deal consumes its draws in a fixed order: problem number
 * (again if refused), the one-in-twenty draw, then one colour for all balls or four separate ones.
 * Built-in problems are numbered 0 to 169 and added ones from 170 on.
 */
#include <QSet>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "TestFiles.h"
#include "play/Dealing.h"

namespace {

// Deals one problem and frees its slot again, so the next deal has room.
int DealAndFree(Game& t) {
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns void and this helper
    // returns an int. A failed deal therefore runs on, and the range check below keeps a bad slot
    // from being used as an index.
    EXPECT_TRUE(DealProblemIntoRow(t.g, 0));
    const int s = t.g.DealtSlot;
    if (s < 0 || s >= kSlots) {
        ADD_FAILURE() << "dealt into slot " << s;
        return -1;
    }
    // The number must be read before the slot is reset to -1. The used flag stays set, so freeing
    // a slot does not put its problem back into the cycle.
    const int n = t.g.SlotProblem[s];
    t.g.SlotIdiom[s].clear();
    t.g.SlotProblem[s] = -1;
    return n;
}

TEST(Dealing, EveryProblemOncePerCycleThenTheCycleStartsAgain) {
    Game t;
    t.Playing();
    QSet<int> dealt;
    for (int i = 0; i < 170; ++i) {
        const int n = DealAndFree(t);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 170);
        EXPECT_FALSE(dealt.contains(n)) << "problem " << n << " twice in one cycle";
        dealt.insert(n);
        // The count is checked only up to deal 169, since the 170th takes it back to 0 instead of
        // to 170.
        if (i < 169) {
            EXPECT_EQ(t.g.BuiltinUsedCount, i + 1);
        }
    }
    // The deal that completes the cycle clears every flag, its own included.
    EXPECT_EQ(t.g.BuiltinUsedCount, 0);
    // The flags and their counter are separate state, so both are checked; a reset of the counter
    // alone would leave problems barred from the next cycle.
    EXPECT_EQ(std::count(t.g.BuiltinUsed.begin(), t.g.BuiltinUsed.end(), true), 0);
    EXPECT_TRUE(t.g.AddedUsed.isEmpty());
}

TEST(Dealing, AddedProblemsJoinTheCycle) {
    // The file is read as fifteen heading lines, then three lines a problem: idiom, meaning,
    // reading. Nine lines after the heading give the three problems asserted below.
    Game t([](FakeDesktop& d) {
        d.WriteFile(QStringLiteral("追加問題.txt"),
                    WindowsText(QStringList(15, QStringLiteral("h")) +
                                QStringList{"四面楚歌", "周りが敵ばかり", "しめんそか", "花鳥風月", "自然の美しい風景",
                                            "かちょうふうげつ", "日進月歩", "絶えず進歩すること", "にっしんげっぽ"}));
    });
    ASSERT_EQ(t.g.AddedCount, 3);
    t.Playing();
    QSet<int> dealt;
    for (int i = 0; i < 173; ++i) {
        const int n = DealAndFree(t);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 173);
        EXPECT_FALSE(dealt.contains(n)) << "problem " << n << " twice in one cycle";
        dealt.insert(n);
        if (i < 172) {
            // Each deal raises just one of the two counters, depending on the kind drawn, so only
            // their sum is predictable.
            EXPECT_EQ(t.g.BuiltinUsedCount + t.g.AddedUsedCount, i + 1) << "deal " << i;
        }
    }
    // All 173 came once; the last deal cleared every flag of both kinds.
    EXPECT_EQ(dealt.size(), 173);
    EXPECT_EQ(t.g.BuiltinUsedCount, 0);
    EXPECT_EQ(t.g.AddedUsedCount, 0);
    EXPECT_EQ(std::count(t.g.BuiltinUsed.begin(), t.g.BuiltinUsed.end(), true), 0);
    // The list keeps one entry per added problem after the reset; only the values go back to
    // false.
    EXPECT_EQ(t.g.AddedUsed, (QList<bool>{false, false, false}));
}

TEST(Dealing, TheLastBuiltInProblemDoesNotEndACycleWhileAddedOnesWait) {
    Game t([](FakeDesktop& d) {
        d.WriteFile(QStringLiteral("追加問題.txt"),
                    WindowsText(QStringList(15, QStringLiteral("h")) +
                                QStringList{"四面楚歌", "周りが敵ばかり", "しめんそか", "花鳥風月", "自然の美しい風景",
                                            "かちょうふうげつ"}));
    });
    ASSERT_EQ(t.g.AddedCount, 2);
    t.Playing();
    // Flags and counter are set together by hand: 170 flags less the one for problem 5 make 169.
    t.g.BuiltinUsed.fill(true);
    t.g.BuiltinUsed[5] = false;
    t.g.BuiltinUsedCount = 169;
    t.g.Random.Script({5});  // the last built-in problem, then colours at random
    EXPECT_EQ(DealAndFree(t), 5);
    EXPECT_EQ(t.g.BuiltinUsedCount, 170) << "two added problems are still to come in this cycle";
    EXPECT_TRUE(t.g.BuiltinUsed[5]);
    // Only the added problems can come now; the second of them ends the cycle.
    const int first = DealAndFree(t);
    EXPECT_TRUE(first == 170 || first == 171) << first;
    EXPECT_EQ(t.g.AddedUsedCount, 1);
    // This draw is unscripted too, but with one problem left unflagged the result is certain: 171
    // after 170, or 170 after 171.
    EXPECT_EQ(DealAndFree(t), first == 170 ? 171 : 170);
    EXPECT_EQ(t.g.BuiltinUsedCount, 0);
    EXPECT_EQ(t.g.AddedUsedCount, 0);
    EXPECT_EQ(t.g.AddedUsed, (QList<bool>{false, false}));
}

TEST(Dealing, AddedProblemsWidenTheDraw) {
    Game t([](FakeDesktop& d) {
        QStringList lines;
        for (int i = 0; i < 15; ++i) lines << QStringLiteral("h");
        lines << "四面楚歌" << "周りが敵ばかり" << "しめんそか";
        d.WriteFile(QStringLiteral("追加問題.txt"), WindowsText(lines));
    });
    t.Playing();
    // 170 is the first number past the built-in ones, so it selects entry 0 of the added problems.
    t.g.Random.Script({170, 0});  // problem 170, then colours
    ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
    EXPECT_EQ(t.g.SlotProblem[0], 170);
    EXPECT_EQ(t.g.SlotIdiom[0], QStringLiteral("四面楚歌"));
    EXPECT_EQ(t.g.MeaningLabel[0].Caption, QStringLiteral("周りが敵ばかり "));
    EXPECT_EQ(t.g.ReadingLabel[0].Caption, QStringLiteral("しめんそか "));
    // The only added problem completes nothing: the cycle runs over 171 problems.
    EXPECT_EQ(t.g.AddedUsed, QList<bool>{true});
    EXPECT_EQ(t.g.AddedUsedCount, 1);
    EXPECT_EQ(t.g.BuiltinUsedCount, 0);
}

TEST(Dealing, AnIdiomInPlayIsDrawnAgainWithoutBeingMarked) {
    Game t;
    t.Playing();
    t.PutProblem(1, QStringLiteral("一期一会"), 0);
    // The refused 109 uses up one draw only. The 1 then misses the one-colour draw, and the four
    // zeros are the balls' colours.
    t.g.Random.Script({109, 5, 1, 0, 0, 0, 0});  // 109 is 一期一会, in play; then 5
    ASSERT_TRUE(DealProblemIntoRow(t.g, 1));
    EXPECT_FALSE(t.g.BuiltinUsed[109]);
    EXPECT_TRUE(t.g.BuiltinUsed[5]);
    EXPECT_EQ(t.g.BuiltinUsedCount, 1);
    // The lowest free slot takes it, though a later one is free too.
    EXPECT_EQ(t.g.DealtSlot, 0);
    EXPECT_EQ(t.g.SlotProblem[0], 5);
}

TEST(Dealing, RowsLabelsAndBalls) {
    struct Case {
        int fallingRow;
        int level;
        int expectedRow, expectedTop;
        bool meaningShown;
    };
    // The new row is the one after the falling row, and -1 gives row 0. Tops go up by 50 a row
    // from 534: row 4 is 534 - 200 = 334, row 8 is 534 - 400 = 134. The last case repeats the
    // first at level 1, where the meaning is hidden.
    const Case cases[] = {{-1, 0, 0, 534, true}, {3, 0, 4, 334, true}, {7, 0, 8, 134, true}, {-1, 1, 0, 534, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "after row " << c.fallingRow << ", level " << c.level);
        Game t;
        t.Playing(1, c.level);
        t.g.FallingRow = c.fallingRow;
        t.g.Random.Script({109, 1, 0, 1, 2, 3});  // 一期一会, not one colour, colours 0..3
        // Unlike DealProblemIntoRow, this takes no row and works it out from FallingRow.
        ASSERT_TRUE(DealProblem(t.g));
        const int s = t.g.DealtSlot;
        ASSERT_EQ(s, 0);
        EXPECT_EQ(t.g.SlotRow[s], c.expectedRow);
        EXPECT_EQ(t.g.NextDealRow, c.expectedRow);
        EXPECT_EQ(t.g.MeaningLabel[s].Top, c.expectedTop);
        EXPECT_EQ(t.g.MeaningLabel[s].Visible, c.meaningShown);
        EXPECT_EQ(t.g.MeaningLabel[s].Caption, QStringLiteral("生涯に一度限りの出会い "));
        EXPECT_EQ(t.g.ReadingLabel[s].Caption, QStringLiteral("いちごいちえ "));
        EXPECT_FALSE(t.g.ReadingLabel[s].Visible);
        EXPECT_EQ(t.g.BallsLeft, 4);
        // Captions carry a trailing space, as the meaning and reading do. The script gives ball k
        // colour k, so one index serves for the character, its colour and the picture.
        const QString captions[] = {"一 ", "期 ", "一 ", "会 "};
        const Rgb charColours[] = {Colors::Black, Colors::White, Colors::Black, Colors::White};
        const PictureId pictures[] = {PictureId::Ball0, PictureId::Ball1, PictureId::Ball2, PictureId::Ball3};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(t.g.BallLabel[s][k].Caption, captions[k]);
            EXPECT_EQ(t.g.BallLabel[s][k].Font.Color, charColours[k]);
            EXPECT_EQ(t.g.BallImage[s][k].Picture.Id, pictures[k]);
            EXPECT_EQ(t.g.BallColor[s][k], k);
            // Dealt balls wait out of sight.
            EXPECT_FALSE(t.g.BallImage[s][k].Visible || t.g.BallLabel[s][k].Visible);
        }
        EXPECT_TRUE(IsWaiting(t.g, s, 0) && IsWaiting(t.g, s, 3));
    }
}

TEST(Dealing, OneDealInTwentyHasOneColour) {
    Game t;
    t.Playing();
    t.g.Random.Script({10, 0, 3});  // the one-in-twenty draw hits, then colour 3 for all
    ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
    EXPECT_EQ(t.g.BallColor[0], (std::array<int, 4>{3, 3, 3, 3}));
    EXPECT_FALSE(t.g.Random.HasScript()) << "one colour draw, not four";
}

TEST(Dealing, WhenEveryUndealtIdiomIsInPlayTheCycleEndsEarly) {
    Game t;
    t.Playing();
    // All but problems 0 and 1 dealt, and both of those in play: no draw could be accepted.
    t.g.BuiltinUsed.fill(true);
    t.g.BuiltinUsed[0] = t.g.BuiltinUsed[1] = false;
    t.g.BuiltinUsedCount = 168;
    t.PutProblem(0, t.g.BuiltinIdiom[0], 0);
    t.PutProblem(1, t.g.BuiltinIdiom[1], 1);
    // The two unflagged problems are both refused as in play, so drawing on would never end. The
    // flags have to be cleared before a number is accepted.
    ASSERT_TRUE(DealProblemIntoRow(t.g, 2));
    const int n = t.g.SlotProblem[2];
    EXPECT_NE(n, 0);
    EXPECT_NE(n, 1);
    // Going on with the old cycle would have given 169; 1 means that only this deal is flagged in
    // the new one.
    EXPECT_EQ(t.g.BuiltinUsedCount, 1);
    EXPECT_TRUE(t.g.BuiltinUsed[n]);
}

TEST(Dealing, WithEverySlotTakenNothingIsDealtOrMarked) {
    Game t;
    t.Playing();
    for (int s = 0; s < kSlots; ++s) t.PutProblem(s, t.g.BuiltinIdiom[s], s);
    t.g.DealtSlot = 8;
    // A copy taken once the slots are full, so the comparisons below show only what the refused
    // deal changed.
    const GameState before = t.g;
    EXPECT_FALSE(DealProblemIntoRow(t.g, 8));
    EXPECT_EQ(t.g.BuiltinUsedCount, 0);
    EXPECT_EQ(t.g.DealtSlot, 8);
    EXPECT_EQ(t.g.SlotIdiom, before.SlotIdiom);
    EXPECT_EQ(t.g.BallsLeft, before.BallsLeft);
    for (int s = 0; s < kSlots; ++s) EXPECT_EQ(t.g.BallLabel[s], before.BallLabel[s]);
}

}  // namespace
