// 出題範囲: each range deals its own idioms and the player's list, every problem once before any
// again; dictionary idioms in play are saved with their texts and resume under any range; a
// problem dealt back for review carries a sign; the due line is the same for dealing and 復習.
#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "RangeFixture.h"
#include "TestFiles.h"
#include "core/ReviewOverview.h"
#include "play/Dealing.h"
#include "play/DueDeal.h"
#include "play/RoundSetUp.h"
#include "store/SavedGame.h"
#include "store/Settings.h"

namespace {

// The bank file's rows (idiom, reading, class, meaning), read here line by line, apart from the
// game's reader.
QList<QStringList> BankFileRows() {
    QFile file(QStringLiteral(SOURCE_DIR "/assets/bank/dictionary-idioms.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QStringList> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        QStringList fields;
        for (const QByteArray& field : line.split('\t')) fields << QString::fromUtf8(field);
        rows << fields;
    }
    return rows;
}

// The bank file's idioms by class.
std::map<QString, QSet<QString>> BankFileByClass() {
    std::map<QString, QSet<QString>> byClass;
    for (const QStringList& row : BankFileRows()) byClass[row.value(2)] << row.value(0);
    return byClass;
}

QSet<QString> BuiltinIdioms(const Game& t) { return QSet<QString>(t.g.BuiltinIdiom.begin(), t.g.BuiltinIdiom.end()); }

TEST(ProblemRange, EachRangeDealsItsOwnIdiomsAndThePlayersListEachOnceACycle) {
    const auto byClass = BankFileByClass();
    ASSERT_EQ(byClass.size(), 3u);
    struct Case {
        int range;
        QStringList classes;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {"小学校"}}, Case{2, {"小学校", "中学校"}}, Case{3, {"小学校", "中学校", "常用外"}}}) {
        SCOPED_TRACE(c.range);
        Game t([&](FakeDesktop& d) { LayRangeAndList(d, c.range); });
        QSet<QString> expected = BuiltinIdioms(t) + QSet<QString>{QStringLiteral("花鳥風月"), QStringLiteral("猪突猛進")};
        for (const QString& name : c.classes) expected += byClass.at(name);
        t.Playing(1);
        t.g.Random.Seed(quint64(c.range) + 11);
        // One whole cycle: every problem of the range once, nothing from outside it.
        QStringList dealt;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
            dealt << t.g.SlotIdiom[t.g.DealtSlot];
            t.g.SlotIdiom[t.g.DealtSlot].clear();
        }
        const QSet<QString> seen(dealt.begin(), dealt.end());
        EXPECT_EQ(seen.size(), dealt.size()) << "none twice in a cycle";
        EXPECT_EQ(seen, expected);
    }
}

// Chosen in the menu, a range waits for the next new game: the round in play and the one after
// a game over deal as before.
TEST(ProblemRange, AChangeTakesEffectFromTheNextNewGame) {
    Game t([](FakeDesktop& d) { LayRangeAndList(d, 0); });
    t.Playing(1);
    ChooseProblemRange(t.g, t.desktop, ProblemRange::All);
    const int basic = 170 + 2;
    EXPECT_EQ(kBuiltinCount + t.g.AddedCount, basic);
    t.g.RoundCleared = false;
    SetUpRound(t.g);  // round 1 again, after a game over: the same game
    EXPECT_EQ(kBuiltinCount + t.g.AddedCount, basic);
    t.g.Round = 3;
    t.g.RoundCleared = true;
    SetUpRound(t.g);  // a new game
    ASSERT_EQ(t.g.Round, 1);
    EXPECT_GE(kBuiltinCount + t.g.AddedCount, basic + 1000);
    EXPECT_EQ(t.g.AddedIdiom.mid(0, 2), (QStringList{"花鳥風月", "猪突猛進"})) << "the player's list keeps its numbers";
}

// A dictionary idiom in play is saved as the player's problems are, with its texts: the game
// resumes under another range, the basic one too.
TEST(ProblemRange, ASaveWithDictionaryIdiomsResumesUnderAnyRange) {
    Game t([](FakeDesktop& d) { LayRangeAndList(d, 3); });
    const int s = StartWithADictionaryIdiomInPlay(t);
    ASSERT_GE(s, 0) << "no dictionary idiom in seven deals";
    const QString idiom = t.g.SlotIdiom[s];
    const QString meaning = t.g.MeaningLabel[s].Caption, reading = t.g.ReadingLabel[s].Caption;
    t.desktop.answers = {Desktop::Answer::Yes};
    ASSERT_TRUE(SaveGame(t.g, t.desktop));
    const QByteArray added = t.desktop.ReadFile(QStringLiteral("data\\TuikaMondai.ini"));
    EXPECT_TRUE(added.contains("[TuikaMondai" + QByteArray::number(s) + "]")) << added.toStdString();
    EXPECT_TRUE(added.contains(ToCp932(idiom))) << "saved with its texts";
    EXPECT_TRUE(added.contains(ToCp932(meaning.trimmed())));
    t.Quit();
    for (const int range : {0, 1, 3}) {
        SCOPED_TRACE(range);
        Game resumed([&](FakeDesktop& d) {
            d.UseFolder(t.desktop.Folder());
            d.WriteFile(QStringLiteral("data\\Settei.ini"), "[Problems]\r\nRange=" + QByteArray::number(range) + "\r\n");
        });
        ResumeGame(resumed.g, resumed.desktop);
        EXPECT_EQ(resumed.g.SlotIdiom[s], idiom);
        EXPECT_EQ(resumed.g.MeaningLabel[s].Caption, meaning);
        EXPECT_EQ(resumed.g.ReadingLabel[s].Caption, reading);
        EXPECT_EQ(resumed.g.BallLabel[s][2].Caption, idiom.mid(2, 1) + QLatin1Char(' '));
        resumed.Quit();
    }
}

// An idiom whose recall is just below 80 % (the line of a record without days of play) is dealt
// back and counted due in 復習; one just above, neither. Recall by R = (1 + F·t/S)^(−0.1542), F = 0.98034649: t = 3.3 days over S = 1 day gives
// 0.80046, t = 3.35 days 0.79904.
TEST(ProblemRange, TheDueLineIsEightyPercentForDealingAndTheReviewWindowAlike) {
    Game t;
    t.Playing(1);
    t.g.DealWeakIdioms = true;
    const QDateTime now(QDate(2026, 12, 15), QTime(20, 0), Qt::UTC);
    t.g.Due.Clock = [&] { return now; };
    for (const auto& [n, days] : std::vector<std::pair<int, double>>{{20, 3.3}, {21, 3.35}}) {
        ReviewEntry& e = EntryFor(t.g.Review, t.g.BuiltinIdiom[size_t(n)]);
        e.Hits = 1;
        e.LastJudged = now.addMSecs(-qint64(days * 24 * 3600 * 1000));
        e.Stability = 1.0;
        e.Difficulty = 5.0;
    }
    EXPECT_NEAR(*RecallNow(t.g.Review.Entries[0], now), 0.80046, 1e-5);
    EXPECT_NEAR(*RecallNow(t.g.Review.Entries[1], now), 0.79904, 1e-5);
    ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
    EXPECT_EQ(t.g.SlotIdiom[t.g.DealtSlot], t.g.BuiltinIdiom[21]) << "below the line: dealt back";
    t.g.SlotIdiom[t.g.DealtSlot].clear();
    ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
    EXPECT_TRUE(t.g.BuiltinUsed[size_t(t.g.SlotProblem[t.g.DealtSlot])]) << "then the designed draw";
    const ReviewOverview overview = OverviewOf(t.g.Review, now);
    EXPECT_EQ(overview.DueNow, 1);
    ASSERT_EQ(overview.Rows.size(), 2);
    EXPECT_EQ(overview.Rows[0].Entry.Idiom, t.g.BuiltinIdiom[21]);
    EXPECT_EQ(overview.Rows[0].DueInDays, std::optional(0)) << "今日";
    EXPECT_EQ(overview.Rows[1].DueInDays, std::optional(0)) << "falls to 0.8 within the hour: today too";
}

// An idiom the bank holds twice (the player's list repeats a built-in one) is dealt back as its
// first problem, as a search from the start would find it.
TEST(ProblemRange, ADueIdiomHeldTwiceIsDealtAsItsFirstProblem) {
    Game t([](FakeDesktop& d) {
        d.WriteFile(QStringLiteral("追加問題.txt"),
                    WindowsText(QStringList(15, QStringLiteral("h")) + QStringList{"一期一会", "一度きりの出会い", "いちごいちえ"}));
    });
    ASSERT_EQ(t.g.BuiltinIdiom[109], QStringLiteral("一期一会"));
    ASSERT_EQ(t.g.AddedIdiom.value(0), QStringLiteral("一期一会"));
    t.Playing(1);
    t.g.DealWeakIdioms = true;
    const QDateTime now(QDate(2026, 12, 15), QTime(20, 0), Qt::UTC);
    t.g.Due.Clock = [&] { return now; };
    ReviewEntry& e = EntryFor(t.g.Review, QStringLiteral("一期一会"));
    e.Misses = 1;
    e.LastJudged = now.addDays(-30);
    e.Stability = 1.0;
    e.Difficulty = 5.0;
    ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
    EXPECT_EQ(t.g.SlotIdiom[t.g.DealtSlot], QStringLiteral("一期一会"));
    EXPECT_EQ(t.g.SlotProblem[t.g.DealtSlot], 109);
    EXPECT_EQ(t.g.MeaningLabel[t.g.DealtSlot].Caption, QStringLiteral("生涯に一度限りの出会い "));
}

// Beside the meaning of a problem dealt back for review, at both levels, following its row; on
// no other problem.
TEST(ProblemRange, AProblemDealtBackForReviewCarriesASignAndNoOtherDoes) {
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        Game t;
        t.Playing(1);
        t.g.Level = level;
        t.g.DealWeakIdioms = true;
        t.g.Random.Seed(9);
        const QString missed = t.g.BuiltinIdiom[40];
        t.g.BuiltinUsed[40] = true;
        ++t.g.BuiltinUsedCount;
        CountJudgementForDealing(t.g.Due, missed, false);
        for (int row = 0; row < 4; ++row) {
            ASSERT_TRUE(DealProblemIntoRow(t.g, row));
            EXPECT_FALSE(t.g.ReviewSign[size_t(t.g.DealtSlot)].Visible) << "a designed deal";
        }
        ASSERT_TRUE(DealProblemIntoRow(t.g, 4));
        const int s = t.g.DealtSlot;
        ASSERT_EQ(t.g.SlotIdiom[s], missed);
        const LabelView& sign = t.g.ReviewSign[s];
        EXPECT_TRUE(sign.Visible);
        EXPECT_EQ(sign.Caption, QStringLiteral("復習"));
        EXPECT_EQ(sign.Font.Name, t.g.MeaningLabel[s].Font.Name) << "in the window's typeface";
        EXPECT_EQ(t.g.MeaningLabel[s].Visible, level == 0);
        EXPECT_GE(sign.Left, t.g.MeaningLabel[s].Left + t.g.MeaningLabel[s].Width) << "beside the meaning, not over it";
        EXPECT_LE(sign.Left + sign.Width, kClientWidth);
        EXPECT_GE(sign.Top, t.g.MeaningLabel[s].Top);
        EXPECT_LE(sign.Top + sign.Height, t.g.MeaningLabel[s].Top + t.g.MeaningLabel[s].Height);
        int signs = 0;
        for (const LabelView& l : t.g.ReviewSign) signs += l.Visible;
        EXPECT_EQ(signs, 1);
        t.g.RoundCleared = false;
        SetUpRound(t.g);
        EXPECT_FALSE(t.g.ReviewSign[s].Visible) << "gone with the round";
    }
}

// Under すべての熟語 a dictionary idiom due, missed in this game or by the record, is dealt back as
// itself, with its own texts and the sign: the bank's first dictionary idiom and its last.
TEST(ProblemRange, ADueDictionaryIdiomComesBackAsItselfTheBanksLastToo) {
    const QList<QStringList> rows = BankFileRows();
    ASSERT_GT(rows.size(), 1000);
    ASSERT_EQ(rows.last(), (QStringList{"吾唯足知", "われただたるをしる", "常用外", "今の持ち物で満たされていると思う心こそ、豊かさのもとだという教え"}));
    const QDateTime now(QDate(2026, 12, 15), QTime(20, 0));
    for (const QStringList& row : {rows.first(), rows.last()}) {
        for (const bool missedThisGame : {true, false}) {
            SCOPED_TRACE(testing::Message() << row[0].toStdString() << (missedThisGame ? ", missed in this game" : ", due by the record"));
            Game t([](FakeDesktop& d) { LayRangeAndList(d, 3); });
            t.Playing(1);
            t.g.DealWeakIdioms = true;
            t.g.Random.Seed(13);
            t.g.Due.Clock = [&] { return now; };
            const int n = t.g.ProblemIndex.value(row[0], -1);
            ASSERT_GE(n, kBuiltinCount + 2) << "in the bank after the player's list";
            if (missedThisGame) {
                t.g.AddedUsed[size_t(n - kBuiltinCount)] = true;
                ++t.g.AddedUsedCount;
                CountJudgementForDealing(t.g.Due, row[0], false);
                for (int i = 0; i < 4; ++i) {
                    ASSERT_TRUE(DealProblemIntoRow(t.g, 0));
                    t.g.SlotIdiom[t.g.DealtSlot].clear();
                }
            } else {
                ReviewEntry& e = EntryFor(t.g.Review, row[0]);
                e.Misses = 1;
                e.LastJudged = now.addDays(-30);
                e.Stability = 1.0;
                e.Difficulty = 5.0;
            }
            ASSERT_TRUE(DealProblemIntoRow(t.g, 1));
            const int s = t.g.DealtSlot;
            EXPECT_EQ(t.g.SlotIdiom[s], row[0]);
            EXPECT_EQ(t.g.SlotProblem[s], n);
            EXPECT_EQ(t.g.AddedIdiom.value(n - kBuiltinCount), row[0]);
            EXPECT_EQ(t.g.MeaningLabel[s].Caption, row[3] + QLatin1Char(' '));
            EXPECT_EQ(t.g.ReadingLabel[s].Caption, row[1] + QLatin1Char(' '));
            for (int k = 0; k < kChars; ++k) EXPECT_EQ(t.g.BallLabel[s][k].Caption, row[0].mid(k, 1) + QLatin1Char(' '));
            EXPECT_TRUE(t.g.ReviewSign[s].Visible);
        }
    }
}

// Changed from 小学校 to 中学校 in the middle of a cycle, with due idioms dealt back among the
// deals: from the new game on, the designed deals give every problem of the new range not yet
// dealt in the cycle once (the built-in ones dealt before the change wait for the next cycle, the
// new range's dictionary idioms make a cycle of their own), then a whole cycle of the new range,
// each once.
TEST(ProblemRange, ARangeChangedInTheMiddleOfACycleDealsEachProblemOfTheNewRangeOnceACycle) {
    const auto byClass = BankFileByClass();
    Game t([](FakeDesktop& d) { LayRangeAndList(d, 1); });
    const QDateTime now(QDate(2026, 12, 15), QTime(20, 0));
    t.Playing(1);
    t.g.DealWeakIdioms = true;
    t.g.Random.Seed(17);
    t.g.Due.Clock = [&] { return now; };
    for (const int n : {0, 50, 169}) {
        ReviewEntry& e = EntryFor(t.g.Review, t.g.BuiltinIdiom[size_t(n)]);
        e.Misses = 1;
        e.LastJudged = now.addDays(-30);
        e.Stability = 1.0;
        e.Difficulty = 5.0;
    }
    // Deals the problem; whether it was a designed one (no sign).
    auto deal = [&](QString& idiom) {
        EXPECT_TRUE(DealProblemIntoRow(t.g, 0));
        const int s = t.g.DealtSlot;
        idiom = t.g.SlotIdiom[s];
        t.g.SlotIdiom[s].clear();
        return !t.g.ReviewSign[s].Visible;
    };
    QSet<QString> builtinsDealt;
    int dueBefore = 0;
    for (int i = 0; i < 200; ++i) {
        QString idiom;
        if (!deal(idiom)) ++dueBefore;
        else if (t.g.ProblemIndex.value(idiom) < kBuiltinCount) builtinsDealt << idiom;
    }
    ASSERT_EQ(dueBefore, 3) << "each due idiom once this round";
    ASSERT_GT(builtinsDealt.size(), 20);
    ASSERT_LT(builtinsDealt.size(), 170);

    ChooseProblemRange(t.g, t.desktop, ProblemRange::JuniorHigh);
    t.g.Round = 3;
    t.g.RoundCleared = true;
    SetUpRound(t.g);
    ASSERT_EQ(t.g.Round, 1);
    const QSet<QString> newRange = BuiltinIdioms(t) + QSet<QString>{QStringLiteral("花鳥風月"), QStringLiteral("猪突猛進")} +
                                   byClass.at(QStringLiteral("小学校")) + byClass.at(QStringLiteral("中学校"));
    ASSERT_EQ(kBuiltinCount + t.g.AddedCount, newRange.size());

    int dueAfter = 0;
    // Deals `count` designed deals; the set they gave, failing on one twice.
    auto designed = [&](qsizetype count) {
        QSet<QString> seen;
        while (seen.size() < count && !testing::Test::HasFailure()) {
            QString idiom;
            if (!deal(idiom)) {
                ++dueAfter;
                continue;
            }
            EXPECT_FALSE(seen.contains(idiom)) << idiom.toStdString() << " twice in a cycle";
            seen << idiom;
        }
        return seen;
    };
    // The player's list was dealt in the old range's cycle or not: it keeps its flags.
    QSet<QString> flaggedBefore = builtinsDealt;
    for (int i = 0; i < t.g.PlayersListCount; ++i)
        if (t.g.AddedUsed[size_t(i)]) flaggedBefore << t.g.AddedIdiom[i];
    const QSet<QString> rest = newRange - flaggedBefore;
    EXPECT_EQ(designed(rest.size()), rest) << "the rest of the cycle";
    EXPECT_EQ(designed(newRange.size()), newRange) << "the next cycle";
    EXPECT_EQ(dueAfter, 3) << "the due idioms once in the new game's round, outside the cycle";
}

}  // namespace
