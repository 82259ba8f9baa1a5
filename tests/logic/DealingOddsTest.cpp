// How often the dealer's colours come up, over many deals from the seeded source.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "play/Dealing.h"

namespace {

// The bands below are the binomial ones outside which a fair source falls with probability at
// most 1e-9 a side (1e-10 for each colour count), for any seed.
// A deal has one colour when its one-in-twenty draw hits, or when four free draws agree:
// p = 1/20 + 19/20 × 4/4⁴ = 0.06484375; over 40,000 deals the mean is 2,593.75 and the band
// 2,304..2,894. Left out, the one-colour deal would leave 625 (1/64); one in ten, 4,562.
// Each ball's colour is uniform either way: mean 10,000 of 40,000, band 9,452..10,554.
TEST(DealingOdds, OneDealInTwentyHasOneColourAndEveryColourIsAsLikely) {
    constexpr int kDeals = 40000;
    Game t;
    t.Playing();
    t.g.Random.Seed(20240611);
    int oneColour = 0;
    std::array<std::array<int, 4>, kChars> colourCount{};  // [ball][colour]
    for (int i = 0; i < kDeals; ++i) {
        ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
        const int s = t.g.DealtSlot;
        const std::array<int, 4> colours = t.g.BallColor[s];
        for (int k = 0; k < kChars; ++k) {
            ASSERT_GE(colours[k], 0);
            ASSERT_LT(colours[k], 4);
            ++colourCount[k][colours[k]];
        }
        oneColour += colours[0] == colours[1] && colours[1] == colours[2] && colours[2] == colours[3];
        t.g.SlotIdiom[s].clear();
        t.g.SlotProblem[s] = -1;
    }
    EXPECT_GE(oneColour, 2304);
    EXPECT_LE(oneColour, 2894);
    for (int k = 0; k < kChars; ++k) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_GE(colourCount[k][c], 9452) << "ball " << k << ", colour " << c;
            EXPECT_LE(colourCount[k][c], 10554) << "ball " << k << ", colour " << c;
        }
    }
}

}  // namespace
