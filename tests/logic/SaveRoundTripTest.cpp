/*
 * Saves games at many moments of simulated play, loads each save into a second game and requires
 * the two to match. ResumeCopyOf builds the second game from a copy of the first one's data
 * folder, so the state can pass between them only through the files. The two comparison helpers
 * then look at the saved fields and at what is visible. After that both games get the same seed
 * and the same ticks, which brings out state that was lost without showing at once.
 */
#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "Simulation.h"
#include "play/RoundSetUp.h"
#include "store/SavedGame.h"
#include "ui/SaveCommands.h"

namespace {

// The files are copied in the callback handed to Game, so the new game finds them when it starts
// up, and ResumeGame follows as a player's resume would. Only files directly in the data folder
// are taken; the added-problems file lies beside that folder and would not come along. The caller
// owns the result.
std::unique_ptr<Game> ResumeCopyOf(const Game& saved) {
    auto resumed = std::make_unique<Game>([&](FakeDesktop& d) {
        const QDir data(saved.desktop.PathOf(QStringLiteral("data")));
        d.MakeDataFolder();
        for (const QString& name : data.entryList(QDir::Files))
            d.WriteFile(QStringLiteral("data\\") + name, saved.desktop.ReadFile(QStringLiteral("data\\") + name));
    });
    ResumeGame(resumed->g, resumed->desktop);
    return resumed;
}

// Uses EXPECT throughout, so one run reports every field that differs. The random generator is not
// compared, and a caller that plays both games on must seed them alike first. A newly saved field
// should be added here.
void ExpectSavedFieldsEqual(const GameState& a, const GameState& b) {
    EXPECT_EQ(a.BuiltinUsed, b.BuiltinUsed);
    EXPECT_EQ(a.BuiltinUsedCount, b.BuiltinUsedCount);
    EXPECT_EQ((std::array{a.FallingSlot, a.FallingChar, a.FallingCol, a.FallingRow}),
              (std::array{b.FallingSlot, b.FallingChar, b.FallingCol, b.FallingRow}));
    // Compared cell by cell so that a failure names the row and column.
    for (int r = 0; r < kPitRows; ++r)
        for (int c = 0; c < kColumns; ++c) EXPECT_EQ(a.Board[r][c], b.Board[r][c]) << r << "," << c;
    EXPECT_EQ(a.BallInFlight, b.BallInFlight);
    EXPECT_EQ(a.DealtSlot, b.DealtSlot);
    EXPECT_EQ(a.SlotRow, b.SlotRow);
    EXPECT_EQ(a.SlotIdiom, b.SlotIdiom);
    EXPECT_EQ(a.SlotProblem, b.SlotProblem);
    EXPECT_EQ((std::array{a.NextDealRow, a.OlderBallsLeft, a.BallsLeft, a.RoundScore, a.TotalScore,
                          a.TotalAtRoundStart, a.Combo, a.ComboRow, a.ElapsedSeconds, a.Round, a.Level}),
              (std::array{b.NextDealRow, b.OlderBallsLeft, b.BallsLeft, b.RoundScore, b.TotalScore,
                          b.TotalAtRoundStart, b.Combo, b.ComboRow, b.ElapsedSeconds, b.Round, b.Level}));
    EXPECT_EQ(a.BallColor, b.BallColor);
    EXPECT_EQ((std::array{a.GameOverShown, a.RoundCleared, a.AutoDrop, a.Playing}),
              (std::array{b.GameOverShown, b.RoundCleared, b.AutoDrop, b.Playing}));
}

// Compares what a player can see. Visibility must match everywhere, but position, picture and
// colour count only for visible items, since a hidden one may keep stale values that the save does
// not restore. Ball captions are the exception and must match even when hidden, because those
// balls may still come into view.
void ExpectSameOnScreen(const GameState& a, const GameState& b) {
    for (int s = 0; s < kSlots; ++s) {
        for (int k = 0; k < kChars; ++k) {
            SCOPED_TRACE(testing::Message() << "ball " << s << "," << k);
            const PictureView &pa = a.BallImage[s][k], &pb = b.BallImage[s][k];
            const LabelView &la = a.BallLabel[s][k], &lb = b.BallLabel[s][k];
            EXPECT_EQ(pa.Visible, pb.Visible);
            EXPECT_EQ(la.Visible, lb.Visible);
            EXPECT_EQ(la.Caption, lb.Caption);
            if (!pa.Visible) continue;
            EXPECT_EQ((std::array{pa.Left, pa.Top, la.Left, la.Top}), (std::array{pb.Left, pb.Top, lb.Left, lb.Top}));
            EXPECT_EQ(pa.Picture, pb.Picture);
            EXPECT_EQ(la.Font.Color, lb.Font.Color);
        }
        SCOPED_TRACE(testing::Message() << "slot " << s);
        for (auto [la, lb] : {std::pair{&a.MeaningLabel[s], &b.MeaningLabel[s]}, std::pair{&a.ReadingLabel[s], &b.ReadingLabel[s]}}) {
            EXPECT_EQ(la->Visible, lb->Visible) << la->Caption.toStdString();
            if (!la->Visible) continue;
            EXPECT_EQ(la->Caption, lb->Caption);
            EXPECT_EQ(la->Top, lb->Top);
            EXPECT_EQ(la->Color, lb->Color);
        }
    }
    for (auto [la, lb] : {std::pair{&a.RoundScoreLabel, &b.RoundScoreLabel}, std::pair{&a.TotalLabel, &b.TotalLabel},
                          std::pair{&a.ClockLabel, &b.ClockLabel}, std::pair{&a.RoundLabel, &b.RoundLabel},
                          std::pair{&a.LevelLabel, &b.LevelLabel}, std::pair{&a.ComboLabel, &b.ComboLabel}}) {
        EXPECT_EQ(la->Visible, lb->Visible) << la->Caption.toStdString();
        if (la->Visible) {
            EXPECT_EQ(la->Caption, lb->Caption);
        }
    }
}

// Two levels, six seeds and six saves each make 72 attempts. Moments at which the test does not
// save are skipped, so the count at the end guards against a run that compares hardly anything.
TEST(SaveRoundTrip, SaveAnywhereInPlayAndResumeTheSameGame) {
    int compared = 0;
    for (int level : {0, 1}) {
        for (quint64 seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", seed " << seed);
            Game t;
            t.desktop.MakeDataFolder();
            t.g.Random.Seed(seed);
            t.g.Level = level;
            Simulation sim(t);
            // A generator of its own for the player and the save moments, so that these choices
            // take nothing from the game's random sequence. Both are seeded, so a failing seed can
            // be run again.
            QRandomGenerator moments(seed);
            // A player who sometimes misplaces a ball, so wrong rows happen too.
            sim.afterEvent = [&] {
                // On average one event in five adds a stray step left or right before PlayWell
                // acts.
                if (moments.bounded(5) == 0) t.Press(moments.bounded(2) ? Key::Left : Key::Right);
                PlayWell(t);
            };
            t.Press(Key::Enter);
            sim.Sync();
            for (int save = 0; save < 6; ++save) {
                // The condition is never true, so the simulation always runs up to its limit,
                // between 10 and 69.
                sim.RunUntil([] { return false; }, 10 + moments.bounded(60));
                // No save is tried while a clear animation runs or while time-up waits for its
                // judgement. A round that has been judged, with its clock off, is still compared.
                if (t.g.AnimationTimer.Enabled || (!t.g.Playing && t.g.RoundClock.Enabled)) continue;
                OnTopMenuOpened(t.g);
                t.desktop.answers = {Desktop::Answer::Yes};
                SaveFromMenu(t.g, t.desktop);
                // Has to be checked before Space is pressed, because resuming clears JustSaved.
                ASSERT_TRUE(t.g.JustSaved);
                t.Press(Key::Space);  // the saved game resumes running
                auto resumed = ResumeCopyOf(t);
                ExpectSavedFieldsEqual(t.g, resumed->g);
                ExpectSameOnScreen(t.g, resumed->g);
                // And both go on alike.
                t.g.Random.Seed(99 + save);
                resumed->g.Random.Seed(99 + save);
                // At most three falls, and none once the round has stopped. Only the first game's
                // timer is asked; if the copy stopped earlier or later, the comparison after the
                // loop shows it.
                for (int i = 0; i < 3 && t.g.FallTimer.Enabled; ++i) {
                    t.Tick();
                    resumed->Tick();
                }
                ExpectSavedFieldsEqual(t.g, resumed->g);
                ++compared;
                // The ticks above were made by hand, outside the simulation, so it has to be
                // synced before it runs on.
                sim.Sync();
                if (!t.g.Playing) {
                    t.Press(Key::Enter);
                    sim.Sync();
                }
            }
        }
    }
    // At least 41 of the 72 attempts must have reached the comparison.
    EXPECT_GT(compared, 40);
}

}  // namespace
