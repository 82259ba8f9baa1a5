#pragma once

#include <QHash>
#include <QString>
#include <QTimer>

struct Mix_Chunk;

// Sound effects on one mixer channel: a new effect cuts the one playing short.
// QSoundEffect in Qt 6.4 may fail to restart an effect, hence SDL2_mixer.
class SoundPlayer {
public:
    SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    // Silent when the file is missing or unplayable, or there is no audio device.
    void Play(const QString& path);
    // Gives the audio device back once the effect playing has ended (at once when none plays):
    // an open device keeps SDL's mixing thread waking the game forty times a second. The next
    // effect opens it again.
    void CloseWhenSilent();

private:
    bool EnsureOpen();
    void Close();

    enum class Device { Unopened, Open, Unavailable };
    Device device_ = Device::Unopened;
    QHash<QString, Mix_Chunk*> chunks_;
    QTimer silenceCheck_;  // runs only while an effect plays out before the close
};
