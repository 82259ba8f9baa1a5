// "data\Settei.ini" and "data\Font.dat" of any bytes, applied at start-up.
#include <cstdint>

#include "FuzzDesktop.h"
#include "core/GameState.h"
#include "store/Settings.h"
#include "ui/StartUp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GameState started = [] {
        GameState g;
        FuzzDesktop desktop;
        CreateMainWindow(g, desktop);
        return g;
    }();
    if (size == 0) return 0;
    // The first byte says how long Font.dat is (3 and more: no such file); the rest is Settei.ini.
    const size_t fontLength = std::min<size_t>(data[0] % 4, size - 1);
    std::optional<QByteArray> fontStyle;
    if (data[0] % 4 < 3) fontStyle = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(fontLength));
    const QByteArray settings(reinterpret_cast<const char*>(data + 1 + fontLength), qsizetype(size - 1 - fontLength));
    GameState g = started;
    FuzzDesktop desktop;
    // The copy's clock asked the desktop it was started with, gone with its scope.
    g.Due.Clock = [&desktop] { return desktop.Now(); };
    ApplySettings(g, desktop, settings, fontStyle);
    FUZZ_EXPECT(g.SoundOn == g.SoundItem.Checked);
    FUZZ_EXPECT(g.DealWeakIdioms == g.DealWeakItem.Checked);
    FUZZ_EXPECT((g.BallLabel[3][2].Font.Style & ~FontStyle::All) == 0);
    return 0;
}
