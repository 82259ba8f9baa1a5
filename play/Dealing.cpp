#include "Dealing.h"

#include "../core/GameState.h"
#include "../core/PitCells.h"
#include "../core/SlotLabels.h"
#include "DueDeal.h"
#include "NearSynonymsInPlay.h"
#include "ProblemBank.h"

namespace {

// Draws before falling back to a scan, so a draw can never spin for ever.
constexpr int kMaxDraws = 100000;

bool Dealt(const GameState& g, int n) { return n < kBuiltinCount ? g.BuiltinUsed[n] : g.AddedUsed[n - kBuiltinCount]; }

bool Acceptable(const GameState& g, int n) { return !Dealt(g, n) && !InPlay(g, IdiomOf(g, n)) && !HeldBackByGroup(g, n); }

bool AnyAcceptable(const GameState& g) {
    for (int n = 0; n < BankSize(g); ++n)
        if (Acceptable(g, n)) return true;
    return false;
}

void StartNewCycle(GameState& g) {
    g.BuiltinUsed.fill(false);
    g.BuiltinUsedCount = 0;
    if (g.AddedCount > 0) {
        g.AddedUsed.fill(false);
        g.AddedUsedCount = 0;
    }
}

void MarkDealt(GameState& g, int n) {
    if (n < kBuiltinCount) {
        g.BuiltinUsed[n] = true;
        ++g.BuiltinUsedCount;
    } else {
        g.AddedUsed[n - kBuiltinCount] = true;
        ++g.AddedUsedCount;
    }
}

int DrawProblem(GameState& g) {
    for (int i = 0; i < kMaxDraws; ++i) {
        const int n = g.Random.Uniform(BankSize(g));
        if (Acceptable(g, n)) return n;
    }
    for (int n = 0; n < BankSize(g); ++n)
        if (Acceptable(g, n)) return n;
    return -1;
}

int FreeSlot(const GameState& g) {
    for (int s = 0; s < kSlots; ++s)
        if (g.SlotIdiom[s].isEmpty()) return s;
    return -1;
}

}  // namespace

bool DealProblem(GameState& g) { return DealProblemIntoRow(g, g.FallingRow + 1); }

bool DealProblemIntoRow(GameState& g, int row) {
    // With every slot in play there is nowhere to put a problem: nothing is drawn or marked.
    const int s = FreeSlot(g);
    if (s < 0) return false;
    // Near the end of a cycle every problem not yet dealt may have its idiom, or another of its
    // group, in play: the cycle then ends early.
    int n = g.DealWeakIdioms ? DueProblem(g) : -1;
    const bool dealtBack = n >= 0;
    if (!dealtBack) {
        if (!AnyAcceptable(g)) StartNewCycle(g);
        n = DrawProblem(g);
        if (n < 0) return false;
        MarkDealt(g, n);
        if (g.BuiltinUsedCount + g.AddedUsedCount == BankSize(g)) StartNewCycle(g);
    }
    CountDeal(g.Due, IdiomOf(g, n));
    // Outside the designed cycle: no dealt flag changes, so saves stay as designed.
    if (dealtBack) NoteDueDeal(g.Due, IdiomOf(g, n));

    g.SlotIdiom[s] = IdiomOf(g, n);
    g.SlotProblem[s] = n;
    g.DealtSlot = s;

    const bool builtin = n < kBuiltinCount;
    const QString meaning = builtin ? g.BuiltinMeaning[n] : g.AddedMeaning[n - kBuiltinCount];
    const QString reading = builtin ? g.BuiltinReading[n] : g.AddedReading[n - kBuiltinCount];
    LabelView& meaningLabel = g.MeaningLabel[s];
    meaningLabel.Caption = meaning + QLatin1Char(' ');
    g.ReadingLabel[s].Caption = reading + QLatin1Char(' ');
    meaningLabel.Top = RowTop(g, row);
    if (g.Level == 0) meaningLabel.Visible = true;
    // Dealt back for review: the learner is told why it came again.
    if (dealtBack) ShowReviewSign(g, s);
    else g.ReviewSign[s].Visible = false;
    g.SlotRow[s] = row;
    g.NextDealRow = row;

    const bool oneColour = g.Random.Uniform(20) == 0;
    const int shared = oneColour ? g.Random.Uniform(4) : 0;
    for (int k = 0; k < kChars; ++k) {
        const int colour = oneColour ? shared : g.Random.Uniform(4);
        g.BallColor[s][k] = colour;
        PaintBall(g, s, k, colour);
        g.BallLabel[s][k].Caption = g.SlotIdiom[s].mid(k, 1) + QLatin1Char(' ');
    }
    g.BallsLeft += 4;
    return true;
}
