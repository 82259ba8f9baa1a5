/*
 * Points file descriptor 2 at a file while a sound is played, a picture is decoded and a
 * checkpoint is passed, then requires that file to be empty. Redirecting the descriptor, not just
 * a C++ stream, also catches what libraries write to stderr themselves.
 */
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/StartUpTrace.h"
#include "ui/qt/PictureStore.h"
#include "ui/qt/SoundPlayer.h"

namespace {

void WriteSilentWave(const QString& path) {
    auto le = [](quint32 v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b += char((v >> (8 * i)) & 0xFF);
        return b;
    };
    const int samples = 4410;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF" + le(36 + samples * 2, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(44100, 4) +
               le(88200, 4) + le(2, 2) + le(16, 2) + "data" + le(samples * 2, 4) + QByteArray(samples * 2, '\0'));
}

// Off, the checkpoints on start-up's paths (a picture decoded, a sound loaded, a checkpoint of
// its own) print nothing: a player's terminal stays quiet.
TEST(StartUpTrace, OffTheTracedPathsPrintNothing) {
    if (!qEnvironmentVariableIsEmpty("MOJIFURU_TRACE_STARTUP")) GTEST_SKIP() << "the trace is asked for";
    qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("effect.wav"));
    WriteSilentWave(wave);
    const QByteArray captured = QFile::encodeName(dir.filePath(QStringLiteral("stderr")));
    // Text buffered earlier must go to the real stderr, or it would land in the capture.
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int into = ::open(captured.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(into, 0);
    ::dup2(into, 2);
    {
        // The inner scope destroys the player while stderr is still captured, so its closing down
        // has to be quiet as well.
        SoundPlayer player;
        player.Play(wave);
    }
    PictureStore pictures;
    const bool decoded = !pictures.Pixmap(PictureRef{PictureId::Logo, {}}, false, 1).isNull();
    TraceStartUp("a checkpoint");
    // Flushed before descriptor 2 is restored; buffered text would otherwise miss the file and the
    // test would pass wrongly.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(into);
    // Silence proves little if no picture was decoded.
    EXPECT_TRUE(decoded);
    QFile file(QFile::decodeName(captured));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray());
}

}  // namespace
