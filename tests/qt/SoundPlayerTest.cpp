#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "ui/qt/SoundPlayer.h"

namespace {

// A mono 16-bit 44.1 kHz WAVE file of silence, `ms` long.
void WriteWave(const QString& path, int ms) {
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
    QFile(broken).open(QIODevice::WriteOnly);
    SoundPlayer player;
    player.Play(longer);
    ASSERT_EQ(Mix_Playing(0), 1) << "the dummy audio device plays";
    ASSERT_NE(Mix_GetChunk(0), nullptr);
    const Uint32 longLength = Mix_GetChunk(0)->alen;
    player.Play(shorter);
    EXPECT_EQ(Mix_Playing(-1), 1) << "one channel: the first effect is cut short";
    EXPECT_LT(Mix_GetChunk(0)->alen, longLength);
    for (const QString& silent : {broken, dir.filePath("missing.wav")}) {
        player.Play(silent);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

}  // namespace
