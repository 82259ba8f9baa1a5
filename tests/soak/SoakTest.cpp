// Thousands of whole games in simulated time with a player who presses anything at any moment,
// builds wrong rows on purpose, opens menus, changes level, saves, resumes into a fresh start-up
// and asks to close; after every event the invariants the game relies on are checked, and a
// referee checks scores, judgements and the ends of rounds. One game in eight is played by a
// competent player, and most of those must be cleared. MOJIFURU_SOAK_GAMES sets how many
// games (2,000 unless set), MOJIFURU_SOAK_STRIDE plays only every n-th of them (the same seeds);
// a failure names the seed that reproduces it.
#include <QDir>
#include <algorithm>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "MistakePlayer.h"
#include "Referee.h"
#include "Simulation.h"
#include "core/RoundTables.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/SavedGame.h"
#include "store/Settings.h"
#include "ui/ReviewCommands.h"
#include "ui/SaveCommands.h"
#include "ui/TitleScreen.h"

namespace {

// Far more than any handler draws: the ball and problem choices give up on drawing long before.
constexpr quint64 kMaxDrawsPerEvent = 250000;

QString Violation(const GameState& g) {
    const bool clearing = g.Clearing;
    // Every column filled from the floor up, without gaps (a sweep empties rows from the bottom
    // one tick at a time, and the pit closes up when it ends).
    for (int c = 0; c < kColumns && !clearing; ++c)
        for (int r = 1; r < kPitRows; ++r)
            if (!IsFree(g, r, c) && IsFree(g, r - 1, c)) return QStringLiteral("gap below row %1 column %2").arg(r).arg(c);
    // Every ball in the pit named by exactly one cell, with its own character, shown there.
    std::array<std::array<int, kChars>, kSlots> named{};
    for (int r = 0; r < kPitRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const PitCell& cell = g.Board[r][c];
            if (cell.Char.isEmpty()) continue;
            const BallRef b = BallIn(g, r, c);
            if (b.IsNone()) return QStringLiteral("cell %1,%2 names no ball").arg(r).arg(c);
            if (++named[b.Slot][b.Char] > 1) return QStringLiteral("ball %1,%2 lies twice").arg(b.Slot).arg(b.Char);
            if (cell.Char != g.SlotIdiom[b.Slot].mid(b.Char, 1)) return QStringLiteral("cell %1,%2 has another character").arg(r).arg(c);
            const PictureView& image = g.BallImage[b.Slot][b.Char];
            const LabelView& label = g.BallLabel[b.Slot][b.Char];
            if (!clearing && !image.Visible) return QStringLiteral("ball in cell %1,%2 hidden").arg(r).arg(c);
            if (!g.Paused && !label.Visible) return QStringLiteral("character in cell %1,%2 hidden").arg(r).arg(c);
            if (!clearing && (image.Left != ColumnLeft(g, c) || image.Top != RowTop(g, r)))
                return QStringLiteral("ball in cell %1,%2 drawn elsewhere").arg(r).arg(c);
        }
    }
    int waiting = 0;
    for (int s = 0; s < kSlots; ++s)
        for (int k = 0; k < kChars; ++k) waiting += IsWaiting(g, s, k);
    // A pause hides every character, so released balls look like waiting ones then.
    if (g.Round != 0 && !g.Paused && waiting != g.BallsLeft) return QStringLiteral("%1 balls wait, BallsLeft %2").arg(waiting).arg(g.BallsLeft);
    if (!clearing)
        for (int s = 0; s < kSlots; ++s)
            if (!g.MeaningLabel[s].Caption.isEmpty() && g.MeaningLabel[s].Top != RowTop(g, g.SlotRow[s]))
                return QStringLiteral("slot %1's meaning is not beside row %2").arg(s).arg(g.SlotRow[s]);
    // Timers only in the combinations of the game's phases.
    if (g.FallTimer.Enabled && (g.Paused || g.Clearing || !(g.Playing || g.RoundClock.Enabled)))
        return QStringLiteral("fall timer running out of play");
    if (g.RoundClock.Enabled && (g.Paused || g.TitleShowing || !RoundInRange(g)))
        return QStringLiteral("round clock running out of a round");
    if (g.AnimationTimer.Enabled && !(g.TitleShowing || g.Clearing || (g.Round == 3 && g.RoundCleared) || g.Round == 0))
        return QStringLiteral("animation timer running with nothing to animate");
    if (g.Playing && !g.Paused && !g.Clearing && !(g.FallTimer.Enabled && g.RoundClock.Enabled))
        return QStringLiteral("a round in play with its timers stopped");
    return {};
}

struct Soak {
    quint64 seed;
    QRandomGenerator rng;
    std::unique_ptr<Game> game;
    std::unique_ptr<Simulation> sim;
    std::unique_ptr<MistakePlayer> mistakes;
    bool savedOnce = false;
    QString failure;
    Referee referee;
    Simulation::Timer lastTimer = Simulation::Timer::Fall;
    int events = 0;
    int lost = 0, cleared = 0;

    explicit Soak(quint64 s) : seed(s), rng(s) { StartUp(nullptr); }

    void Prepare(Game& t) {
        t.desktop.MakeDataFolder();
        t.desktop.WriteResultBitmaps();
        t.desktop.answerWhenUnscripted = [this] {
            const int a = int(rng.bounded(3));
            return a == 0 ? Desktop::Answer::Yes : a == 1 ? Desktop::Answer::No : Desktop::Answer::Cancel;
        };
    }

    // A fresh start-up, with the data folder of `from` when resuming a saved game.
    void StartUp(const Game* from) {
        auto next = std::make_unique<Game>([&](FakeDesktop& d) {
            if (!from) return;
            const QDir data(from->desktop.PathOf(QStringLiteral("data")));
            for (const QString& name : data.entryList(QDir::Files))
                d.WriteFile(QStringLiteral("data\\") + name, from->desktop.ReadFile(QStringLiteral("data\\") + name));
        });
        next->g.Random.Seed(rng.generate64());
        next->g.GameMenu.Enabled = next->g.SettingsMenu.Enabled = next->g.HelpMenu.Enabled = false;
        Prepare(*next);
        game = std::move(next);
        sim = std::make_unique<Simulation>(*game);
        mistakes = std::make_unique<MistakePlayer>(*game);
        mistakes->plan = [this](int, int) {
            MistakePlayer::Plan plan;
            const int roll = int(rng.bounded(12));
            plan.wrong = roll < 2;
            plan.finishedByStranger = roll == 2;
            return plan;
        };
        referee.Restart();
        sim->beforeTick = [this](Simulation::Timer which) {
            lastTimer = which;
            referee.Before(RefereeEvent(which), game->g);
        };
        sim->afterEvent = [this] {
            Check("a timer tick");
            Umpire(RefereeEvent(lastTimer), "a timer tick");
        };
        game->desktop.whileBoxOpen = [this] { BeneathABox(); };
        Event("the window shown", [this] { OnWindowShown(game->g, game->desktop); });
    }

    // The window's event loop turns while a box is open, for three seconds here: no timer of the
    // game may fire beneath it.
    void BeneathABox() {
        const auto beforeTick = sim->beforeTick;
        const auto afterEvent = sim->afterEvent;
        sim->beforeTick = [this](Simulation::Timer) {
            if (failure.isEmpty()) failure = QStringLiteral("a timer fired beneath a box (event %1)").arg(events);
        };
        sim->afterEvent = [] {};
        for (int i = 0; i < 30; ++i) sim->Step();
        sim->beforeTick = beforeTick;
        sim->afterEvent = afterEvent;
    }

    void Check(const char* after) {
        if (!failure.isEmpty()) return;
        const QString v = Violation(game->g);
        if (!v.isEmpty()) {
            const GameState& g = game->g;
            failure = QStringLiteral("%1 after %2 (event %3; round %4 level %5, playing %6 paused %7 clearing %8 title %9, "
                                     "timers %10%11%12, over %13 cleared %14, falling row %15 in flight %16)")
                          .arg(v, QString::fromLatin1(after)).arg(events).arg(g.Round).arg(g.Level).arg(g.Playing)
                          .arg(g.Paused).arg(g.Clearing).arg(g.TitleShowing).arg(g.FallTimer.Enabled).arg(g.AnimationTimer.Enabled)
                          .arg(g.RoundClock.Enabled).arg(g.GameOverShown).arg(g.RoundCleared).arg(g.FallingRow)
                          .arg(g.BallInFlight);
        }
    }

    static Referee::Event RefereeEvent(Simulation::Timer which) {
        switch (which) {
            case Simulation::Timer::Fall: return Referee::Event::FallTick;
            case Simulation::Timer::Animation: return Referee::Event::AnimationTick;
            case Simulation::Timer::Clock: return Referee::Event::ClockTick;
        }
        return Referee::Event::Other;
    }

    // Scores, judgements and the ends of rounds, as the referee sees them.
    void Umpire(Referee::Event kind, const char* after) {
        if (!failure.isEmpty()) return;
        const QString v = referee.After(kind, game->g);
        if (!v.isEmpty())
            failure = QStringLiteral("referee: %1 after %2 (event %3; round %4 level %5)")
                          .arg(v, QString::fromLatin1(after)).arg(events).arg(game->g.Round).arg(game->g.Level);
    }

    template <typename F>
    void Event(const char* what, F&& f, Referee::Event kind = Referee::Event::Other) {
        const quint64 before = game->g.Random.DrawCount();
        referee.Before(kind, game->g);
        f();
        ++events;
        if (failure.isEmpty() && game->g.Random.DrawCount() - before > kMaxDrawsPerEvent)
            failure = QStringLiteral("%1 drew without end").arg(QString::fromLatin1(what));
        sim->Sync();
        Check(what);
        Umpire(kind, what);
    }

    // One whole game, to its end: lost, cleared or closed. False when it had to be cut off.
    bool PlayOneGame(int maxSeconds) {
        const bool skilful = rng.bounded(4) != 0;
        // How often a key is pressed at random: a skilful player's stray keys are rare.
        const int noise = skilful ? 3 : 40;
        // Half the skilful players build a wrong row on purpose now and then.
        const bool mistaken = skilful && rng.bounded(2) == 0;
        for (int step = 0; step < maxSeconds * 10 && failure.isEmpty(); ++step) {
            Game& t = *game;
            GameState& g = t.g;
            const int roll = int(rng.bounded(1000));
            if (roll < noise) {
                const int keys[] = {Key::Enter, Key::Left, Key::Right, Key::Down, Key::Space, 'A'};
                const int key = keys[rng.bounded(6)];
                const Referee::Event kind = key == Key::Enter ? Referee::Event::Enter : Referee::Event::Other;
                Event("a key", [&] { t.Press(key); }, kind);
            } else if (roll >= 40 && roll < 44 && g.GameMenu.Enabled) {
                // A menu opened, and now and then one of its commands chosen.
                Event("a menu opened", [&] { OnTopMenuOpened(g); });
                switch (rng.bounded(40)) {
                    case 0: Event("a level command", [&] { rng.bounded(2) ? ChooseAdvancedLevel(g, t.desktop) : ChooseBeginnerLevel(g, t.desktop); }); break;
                    case 1:
                        if (g.SaveItem.Enabled) {
                            Event("the save command", [&] { SaveFromMenu(g, t.desktop); });
                            savedOnce = true;
                        }
                        break;
                    case 2: Event("a settings command", [&] { rng.bounded(2) ? ToggleSound(g, t.desktop) : ChooseTypeface(g, t.desktop); }); break;
                    case 3: Event("the exit command", [&] { ExitFromMenu(g); }); break;
                    case 4:
                        if (g.ReviewItem.Enabled) Event("the review command", [&] { OpenReview(g, t.desktop); });
                        break;
                    case 5: Event("the dealing switch", [&] { ToggleDealWeakIdioms(g, t.desktop); }); break;
                    default: break;
                }
                Event("the menu closed", [&] { OnTopMenuClosed(g); });
            } else if (roll == 44 && savedOnce && rng.bounded(4) == 0) {
                StartUp(&t);  // the next run of the program, offered the saved game
                continue;
            } else if (roll == 45 && rng.bounded(20) == 0) {
                bool closes = false;
                Event("a close request", [&] { closes = AnswerCloseRequest(g, t.desktop); });
                if (closes) return true;
            } else if (g.Paused && rng.bounded(20) == 0) {
                Event("Space to go on", [&] { t.Press(Key::Space); });
            } else if (!g.Playing && !g.TitleShowing && !g.RoundClock.Enabled && rng.bounded(10) == 0) {
                Event("Enter to play", [&] { t.Press(Key::Enter); }, Referee::Event::Enter);
            } else if (mistaken) {
                Event("a ball placed, now and then wrongly", [&] { (*mistakes)(); });
            } else if (skilful) {
                Event("a well-placed ball", [&] { PlayWell(t); });
            }
            if (g.CloseRequested) {
                g.CloseRequested = false;
                bool closes = false;
                Event("the close after a clear", [&] { closes = AnswerCloseRequest(g, t.desktop); });
                if (closes) return true;
            }
            if (g.GameOverShown && !g.Playing && !g.RoundClock.Enabled) {
                ++lost;
                return true;
            }
            if (g.Round == 3 && g.RoundCleared) {
                ++cleared;
                return true;
            }
            if (g.RoundCleared && !g.Playing)
                Event("Enter for the next round", [&] { t.Press(Key::Enter); }, Referee::Event::Enter);
            sim->Step();
        }
        return false;
    }

    // A player who makes no stray move, opens no menu and never stops: Enter to start each
    // round, every ball to its place. True when the game was cleared.
    bool PlayCompetentGame(int maxSeconds) {
        for (int step = 0; step < maxSeconds * 10 && failure.isEmpty(); ++step) {
            Game& t = *game;
            GameState& g = t.g;
            if (g.GameOverShown && !g.Playing && !g.RoundClock.Enabled) {
                ++lost;
                return false;
            }
            if (g.Round == 3 && g.RoundCleared) {
                ++cleared;
                return true;
            }
            if (!g.Playing && !g.TitleShowing && !g.RoundClock.Enabled)
                Event("Enter to play", [&] { t.Press(Key::Enter); }, Referee::Event::Enter);
            else
                Event("a well-placed ball", [&] { PlayWell(t); });
            sim->Step();
        }
        return false;
    }
};

TEST(Soak, ThousandsOfGamesKeepEveryInvariant) {
    const int games = qEnvironmentVariableIsSet("MOJIFURU_SOAK_GAMES") ? qEnvironmentVariableIntValue("MOJIFURU_SOAK_GAMES") : 2000;
    const int stride = std::max(1, qEnvironmentVariableIntValue("MOJIFURU_SOAK_STRIDE"));
    int played = 0, finished = 0, events = 0, lost = 0, cleared = 0, competentGames = 0, competentCleared = 0;
    Referee::Tally seen;
    for (int i = 0; i < games; i += stride, ++played) {
        const quint64 seed = 1000 + quint64(i);
        Soak soak(seed);
        // Most games on short rounds, so each reaches its end quickly; some at full length.
        if (i % 10 != 0) {
            soak.game->g.RoundSeconds = {0, 120, 150, 150};
            soak.game->g.RoundTarget = {{{8, 12, 12}, {8, 12, 12}}};
        }
        // One game in eight by a competent player, who should clear it.
        const bool competent = i % 8 == 4;
        const bool ended =
            competent ? soak.PlayCompetentGame(3 * 900 + 60) || soak.lost > 0 : soak.PlayOneGame(3 * 900 + 60);
        ASSERT_TRUE(soak.failure.isEmpty()) << soak.failure.toStdString() << " (seed " << seed << ")";
        finished += ended;
        events += soak.events;
        lost += soak.lost;
        cleared += soak.cleared;
        competentGames += competent;
        competentCleared += competent && soak.cleared > 0;
        seen += soak.referee.tally;
    }
    // A soak that never got anywhere would prove nothing.
    EXPECT_GT(finished, played * 9 / 10);
    // Competent players have cleared every game so far (250 of 250 here, 2,500 of 2,500 in a
    // run of 20,000); a game that can no longer be won falls far below four in five.
    EXPECT_GE(competentCleared * 5, competentGames * 4) << competentCleared << " of " << competentGames << " cleared";
    std::printf("soak: %d games, %d ended (%d lost, %d cleared, the rest closed), %d events\n", played, finished, lost,
                cleared, events);
    std::printf("competent: %d of %d games cleared\n", competentCleared, competentGames);
    std::printf("referee: %d correct rows (%d above row 0, %d of one colour), %d wrong, %d sweeps; %d rounds judged, "
                "%d full pits, %d games cleared, %d new records\n",
                seen.correctRows, seen.correctAboveFloor, seen.oneColourRows, seen.wrongRows, seen.sweeps,
                seen.roundsJudged, seen.fullPits, seen.gamesCleared, seen.newRecords);
}

}  // namespace
