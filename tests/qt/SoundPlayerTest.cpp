/*
 * Plays generated wave files through SoundPlayer on SDL's dummy audio driver and reads the outcome
 * from SDL_mixer's global state, not from the player. One test covers replacing an effect and
 * falling silent for unplayable files, the other closing and reopening the device. Each test sets
 * the driver variable before making its player, because SDL reads it when audio is initialised.
 */
#include <QByteArray>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "ui/qt/SoundPlayer.h"

namespace {

// A mono 16-bit 44.1 kHz WAVE file of silence, `ms` long.
void WriteWave(const QString& path, int ms) {
    // 300 ms gives 13,230 samples, or 26,460 bytes of data. The product is an int, so ms must stay
    // below about 48,000.
    const int samples = 44100 * ms / 1000;
    auto le = [](quint32 v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b += char(v >> (8 * i));
        return b;
    };
    QByteArray wav = "RIFF" + le(36 + samples * 2, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(44100, 4) +
                     le(88200, 4) + le(2, 2) + le(16, 2) + "data" + le(samples * 2, 4) + QByteArray(samples * 2, '\0');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wav);
}

TEST(SoundPlayer, OneEffectAtATimeAndSilenceForWhatCannotPlay) {
    qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    const QString longer = dir.filePath("long.wav"), shorter = dir.filePath("short.wav"), broken = dir.filePath("broken.wav");
    WriteWave(longer, 3000);
    WriteWave(shorter, 1000);
    // The temporary QFile creates the file and closes it at once, leaving zero bytes: a file that
    // exists but holds no sound.
    QFile(broken).open(QIODevice::WriteOnly);
    SoundPlayer player;
    player.Play(longer);
    ASSERT_EQ(Mix_Playing(0), 1) << "the dummy audio device plays";
    ASSERT_NE(Mix_GetChunk(0), nullptr);
    const Uint32 longLength = Mix_GetChunk(0)->alen;
    player.Play(shorter);
    EXPECT_EQ(Mix_Playing(-1), 1) << "one channel: the first effect is cut short";
    EXPECT_LT(Mix_GetChunk(0)->alen, longLength);
    // The one-second effect is still sounding when the broken file is played, so silence here
    // means the old effect was stopped too.
    for (const QString& silent : {broken, dir.filePath("missing.wav")}) {
        player.Play(silent);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

// Mix_QuerySpec returns how many times the device has been opened, so zero means closed.
bool DeviceOpen() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

TEST(SoundPlayer, GivesTheDeviceBackOnceTheEffectHasEndedAndOpensItForTheNext) {
    qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    const QString effect = dir.filePath("effect.wav");
    WriteWave(effect, 300);
    SoundPlayer player;
    player.CloseWhenSilent();
    EXPECT_FALSE(DeviceOpen()) << "nothing played yet: nothing to give back";
    player.Play(effect);
    ASSERT_TRUE(DeviceOpen());
    player.CloseWhenSilent();
    ASSERT_TRUE(DeviceOpen()) << "the effect playing is not cut short";
    EXPECT_EQ(Mix_Playing(0), 1);
    const QDeadlineTimer deadline(10000);
    while (DeviceOpen() && !deadline.hasExpired()) {
        // A plain sleep would hold up the thread's timers and queued calls; a nested loop lets
        // them run for 20 ms between looks.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_FALSE(DeviceOpen()) << "closed once the effect ended";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio thread left to wake the game";
    player.Play(effect);
    ASSERT_TRUE(DeviceOpen()) << "the next effect opens the device again";
    EXPECT_EQ(Mix_Playing(0), 1);
    // Silent already: given back at once.
    Mix_HaltChannel(0);
    // No event loop turns before the next check, so the closing has to happen within this call.
    player.CloseWhenSilent();
    EXPECT_FALSE(DeviceOpen());
}

}  // namespace
