#include "SoundPlayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <QFile>

namespace {
constexpr int kChannel = 0;
}

SoundPlayer::~SoundPlayer() {
    if (device_ != Device::Open) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : std::as_const(chunks_))
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Opened on the first effect, so a player with sound off never touches the device.
bool SoundPlayer::EnsureOpen() {
    if (device_ == Device::Unopened) {
        const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        if (ok) Mix_AllocateChannels(1);
        device_ = ok ? Device::Open : Device::Unavailable;
    }
    return device_ == Device::Open;
}

void SoundPlayer::Play(const QString& path) {
    if (!EnsureOpen()) return;
    // Every effect ends the one before it, even one that turns out silent.
    Mix_HaltChannel(kChannel);
    if (!QFile::exists(path)) return;
    auto it = chunks_.find(path);
    if (it == chunks_.end()) it = chunks_.insert(path, Mix_LoadWAV(QFile::encodeName(path).constData()));
    if (*it) Mix_PlayChannel(kChannel, *it, 0);
}
