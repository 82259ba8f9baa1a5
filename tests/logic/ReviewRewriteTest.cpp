// The record written again after a change: whatever changed in an idiom, and wherever it stands
// in the record, the file says it, and the idioms that did not change read back as they were.
#include <functional>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/GameFileNames.h"
#include "store/ReviewFile.h"

namespace {

// The 250 milliseconds make the sub-second part count: the "a millisecond on" change expects
// exactly 251 after reading back, at whichever place it is made.
const QDateTime kJudged(QDate(2026, 11, 20), QTime(10, 30, 15, 250), Qt::UTC);

// Adds the idioms in a fixed order, so on an empty record entry i is idioms[i]; the tests rely on
// this when they index Entries by place.
void Fill(ReviewRecord& record) {
    const char* idioms[] = {"一期一会", "四面楚歌", "温故知新"};
    for (int i = 0; i < 3; ++i) {
        ReviewEntry& e = EntryFor(record, QString::fromUtf8(idioms[i]));
        e.Reading = QStringLiteral("よみ");
        e.Meaning = QStringLiteral("意味");
        e.Misses = 1;
        e.Hits = 2;
        e.LastMiss = QDate(2026, 11, 19);
        // One second apart, so each entry can be told from its neighbours and the first is the one
        // judged longest ago.
        e.LastJudged = kJudged.addSecs(i);
        e.Stability = 4.5;
        e.Difficulty = 5.5;
        e.History = {ReviewJudgement{29000000 + i, true}};
    }
    record.Changed = true;
}

// Goes through the file and the decoder, not the record in memory. A file that does not decode
// gives an empty record, which the callers' checks on the number of entries then catch.
ReviewRecord WrittenRecord(const Game& t) {
    // Read as if a day later, so the stored times lie in the past and are not taken for times set
    // by a clock running ahead.
    const auto read = DecodeReview(t.desktop.ReadFile(kReviewFile), kJudged.addDays(1));
    return read ? *read : ReviewRecord{};
}

// Make and Shows must concern the same field, and the value set must differ from the one Fill
// gives, or Shows would hold even if nothing had been written.
struct Change {
    const char* What;
    std::function<void(ReviewEntry&)> Make;
    std::function<bool(const ReviewEntry&)> Shows;
};

// Nine changes at three places make 27 runs, each with a new Game so that no change carries over
// into the next.
TEST(ReviewRewrite, EveryFieldChangedAtEveryPlaceIsWrittenAndTheRestStaysAsItWas) {
    const Change changes[] = {
        {"misses", [](ReviewEntry& e) { e.Misses = 9; }, [](const ReviewEntry& e) { return e.Misses == 9; }},
        {"hits", [](ReviewEntry& e) { e.Hits = 3; }, [](const ReviewEntry& e) { return e.Hits == 3; }},
        {"reading", [](ReviewEntry& e) { e.Reading = QStringLiteral("よみかた"); },
         [](const ReviewEntry& e) { return e.Reading == QStringLiteral("よみかた"); }},
        {"meaning", [](ReviewEntry& e) { e.Meaning = QStringLiteral("新しい意味"); },
         [](const ReviewEntry& e) { return e.Meaning == QStringLiteral("新しい意味"); }},
        {"last miss", [](ReviewEntry& e) { e.LastMiss = QDate(2026, 11, 20); },
         [](const ReviewEntry& e) { return e.LastMiss == QDate(2026, 11, 20); }},
        {"last judged, a millisecond on", [](ReviewEntry& e) { e.LastJudged = e.LastJudged.addMSecs(1); },
         [](const ReviewEntry& e) { return e.LastJudged.time().msec() == 251; }},
        {"stability", [](ReviewEntry& e) { e.Stability = 4.75; }, [](const ReviewEntry& e) { return e.Stability == 4.75; }},
        {"difficulty", [](ReviewEntry& e) { e.Difficulty = 5.25; }, [](const ReviewEntry& e) { return e.Difficulty == 5.25; }},
        {"a judgement more", [](ReviewEntry& e) { e.History.append(ReviewJudgement{29000100, false}); },
         [](const ReviewEntry& e) { return e.History.size() == 2 && e.History.last().Minute == 29000100; }},
    };
    for (const Change& change : changes)
        for (int place = 0; place < 3; ++place) {
            SCOPED_TRACE(std::string(change.What) + " at place " + std::to_string(place));
            Game t([](FakeDesktop& d) { d.MakeDataFolder(); });
            Fill(t.g.Review);
            // This first write puts the unchanged values in the file; the second one, after the
            // change, is the one being tested.
            ASSERT_TRUE(KeepReview(t.g, t.desktop));
            change.Make(t.g.Review.Entries[place]);
            // Assigning a field directly does not set this flag, so it is set by hand.
            t.g.Review.Changed = true;
            ASSERT_TRUE(KeepReview(t.g, t.desktop));
            const ReviewRecord written = WrittenRecord(t);
            // Stops here if entries are lacking, since the loop below indexes three of them.
            ASSERT_EQ(written.Entries.size(), 3);
            for (int i = 0; i < 3; ++i) {
                const ReviewEntry& e = written.Entries[i];
                if (i == place) {
                    EXPECT_TRUE(change.Shows(e)) << "not written";
                } else {
                    EXPECT_EQ(e.Hits, 2);
                    EXPECT_EQ(e.Misses, 1);
                    // 4.5 has an exact binary form, so plain equality is enough.
                    EXPECT_EQ(e.Stability, 4.5);
                    EXPECT_EQ(e.LastJudged, kJudged.addSecs(i));
                    EXPECT_EQ(e.History.size(), 1);
                }
            }
        }
}

// A cut at the cap moves every idiom after the one gone; another game's record, of the same
// idioms, comes between two writes.
TEST(ReviewRewrite, IdiomsMovedUpAndAnotherRecordBetweenAreWrittenAsTheyAre) {
    Game t([](FakeDesktop& d) { d.MakeDataFolder(); });
    Fill(t.g.Review);
    ASSERT_TRUE(KeepReview(t.g, t.desktop));

    // The second game writes the same idioms with 40 hits. Anything carried over from its write
    // into the first game's next one would show as 40 where 2 or 5 is expected.
    Game other([](FakeDesktop& d) { d.MakeDataFolder(); });
    Fill(other.g.Review);
    for (ReviewEntry& e : other.g.Review.Entries) e.Hits = 40;
    ASSERT_TRUE(KeepReview(other.g, other.desktop));
    for (const ReviewEntry& e : WrittenRecord(other).Entries) EXPECT_EQ(e.Hits, 40);

    // The entry judged first, 一期一会, goes; 四面楚歌 moves from place 1 to 0 and 温故知新 from 2 to 1.
    ASSERT_EQ(CutToCap(t.g.Review, 2), 1);
    t.g.Review.Entries[1].Hits = 5;
    t.g.Review.Changed = true;
    ASSERT_TRUE(KeepReview(t.g, t.desktop));
    const ReviewRecord written = WrittenRecord(t);
    ASSERT_EQ(written.Entries.size(), 2);
    EXPECT_EQ(written.Entries[0].Idiom, QStringLiteral("四面楚歌"));
    EXPECT_EQ(written.Entries[0].Hits, 2);
    // The offsets are those Fill gave at the old places, 1 and 2, which shows that each time moved
    // together with its idiom.
    EXPECT_EQ(written.Entries[0].LastJudged, kJudged.addSecs(1));
    EXPECT_EQ(written.Entries[1].Idiom, QStringLiteral("温故知新"));
    EXPECT_EQ(written.Entries[1].Hits, 5);
    EXPECT_EQ(written.Entries[1].LastJudged, kJudged.addSecs(2));
}

}  // namespace
