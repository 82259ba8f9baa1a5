// A saved game of any bytes: data\record.dat, data\record3.dat, data\record2.dat and
// data\TuikaMondai.ini, resumed and then played for a while.
#include <cstdint>

#include "FuzzDesktop.h"
#include "core/GameState.h"
#include "core/Keys.h"
#include "play/BallRelease.h"
#include "play/FallingBall.h"
#include "play/RoundClock.h"
#include "play/RoundSetUp.h"
#include "store/SavedGame.h"
#include "ui/AnimationTimer.h"
#include "ui/RoundClockTick.h"
#include "ui/StartUp.h"

namespace {

const GameState& StartedGame() {
    static const GameState started = [] {
        GameState g;
        FuzzDesktop desktop;
        CreateMainWindow(g, desktop);
        return g;
    }();
    return started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameState g = StartedGame();
    FuzzDesktop desktop;
    // The copy's clock asked the desktop it was started with, gone with its scope.
    g.Due.Clock = [&desktop] { return desktop.Now(); };
    size_t at = 0;
    auto take = [&](size_t n) {
        const size_t k = std::min(n, size - at);
        const QByteArray bytes(reinterpret_cast<const char*>(data + at), qsizetype(k));
        at += k;
        return bytes;
    };
    const QByteArray record = take(kSaveBlockSize), record3 = take(kSaveBlock3Size);
    std::copy(record.begin(), record.end(), g.SaveBlock.begin());
    std::copy(record3.begin(), record3.end(), g.SaveBlock3.begin());
    const QByteArray flags = take(1);
    SavedFiles files;
    const QByteArray record2 = take(kSavedUsedTailSize);
    if (!flags.isEmpty() && (flags[0] & 1)) files.Record2 = record2;
    if (!flags.isEmpty() && (flags[0] & 2)) files.AddedInPlay = take(size);
    ResumeGameFrom(g, desktop, files);

    // Whatever came out must survive play: the timers as they run, and every key.
    const int keys[] = {Key::Left, Key::Right, Key::Down, Key::Space, Key::Enter};
    for (int step = 0; step < 300; ++step) {
        if (g.FallTimer.Enabled && step % 20 == 0) FallTick(g, desktop);
        if (g.AnimationTimer.Enabled) AnimationTick(g, desktop);
        if (g.RoundClock.Enabled && step % 10 == 0) ClockTick(g, desktop);
        if (step % 7 == 0) OnKey(g, desktop, keys[(step / 7) % 5]);
        if (step == 150) OnTopMenuOpened(g);
    }
    FUZZ_EXPECT(g.Level == 0 || g.Level == 1);
    return 0;
}
