/*
 * Checks each game event against the rules by comparing two snapshots of the state. Before() fills
 * the first snapshot; After() must follow with the same event kind, fills the second, and sends
 * the pair to the check for a landing, the end of a clear, a clock second or a new round. Whatever
 * no such check accounts for (score, chain, best score) must be unchanged. A correct row spans
 * several events, so Landing() parks it in pending_ and Finish() settles it when the animation
 * ends. The first broken rule becomes the returned message, while tally counts what was met.
 */
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "core/GameState.h"

// An umpire for scores and judgements, written from the rules of play and not from the
// game's code: it keeps a small picture of the state before each event, and after the event
// says what the rules make of it (a row judged right or wrong, the chain counter, the balls
// cleared, the pit closing up, the round judged when its time is up, the best score) and
// whether the game agrees. It reads the state only; it calls no rule of the game.
class Referee {
public:
    enum class Event { FallTick, AnimationTick, ClockTick, Enter, Other };

    // What it has seen, for the soak's report.
    struct Tally {
        // The counts overlap: a one-colour row above the floor is also counted as a correct row, a
        // correct row above the floor and a sweep.
        int correctRows = 0, correctAboveFloor = 0, wrongRows = 0, sweeps = 0, oneColourRows = 0;
        int roundsJudged = 0, fullPits = 0, gamesCleared = 0, newRecords = 0;

        Tally& operator+=(const Tally& t) {
            correctRows += t.correctRows;
            correctAboveFloor += t.correctAboveFloor;
            wrongRows += t.wrongRows;
            sweeps += t.sweeps;
            oneColourRows += t.oneColourRows;
            roundsJudged += t.roundsJudged;
            fullPits += t.fullPits;
            gamesCleared += t.gamesCleared;
            newRecords += t.newRecords;
            return *this;
        }
    };
    // Restart() leaves this alone, so the counts add up over several runs of the program.
    Tally tally;

    // A new run of the program: nothing carries over.
    void Restart() { pending_.reset(); }

    // Before an event of the given kind. Any other event (a key but Enter, a menu) judges
    // nothing, so for those only the scores are kept.
    void Before(Event event, const GameState& g) { Take(g, event != Event::Other, before_); }

    // The first disagreement between the event's outcome and the rules, or empty.
    QString After(Event event, const GameState& g) {
        // For Event::Other the two snapshots get only their scores, chain, best scores and the
        // title and playing flags; the remaining fields still hold values from an earlier event.
        // Checks that read those fields must therefore stay behind a test of the event kind.
        const Snapshot& b = before_;
        Take(g, event != Event::Other, after_);
        const Snapshot& a = after_;
        problem_.clear();
        // The title screen may resume a saved game: a new state, nothing to compare.
        if (b.title) {
            // A clear waiting from the state before the title screen would otherwise be compared
            // with a different game.
            pending_.reset();
            return {};
        }
        bool scored = false, gameCleared = false, comboMoved = false;
        // Enter sets up a round only when no play is going on. Pressed during play it falls
        // through to the checks at the end, which demand that nothing has changed.
        if (event == Event::Enter && !b.playing) {
            SetUp(b, a, g);
            pending_.reset();
            return problem_;
        }
        // The falling row can lie outside the pit, above its top row or at -1, so both coordinates
        // are checked before they index the pit.
        if (event == Event::FallTick && b.inFlight && InPit(b.fallingRow) && b.fallingCol >= 0 &&
            b.fallingCol < kColumns) {
            // A landing is seen in the pit itself: the cell the ball was in was empty before the
            // tick and holds a character after it.
            const bool landed = b.pit[b.fallingRow][b.fallingCol].ch == 0 && a.pit[b.fallingRow][b.fallingCol].ch != 0;
            // A ball rests on the floor or on a filled cell directly below it. At row 3, for
            // example, only row 2 of the same column decides.
            const bool rests = b.fallingRow == 0 || b.pit[b.fallingRow - 1][b.fallingCol].ch != 0;
            // At the advanced level a steered ball may not begin a row: it goes back to the top.
            bool rowEmpty = true;
            for (const Cell& cell : b.pit[b.fallingRow]) rowEmpty = rowEmpty && cell.ch == 0;
            const bool sentBack = b.level == 1 && !b.autoDrop && rowEmpty;
            // The equality works both ways: it catches a ball that stops in mid-air as well as one
            // that should have stopped and did not.
            Expect(landed == (rests && !sentBack), [&] {
                return QStringLiteral("a ball resting in row %1 %2")
                    .arg(b.fallingRow)
                    .arg(landed ? "landed though it could fall" : "did not land");
            });
            if (landed) comboMoved = Landing(b, a, g);
        }
        // A clear is over on the animation tick that turns the clearing flag off; earlier ticks of
        // the same animation fall to the no-change checks. Finish() reads pending_, so it may run
        // only while that is set.
        if (event == Event::AnimationTick && pending_ && b.clearing && !a.clearing) {
            Finish(a, g);
            scored = comboMoved = true;
        }
        if (event == Event::ClockTick && b.clock) gameCleared = Clock(b, a, g);
        // Points come only with the end of a clear. A landing that completes a correct row must
        // still leave the score as it was, since the balls count when the animation has finished.
        if (!scored) {
            Expect(a.roundScore == b.roundScore && a.total == b.total, [&] {
                return QStringLiteral("score %1, total %2 changed to %3, %4 with no clear")
                    .arg(b.roundScore)
                    .arg(b.total)
                    .arg(a.roundScore)
                    .arg(a.total);
            });
        }
        if (!comboMoved)
            Expect(a.combo == b.combo,
                   [&] { return QStringLiteral("chain %1 became %2 with no row judged").arg(b.combo).arg(a.combo); });
        if (!gameCleared)
            Expect(a.high == b.high && a.newRecord == b.newRecord,
                   [&] { return QStringLiteral("best score changed with no game cleared"); });
        return problem_;
    }

private:
    // Equality covers slot and index as well as the character, so two balls with the same
    // character from different idioms are told apart when Finish() compares cells. The default
    // value is an empty cell.
    struct Cell {
        char16_t ch = 0;
        int slot = -1, index = -1;
        bool operator==(const Cell&) const = default;
    };
    using Pit = std::array<std::array<Cell, kColumns>, kPitRows>;

    // Holds copies and no references into the game, so it stays as it was while the game state
    // moves on.
    struct Snapshot {
        Pit pit;
        std::array<int, kSlots> problem{}, row{};
        std::array<bool, kSlots> meaning{};
        int round = 0, level = 0, roundScore = 0, total = 0, totalAtStart = 0, combo = 0;
        int nextDealRow = 0, fallingRow = 0, fallingCol = 0, elapsed = 0;
        std::array<int, 2> high{};
        bool inFlight = false, clearing = false, playing = false, title = false, gameOver = false, roundCleared = false;
        bool newRecord = false, fallTimer = false, animTimer = false, clock = false, autoDrop = false;
    };

    // A correct row whose clear is under way, as the pit stood when it was judged.
    struct Clear {
        // This is the state just after the landing, with the completing ball already in the pit.
        // Finish() works out the expected pit, scores and rows from it.
        Snapshot at;
        // Rows lowest to row are removed: the two are equal for a single clear, and lowest is 0
        // for a sweep. matched is the slot whose idiom was spelled.
        int row = 0, lowest = 0, matched = 0;
    };

    static bool InPit(int row) { return row >= 0 && row < kPitRows; }

    static void Take(const GameState& g, bool whole, Snapshot& s) {
        s.roundScore = g.RoundScore;
        s.total = g.TotalScore;
        s.combo = g.Combo;
        s.high = g.HighScore;
        s.newRecord = g.NewRecord;
        s.title = g.TitleShowing;
        s.playing = g.Playing;
        // Returning here leaves the other fields as the last whole snapshot set them; they are not
        // cleared.
        if (!whole) return;
        for (int r = 0; r < kPitRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const PitCell& cell = g.Board[r][c];
                s.pit[r][c] = {cell.Char.isEmpty() ? char16_t(0) : cell.Char[0].unicode(), cell.Slot, cell.CharIndex};
            }
        for (int i = 0; i < kSlots; ++i) {
            // A slot counts as free when its idiom text is empty, whatever number SlotProblem
            // still holds. That turns into -1 here, and later checks test only for a negative
            // value.
            s.problem[i] = g.SlotIdiom[i].isEmpty() ? -1 : g.SlotProblem[i];
            s.row[i] = g.SlotRow[i];
            s.meaning[i] = !g.MeaningLabel[i].Caption.isEmpty();
        }
        s.round = g.Round;
        s.level = g.Level;
        s.totalAtStart = g.TotalAtRoundStart;
        s.nextDealRow = g.NextDealRow;
        s.fallingRow = g.FallingRow;
        s.fallingCol = g.FallingCol;
        s.elapsed = g.ElapsedSeconds;
        s.inFlight = g.BallInFlight;
        s.clearing = g.Clearing;
        s.gameOver = g.GameOverShown;
        s.roundCleared = g.RoundCleared;
        s.fallTimer = g.FallTimer.Enabled;
        s.animTimer = g.AnimationTimer.Enabled;
        s.clock = g.RoundClock.Enabled;
        s.autoDrop = g.AutoDrop;
    }

    // The message is written only for a disagreement.
    template <typename Message>
    void Expect(bool holds, Message&& what) {
        // Only the first disagreement is kept, because later ones often follow from it. what() is
        // called only then, so the message costs nothing when the rule holds.
        if (!holds && problem_.isEmpty()) problem_ = what();
    }

    // Problem numbers run through the built-in list first and then the added one, so number
    // kBuiltinCount is the first added idiom. A number outside both gives an empty string.
    static QString Idiom(const GameState& g, int n) {
        if (n >= 0 && n < kBuiltinCount) return g.BuiltinIdiom[n];
        return n >= kBuiltinCount && n - kBuiltinCount < g.AddedIdiom.size() ? g.AddedIdiom[n - kBuiltinCount]
                                                                             : QString();
    }
    static QString Reading(const GameState& g, int n) {
        if (n >= 0 && n < kBuiltinCount) return g.BuiltinReading[n];
        return n >= kBuiltinCount && n - kBuiltinCount < g.AddedReading.size() ? g.AddedReading[n - kBuiltinCount]
                                                                               : QString();
    }

    // The colour a cell's ball is drawn in, or -1.
    static int DrawnColour(const GameState& g, const Cell& cell) {
        // A cell with no ball has slot and index -1, which would index outside BallImage.
        if (cell.slot < 0 || cell.slot >= kSlots || cell.index < 0 || cell.index >= kChars) return -1;
        const int id = int(g.BallImage[cell.slot][cell.index].Picture.Id) - int(PictureId::Ball0);
        return id >= 0 && id < 4 ? id : -1;
    }

    static int Target(const GameState& g) {
        // RoundTarget is indexed by level and by round minus one. Any other round or level gives 0
        // instead of reading outside the table.
        return g.Round >= 1 && g.Round <= 3 && (g.Level == 0 || g.Level == 1) ? g.RoundTarget[g.Level][g.Round - 1] : 0;
    }

    // Counts the balls still to come: their labels have a caption but are not visible yet.
    static int WaitingBalls(const GameState& g) {
        int n = 0;
        for (int s = 0; s < kSlots; ++s)
            for (int k = 0; k < kChars; ++k) n += !g.BallLabel[s][k].Visible && !g.BallLabel[s][k].Caption.isEmpty();
        return n;
    }

    // A ball has come to rest in a cell. Returns whether the chain counter may have moved.
    bool Landing(const Snapshot& b, const Snapshot& a, const GameState& g) {
        // The row is taken from the earlier snapshot, since by now the game may already have sent
        // the next ball on its way.
        const int row = b.fallingRow;
        bool full = true;
        QString text;
        for (int c = 0; c < kColumns; ++c) {
            full = full && a.pit[row][c].ch != 0;
            text += a.pit[row][c].ch ? QChar(a.pit[row][c].ch) : QChar('.');
        }
        // The idioms in play are those from before the landing. If two slots hold the same idiom,
        // the lower slot is taken as the match, and it is the one whose reading and release are
        // checked.
        int matched = -1;
        for (int i = 0; i < kSlots && full && matched < 0; ++i)
            if (b.problem[i] >= 0 && Idiom(g, b.problem[i]) == text) matched = i;
        const QString where = QStringLiteral("row %1 (%2)").arg(row).arg(text);
        if (matched >= 0) {
            ++tally.correctRows;
            Expect(a.clearing && a.animTimer && !a.fallTimer,
                   [&] { return where + QStringLiteral(" spells an idiom in play but is not cleared"); });
            Expect(a.nextDealRow == b.nextDealRow,
                   [&] { return where + QStringLiteral(": a correct row deals nothing"); });
            const LabelView& reading = g.ReadingLabel[matched];
            Expect(reading.Visible && reading.Color == Colors::Green,
                   [&] { return where + QStringLiteral(": its reading is not shown in green"); });
            int expectedCombo = b.combo;
            // A correct row on the floor neither lengthens nor ends the chain, so expectedCombo
            // stays as it was and the counter label is not checked.
            if (row >= 1) {
                ++tally.correctAboveFloor;
                bool oneColour = true;
                for (int c = 0; c < kColumns; ++c)
                    oneColour = oneColour && DrawnColour(g, a.pit[row][c]) == DrawnColour(g, a.pit[row][0]);
                tally.oneColourRows += oneColour;
                // The chain is full at round + 2. In round 2 that is 4: a mixed row takes a chain
                // of 1 to 2 and the counter shows 4 - 2 = 2, while a one-colour row jumps straight
                // to 4 and shows 0.
                expectedCombo = oneColour ? b.round + 2 : b.combo + 1;
                const LabelView& counter = g.ComboLabel;
                const QString shows = QString::number(b.round + 2 - expectedCombo) + QLatin1Char(' ');
                Expect(counter.Visible && counter.Caption == shows, [&] {
                    return where + QStringLiteral(": the counter shows \"%1\" for \"%2\"").arg(counter.Caption, shows);
                });
            }
            Expect(a.combo == expectedCombo,
                   [&] { return where + QStringLiteral(": chain %1, not %2").arg(a.combo).arg(expectedCombo); });
            // A full chain clears the judged row and every row below it, which is why lowest
            // becomes 0. The floor is excluded, as there is nothing beneath it to sweep.
            const bool sweep = row >= 1 && expectedCombo == b.round + 2;
            tally.sweeps += sweep;
            // Takes the later snapshot, which already contains the landed ball and the new chain
            // value.
            pending_ = Clear{a, row, sweep ? 0 : row, matched};
            return true;
        }
        if (full) {
            ++tally.wrongRows;
            Expect(!a.clearing,
                   [&] { return where + QStringLiteral(" is cleared though it spells no idiom in play"); });
            Expect(a.combo == 0 && !g.ComboLabel.Visible,
                   [&] { return where + QStringLiteral(": a wrong row keeps the chain"); });
            for (int i = 0; i < kSlots; ++i) {
                // A correction is due only for slots placed in this row whose meaning was showing
                // before the landing. It reads idiom, reading in brackets, then a space.
                if (b.row[i] != row || !b.meaning[i] || b.problem[i] < 0) continue;
                const LabelView& reading = g.ReadingLabel[i];
                const QString correction =
                    Idiom(g, b.problem[i]) + QLatin1Char('(') + Reading(g, b.problem[i]) + QStringLiteral(") ");
                Expect(reading.Visible && reading.Color == Colors::Red && reading.Caption == correction,
                       [&] { return where + QStringLiteral(": no correction \"%1\" beside it").arg(correction); });
            }
        }
        // Unless the row was cleared, a ball in the top row ends the game, and anywhere else
        // the next ball comes (the problem for the row above first, after a landing in the
        // newest row). A game may also end when no ball is left to come at all.
        if (row == kPitRows - 1) {
            // Only an uncleared landing gets this far, since a correct row has returned above. A
            // correct row at the very top therefore does not end the game.
            ++tally.fullPits;
            Expect(a.gameOver && !a.playing && !a.fallTimer && !a.clock,
                   [&] { return where + QStringLiteral(": the top row is reached but the game goes on"); });
            // A full row that matched nothing resets the chain, so returning full tells After()
            // not to demand an unchanged chain. A row with gaps must leave it alone.
            return full;
        }
        if (a.gameOver && WaitingBalls(g) == 0 && !a.inFlight) return full;
        Expect(!a.gameOver && a.inFlight && a.fallTimer,
               [&] { return where + QStringLiteral(": no next ball after a landing"); });
        // Without a free slot no new problem can be dealt, so the next deal row is checked only
        // when one was free before the landing.
        bool freeSlot = false;
        for (int i = 0; i < kSlots; ++i) freeSlot = freeSlot || b.problem[i] < 0;
        if (row == b.nextDealRow && freeSlot)
            Expect(a.nextDealRow == row + 1, [&] {
                return where + QStringLiteral(": the newest row is reached but next deal row is %1").arg(a.nextDealRow);
            });
        return full;
    }

    // The end of a clear: the rows go, the pit closes up, the balls count.
    void Finish(const Snapshot& a, const GameState& g) {
        // c and at refer into pending_, so it may be reset only at the very end of this method.
        const Clear& c = *pending_;
        const Snapshot& at = c.at;
        // Each removed row is worth four points. A sweep from row 3 removes 3 - 0 + 1 = 4 rows and
        // adds 16 to both scores; a single clear adds 4.
        const int removed = c.row - c.lowest + 1;
        const QString what = QStringLiteral("clear of row %1 (%2 rows)").arg(c.row).arg(removed);
        Expect(a.roundScore == at.roundScore + 4 * removed && a.total == at.total + 4 * removed, [&] {
            return what + QStringLiteral(": score %1, total %2 became %3, %4")
                              .arg(at.roundScore)
                              .arg(at.total)
                              .arg(a.roundScore)
                              .arg(a.total);
        });
        Expect(g.RoundScoreLabel.Caption == QStringLiteral("%1/%2 ").arg(a.roundScore).arg(Target(g)),
               [&] { return what + QStringLiteral(": score label \"%1\"").arg(g.RoundScoreLabel.Caption); });
        if (a.round >= 2)
            Expect(g.TotalLabel.Visible && g.TotalLabel.Caption == QString::number(a.total) + QLatin1Char(' '),
                   [&] { return what + QStringLiteral(": total label \"%1\"").arg(g.TotalLabel.Caption); });
        // A sweep starts at row 1 or higher and so removes at least two rows, which makes removed
        // > 1 a sure sign of one. It uses the chain up; a single clear keeps it.
        if (removed > 1)
            Expect(a.combo == 0 && !g.ComboLabel.Visible,
                   [&] { return what + QStringLiteral(": the chain is not over after the sweep"); });
        else
            Expect(a.combo == at.combo, [&] { return what + QStringLiteral(": a single clear moved the chain"); });
        Expect(a.nextDealRow == at.nextDealRow - removed, [&] {
            return what + QStringLiteral(": next deal row %1 became %2").arg(at.nextDealRow).arg(a.nextDealRow);
        });
        // Time may run out while the rows are still vanishing. Play is then already off and the
        // fall timer must stay off too, so it is compared with a.playing and not with true.
        Expect(a.fallTimer == a.playing && a.fallingRow == -1,
               [&] { return what + QStringLiteral(": the fall does not go on"); });
        // Rows below the removed ones stay, the rows above come down whole.
        for (int r = 0; r < kPitRows; ++r) {
            // After a single clear of row 2, rows 0 and 1 stay and row 2 takes what lay in row 3.
            // After a sweep from row 2, three rows are gone and row 0 takes row 3. Sources above
            // the pit count as empty cells.
            const int from = r < c.lowest ? r : r + removed;
            for (int col = 0; col < kColumns; ++col) {
                const Cell expected = from < kPitRows ? at.pit[from][col] : Cell{};
                Expect(a.pit[r][col] == expected, [&] {
                    return what +
                           QStringLiteral(": cell %1,%2 should hold what lay in row %3").arg(r).arg(col).arg(from);
                });
            }
        }
        for (int i = 0; i < kSlots; ++i) {
            if (at.problem[i] < 0) continue;
            bool ballsLeft = false;
            for (int k = 0; k < kChars; ++k) ballsLeft = ballsLeft || !g.BallLabel[i][k].Caption.isEmpty();
            // The matched slot is freed at once. Another slot is freed when none of its ball
            // labels has a caption left, as when a sweep took its last balls.
            const bool freed = i == c.matched || !ballsLeft;
            Expect(freed == (a.problem[i] < 0), [&] {
                return what + QStringLiteral(": slot %1 %2").arg(i).arg(freed ? "not freed" : "freed too soon");
            });
            if (freed) continue;
            int row = at.row[i];
            // A shown problem above the cleared row moves down with the balls: after a sweep from
            // row 3, one in row 5 goes to row 1. One inside the swept rows loses its row, and the
            // others keep theirs.
            if (at.meaning[i] && row > c.row)
                row -= removed;
            else if (at.meaning[i] && removed > 1 && row >= c.lowest)
                row = -1;  // swept with balls of it still to drop
            Expect(a.row[i] == row,
                   [&] { return what + QStringLiteral(": slot %1 in row %2, not %3").arg(i).arg(a.row[i]).arg(row); });
        }
        pending_.reset();
    }

    // A second of the round clock. Returns whether it cleared the game.
    bool Clock(const Snapshot& b, const Snapshot& a, const GameState& g) {
        // RoundSeconds is indexed by the round itself, unlike RoundTarget, which uses the round
        // minus one.
        if (b.round < 1 || b.round > 3) return false;
        const int limit = g.RoundSeconds[b.round];
        // The tick being checked counts as one more second. With a limit of 90 and 88 elapsed, 89
        // is still below it and nothing may end; with 89 elapsed the round is due for judgement.
        if (b.elapsed + 1 < limit) {
            Expect(a.playing == b.playing && a.gameOver == b.gameOver && a.roundCleared == b.roundCleared && a.clock,
                   [&] { return QStringLiteral("the round ended %1 seconds early").arg(limit - b.elapsed - 1); });
            return false;
        }
        // Tells whether the ball in flight would land on its next fall. A ball just above the pit,
        // at row kPitRows, is allowed here because only the cell below it is read.
        const bool resting =
            b.fallingRow == 0 || (b.fallingRow > 0 && b.fallingRow <= kPitRows && b.fallingCol >= 0 &&
                                  b.fallingCol < kColumns && b.pit[b.fallingRow - 1][b.fallingCol].ch != 0);
        // A resting ball or a running clear may still add to the result. Play stops but the clock
        // keeps going, so a later clock tick comes back here and judges the round.
        if (resting || b.animTimer) {
            Expect(!a.playing && a.clock && !a.gameOver && !a.roundCleared,
                   [&] { return QStringLiteral("the round is judged before its last ball has landed"); });
            return false;
        }
        ++tally.roundsJudged;
        Expect(!a.playing && !a.clock && !a.fallTimer,
               [&] { return QStringLiteral("the time is up but the round goes on"); });
        // Reaching the target exactly is enough to win.
        const bool won = b.roundScore >= Target(g);
        Expect(a.gameOver == !won && a.roundCleared == won, [&] {
            return QStringLiteral("%1 balls of %2 judged as %3")
                .arg(b.roundScore)
                .arg(Target(g))
                .arg(a.roundCleared ? "cleared" : "lost");
        });
        if (won && b.round == 3) {
            ++tally.gamesCleared;
            const int level = b.level == 1 ? 1 : 0;
            // Equalling the best score is no record. Each level has its own best, and the copy in
            // high makes sure the other level's stays untouched.
            const bool record = b.total > b.high[level];
            tally.newRecords += record;
            std::array<int, 2> high = b.high;
            if (record) high[level] = b.total;
            Expect(a.high == high && a.newRecord == record, [&] {
                return QStringLiteral("best %1 with a total of %2 became %3")
                    .arg(b.high[level])
                    .arg(b.total)
                    .arg(a.high[level]);
            });
            // Returned with or without a record, because the best scores have been compared here
            // and After() need not do it again.
            return true;
        }
        return false;
    }

    // Enter starts a round: the next one after a cleared round, else the same one again.
    void SetUp(const Snapshot& b, const Snapshot& a, const GameState& g) {
        // After cleared rounds 1 and 2 the next one follows, and after a cleared round 3 it is
        // round 1 again. A lost round 2 is played again as round 2, and round 0 leads to round 1.
        const int round = b.roundCleared || b.round == 0 ? (b.round > 2 ? 1 : b.round + 1) : b.round;
        // Points from a lost round are given back: a round begun with a total of 40 and lost at 52
        // starts again from 40. Round 1 starts from 0 in any case.
        const int total = round == 1 ? 0 : b.roundCleared ? b.total : b.totalAtStart;
        Expect(a.round == round, [&] { return QStringLiteral("round %1 follows round %2").arg(a.round).arg(b.round); });
        Expect(a.roundScore == 0 && a.total == total && a.totalAtStart == total, [&] {
            return QStringLiteral("round %1 starts with score %2 and total %3 (from %4), not 0 and %5")
                .arg(a.round)
                .arg(a.roundScore)
                .arg(a.total)
                .arg(a.totalAtStart)
                .arg(total);
        });
        Expect(a.combo == 0 && !g.ComboLabel.Visible,
               [&] { return QStringLiteral("round %1 starts with chain %2").arg(a.round).arg(a.combo); });
        Expect(g.RoundScoreLabel.Caption == QStringLiteral("0/%1 ").arg(Target(g)),
               [&] { return QStringLiteral("score label \"%1\" at the start").arg(g.RoundScoreLabel.Caption); });
        Expect(round == 1 ? !g.TotalLabel.Visible
                          : g.TotalLabel.Caption == QString::number(total) + QLatin1Char(' '),
               [&] {
                   return QStringLiteral("total label \"%1\" at the start of round %2")
                       .arg(g.TotalLabel.Caption)
                       .arg(round);
               });
        Expect(a.high == b.high, [&] { return QStringLiteral("best score changed at a round's start"); });
    }

    Snapshot before_, after_;
    // Set by Landing() and emptied by Finish(), by a new round, by the title screen and by
    // Restart(). While it is empty, the end of a clear is not compared.
    std::optional<Clear> pending_;
    QString problem_;
};
