#pragma once

#include <QHash>
#include <QString>

struct Mix_Chunk;

// Sound effects on one mixer channel: a new effect cuts the one playing short.
// QSoundEffect in Qt 6.4 may fail to restart an effect, hence SDL2_mixer.
class SoundPlayer {
public:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    // Silent when the file is missing or unplayable, or there is no audio device.
    void Play(const QString& path);

private:
    bool EnsureOpen();

    enum class Device { Unopened, Open, Unavailable };
    Device device_ = Device::Unopened;
    QHash<QString, Mix_Chunk*> chunks_;
};
