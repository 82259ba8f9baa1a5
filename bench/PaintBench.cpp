// A full repaint of the main window in the busiest picture the game shows: every ball in the
// pit with its character, every meaning and reading, every score label.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "FakeDesktop.h"
#include "core/GameState.h"
#include "core/PitCells.h"
#include "play/Dealing.h"
#include "play/RoundSetUp.h"
#include "ui/StartUp.h"
#include "ui/qt/bench/OffscreenCanvas.h"

namespace {

// Through the game's own start-up, round set-up and dealing, then everything shown at once.
struct FullPit {
    FakeDesktop desktop;
    GameState g;

    FullPit() {
        CreateMainWindow(g, desktop);
        g.Round = 1;
        g.RoundCleared = true;  // round 2 shows the total score too
        SetUpRound(g);
        g.ComboLabel.Caption = QStringLiteral("3 ");
        g.ComboLabel.Top = RowTop(g, 4);
        g.ComboLabel.Visible = true;
        for (int row = 0; row < kPitRows; ++row) {
            if (!DealProblemIntoRow(g, row)) std::fprintf(stderr, "row %d could not be dealt\n", row);
            const int s = g.DealtSlot;
            for (int k = 0; k < kChars; ++k) {
                PlaceBall(g, {s, k}, ColumnLeft(g, k), RowTop(g, row));
                g.BallImage[s][k].Visible = g.BallLabel[s][k].Visible = true;
            }
            g.MeaningLabel[s].Visible = true;
            // Shown as after a wrong row: the idiom with its reading.
            LabelView& reading = g.ReadingLabel[s];
            reading.Font.SetSize(12);
            reading.Color = Colors::Red;
            reading.Caption = g.SlotIdiom[s] + QLatin1Char('(') + reading.Caption.trimmed() + QStringLiteral(") ");
            reading.Top = g.MeaningLabel[s].Top;
            reading.Visible = true;
        }
    }

    int Shown() const {
        int n = 0;
        for (int s = 0; s < kSlots; ++s) {
            for (int k = 0; k < kChars; ++k)
                n += g.BallImage[s][k].Visible && !g.BallLabel[s][k].Caption.trimmed().isEmpty();
            n += !g.MeaningLabel[s].Caption.trimmed().isEmpty() && !g.ReadingLabel[s].Caption.trimmed().isEmpty();
        }
        return n;
    }
};

void BM_FullRepaint(benchmark::State& state) {
    FullPit pit;
    if (pit.Shown() != kSlots * kChars + kSlots) {
        state.SkipWithError("not every ball and label is shown");
        return;
    }
    OffscreenCanvas canvas(pit.g);
    canvas.Paint();
    // The bottom-left ball's middle must be a ball, not the red pit behind it.
    const quint32 pitRed = 0xB01A23;
    const quint32 p = canvas.Pixel(ColumnLeft(pit.g, 0) + 25, RowTop(pit.g, 0) + 40);
    auto distance = [](quint32 a, quint32 b) {
        int d = 0;
        for (int shift : {16, 8, 0}) d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        return d;
    };
    if (distance(p, pitRed) < 60) {
        state.SkipWithError("the balls were not drawn");
        return;
    }
    for (auto _ : state) canvas.Paint();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    OffscreenGui gui(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
