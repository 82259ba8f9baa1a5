// Whole games with wrong rows, chains above them and rows of chosen colours, checked by what
// the player sees after every judgement and every clear.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "MistakePlayer.h"
#include "Simulation.h"

namespace {

using Plan = MistakePlayer::Plan;
constexpr std::array<int, 4> kMixed{0, 1, 2, 3};

// One line for each judgement and each clear, written from the labels, the pit and the slots.
struct Journal {
    Game& t;
    QStringList lines{};
    std::vector<QStringList> pits{};  // at each correct judgement and at the end of each clear
    int restingRow = -1;
    bool clearing = false;
    size_t sounds = 0;

    // The row whose landing deals next, and the rows of the slots in play.
    QString Rows() const {
        const GameState& g = t.g;
        QStringList rows;
        for (int s = 0; s < kSlots; ++s)
            if (!g.SlotIdiom[s].isEmpty()) rows << QString::number(g.SlotRow[s]);
        rows.sort();
        return QStringLiteral("next %1, rows %2").arg(g.NextDealRow).arg(rows.join(QLatin1Char(' ')));
    }

    // A pit row's colours as drawn, from the pictures of its balls.
    QString Colours(int row) const {
        QString colours;
        for (int c = 0; c < kColumns; ++c) {
            const BallRef b = BallIn(t.g, row, c);
            colours += b.IsNone() ? QChar('-')
                                  : QChar('0' + int(t.g.BallImage[b.Slot][b.Char].Picture.Id) - int(PictureId::Ball0));
        }
        return colours;
    }

    static QString Shown(const LabelView& label) { return label.Visible ? label.Caption : QStringLiteral("hidden "); }

    void RoundStarts() {
        const GameState& g = t.g;
        lines << QStringLiteral("%1: %2total %3counter %4combo %5")
                     .arg(g.RoundLabel.Caption.trimmed(), g.RoundScoreLabel.Caption, Shown(g.TotalLabel),
                          Shown(g.ComboLabel))
                     .arg(g.Combo);
        restingRow = g.FallingRow;
    }

    void RoundEnds() {
        const GameState& g = t.g;
        lines << QStringLiteral("%1 at %2, counter %3")
                     .arg(g.GameOverShown ? QStringLiteral("game over") : QStringLiteral("cleared"),
                          g.ClockLabel.Caption, Shown(g.ComboLabel));
    }

    // After every event.
    void Observe() {
        const GameState& g = t.g;
        for (; sounds < t.desktop.sounds.size(); ++sounds)
            if (t.desktop.sounds[sounds].endsWith(QStringLiteral("buzz.wav")))
                lines << QStringLiteral("row %1 wrong").arg(restingRow);
        if (!clearing && g.Clearing) {
            QString line = QStringLiteral("row %1 correct, colours %2").arg(g.FallingRow).arg(Colours(g.FallingRow));
            if (g.ComboLabel.Visible)
                line += QStringLiteral(", counter ") + g.ComboLabel.Caption.trimmed();
            lines << line + QStringLiteral(" | ") + Rows();
            pits.push_back(t.Pit());
        }
        if (clearing && !g.Clearing) {
            lines << QStringLiteral("score %1total %2| %3").arg(g.RoundScoreLabel.Caption, Shown(g.TotalLabel), Rows());
            pits.push_back(t.Pit());
        }
        clearing = g.Clearing;
    }

    // After the player has acted: where the ball in flight will land.
    void Remember() { restingRow = t.g.FallingRow; }
};

// A game on short rounds (150, 180 and 180 seconds; 8, 12 and 12 balls), seeded, with the
// mistake player and the journal watching every event.
struct Played {
    Game t{[](FakeDesktop& d) {
        d.MakeDataFolder();
        d.WriteResultBitmaps();
    }};
    MistakePlayer player{t};
    Journal journal{t};
    Simulation sim{t};

    explicit Played(quint64 seed) {
        t.g.Random.Seed(seed);
        t.g.RoundSeconds = {0, 150, 180, 180};
        t.g.RoundTarget = {{{8, 12, 12}, {8, 12, 12}}};
        sim.afterEvent = [this] {
            journal.Observe();
            player();
            journal.Remember();
        };
    }

    // Enter, then the round to its judgement.
    void PlayRound() {
        t.Press(Key::Enter);
        sim.Sync();
        journal.RoundStarts();
        player();
        journal.Remember();
        ASSERT_TRUE(sim.RunUntil([&] { return !t.g.RoundClock.Enabled; }, 1000));
        journal.RoundEnds();
    }
};

void ExpectLines(const QStringList& actual, const QStringList& expected) {
    for (int i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const QString a = i < actual.size() ? actual[i] : QStringLiteral("(none)");
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("(none)");
        EXPECT_EQ(a.toStdString(), e.toStdString()) << "line " << i;
    }
}

// Every number below follows from the lines before it: a single clear scores 4 and lowers the
// next deal row and every slot above by one; a chain completed in row r sweeps rows 0..r,
// scores 4 (r + 1) and lowers them by r + 1; the counter shows Round + 2 less the correct rows
// in a row above row 0, or 0 at once for a row of one colour; a wrong row starts it again.
// The game is that of seed 21: should the game come to draw its numbers differently, another
// game is played, and its journal has to be checked by hand against these rules again.
TEST(WholeGameOutcome, MistakesChainsAndColoursInAWholeGame) {
    Played p(21);
    p.t.g.HighScore = {60, 60};
    bool throwAway = false;
    p.player.plan = [&](int round, int deal) {
        Plan plan;
        plan.wrong = deal == 0 || (round == 1 && deal == 5) || throwAway;
        plan.colours = kMixed;
        if (round == 3 && deal == 1) plan.colours = {{1, 1, 1, 3}};
        if (round == 3 && deal == 2) plan.colours = {{2, 2, 2, 2}};
        return plan;
    };
    // Round 2 is thrown away once, every row built wrong, and played again.
    for (int plays = 1; !(p.t.g.Round == 3 && p.t.g.RoundCleared); ++plays) {
        ASSERT_LE(plays, 4);
        throwAway = plays == 2;
        p.PlayRound();
        ASSERT_FALSE(HasFatalFailure());
    }
    const QStringList expected = {
        "Round1: 0/8 total hidden counter hidden combo 0",
        "row 0 wrong",
        "row 1 correct, colours 0123, counter 2 | next 3, rows 0 1 2 3",
        "score 4/8 total hidden | next 2, rows 0 1 2",
        "row 1 correct, colours 0123, counter 1 | next 4, rows 0 1 2 3 4",
        "score 8/8 total hidden | next 3, rows 0 1 2 3",
        // The chain sweeps the wrong row with it.
        "row 1 correct, colours 0123, counter 0 | next 3, rows 0 1 2 3",
        "score 16/8 total hidden | next 1, rows 0 1",
        // Correct rows in row 0 leave the counter alone.
        "row 0 correct, colours 0123 | next 3, rows 0 1 2 3",
        "score 20/8 total hidden | next 2, rows 0 1 2",
        "row 0 wrong",
        "row 1 correct, colours 0123, counter 2 | next 4, rows 0 1 2 3 4",
        "score 24/8 total hidden | next 3, rows 0 1 2 3",
        "cleared at 0\"00 , counter 2 ",
        // The chain of round 1 is not carried over; round 2 needs four.
        "Round2: 0/12 total 24 counter hidden combo 0",
        "row 0 wrong",
        "row 1 wrong",
        "row 2 wrong",
        "row 3 wrong",
        "row 4 wrong",
        "row 5 wrong",
        "row 6 wrong",
        "row 7 wrong",
        "game over at 0\"49 , counter hidden ",  // 33 balls of 4 seconds: eight wrong rows, one in row 8
        "Round2: 0/12 total 24 counter hidden combo 0",
        "row 0 wrong",
        "row 1 wrong",
        "row 2 correct, colours 0123, counter 3 | next 6, rows 0 1 2 3 4 5 6",
        "score 4/12 total 28 | next 5, rows 0 1 2 3 4 5",
        "row 2 correct, colours 0123, counter 2 | next 6, rows 0 1 2 3 4 5 6",
        "score 8/12 total 32 | next 5, rows 0 1 2 3 4 5",
        "row 2 correct, colours 0123, counter 1 | next 5, rows 0 1 2 3 4 5",
        "score 12/12 total 36 | next 4, rows 0 1 2 3 4",
        "row 2 correct, colours 0123, counter 0 | next 6, rows 0 1 2 3 4 5 6",
        "score 24/12 total 48 | next 3, rows 0 1 2 3",
        "row 0 correct, colours 0123 | next 4, rows 0 1 2 3 4",
        "score 28/12 total 52 | next 3, rows 0 1 2 3",
        "row 0 correct, colours 0123 | next 4, rows 0 1 2 3 4",
        "score 32/12 total 56 | next 3, rows 0 1 2 3",
        "cleared at 0\"00 , counter hidden ",
        "Round3: 0/12 total 56 counter hidden combo 0",
        "row 0 wrong",
        // Three balls of one colour and a fourth of another count as any other row.
        "row 1 correct, colours 1113, counter 4 | next 7, rows 0 1 2 3 4 5 6 7",
        "score 4/12 total 60 | next 6, rows 0 1 2 3 4 5 6",
        "row 1 correct, colours 2222, counter 0 | next 7, rows 0 1 2 3 4 5 6 7",
        "score 12/12 total 68 | next 5, rows 0 1 2 3 4 5",
        "row 0 correct, colours 0123 | next 5, rows 0 1 2 3 4 5",
        "score 16/12 total 72 | next 4, rows 0 1 2 3 4",
        "row 0 correct, colours 0123 | next 4, rows 0 1 2 3 4",
        "score 20/12 total 76 | next 3, rows 0 1 2 3",
        "row 0 correct, colours 0123 | next 5, rows 0 1 2 3 4 5",
        "score 24/12 total 80 | next 4, rows 0 1 2 3 4",
        "cleared at 0\"00 , counter hidden ",
    };
    ExpectLines(p.journal.lines, expected);
    // The game is cleared with 80, above the best of 60.
    EXPECT_EQ(p.t.g.HighScore[0], 80);
    EXPECT_TRUE(p.t.g.NewRecord);
    EXPECT_EQ(p.t.desktop.ReadFile(QStringLiteral("data\\record.dat")).mid(692, 4), QByteArray::fromHex("50000000"));
    p.t.Press(Key::Enter);
    EXPECT_EQ(p.t.g.BestScoreLabel.Caption, QStringLiteral("最高記録:80 "));
    EXPECT_FALSE(p.t.g.TotalLabel.Visible);
}

// The first chain of seed 3 stands on one wrong row in row 0; its first correct row above is
// the problem dealt second, given the colours of each case.
TEST(WholeGameOutcome, OnlyFourBallsOfOneColourCompleteTheChainAtOnce) {
    struct Case {
        std::array<int, 4> colours;
        QStringList lines;
        int lowestRowRemoved;  // up to row 1, the completed one
    };
    const Case cases[] = {
        {{1, 1, 1, 3},
         {"row 1 correct, colours 1113, counter 2 | next 4, rows 0 1 2 3 4",
          "score 4/8 total hidden | next 3, rows 0 1 2 3"},
         1},
        {{3, 1, 1, 1},
         {"row 1 correct, colours 3111, counter 2 | next 4, rows 0 1 2 3 4",
          "score 4/8 total hidden | next 3, rows 0 1 2 3"},
         1},
        {{1, 1, 3, 1},
         {"row 1 correct, colours 1131, counter 2 | next 4, rows 0 1 2 3 4",
          "score 4/8 total hidden | next 3, rows 0 1 2 3"},
         1},
        // Round 1's chain of three is due at once: rows 0 and 1 go, the wrong row with them.
        {{2, 2, 2, 2},
         {"row 1 correct, colours 2222, counter 0 | next 4, rows 0 1 2 3 4",
          "score 8/8 total hidden | next 2, rows 0 1 2"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colours[0] << c.colours[1] << c.colours[2] << c.colours[3]);
        Played p(3);
        p.player.plan = [&](int, int deal) {
            Plan plan;
            plan.wrong = deal == 0;
            plan.colours = deal == 1 ? c.colours : kMixed;
            return plan;
        };
        p.PlayRound();
        ASSERT_GE(p.journal.lines.size(), 4);
        EXPECT_EQ(p.journal.lines[1], QStringLiteral("row 0 wrong"));
        ExpectLines(p.journal.lines.mid(2, 2), c.lines);
        // The removed rows go, and the rows above them come down whole (the pit lists row 8 first).
        ASSERT_GE(p.journal.pits.size(), 2u);
        QStringList expected = p.journal.pits[0];
        for (int row = 1; row >= c.lowestRowRemoved; --row) {
            expected.removeAt(8 - row);
            expected.prepend(QStringLiteral("...."));
        }
        ExpectLines(p.journal.pits[1], expected);
    }
}

}  // namespace
