#include "SoundPlayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <QFile>

#include "../../core/StartUpTrace.h"

namespace {

constexpr int kChannel = 0;

// SDL2_mixer and the forty libraries behind it are loaded with the first effect rather than at
// start: linked, they cost every start about 10 ms and 4.6 MB, sound on or off.
struct Mixer {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
};

// Null when the library or one of its functions is missing. Never unloaded: SDL may still
// hold threads and exit handlers.
const Mixer* LoadMixer() {
    static const Mixer* const loaded = []() -> const Mixer* {
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Mixer m;
        bool all = true;
        auto bind = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(lib, name));
            all = all && function;
        };
        bind(m.SetHint, "SDL_SetHint");
        bind(m.InitSubSystem, "SDL_InitSubSystem");
        bind(m.QuitSubSystem, "SDL_QuitSubSystem");
        bind(m.OpenAudio, "Mix_OpenAudio");
        bind(m.CloseAudio, "Mix_CloseAudio");
        bind(m.AllocateChannels, "Mix_AllocateChannels");
        bind(m.HaltChannel, "Mix_HaltChannel");
        bind(m.LoadWAV, "Mix_LoadWAV");
        bind(m.FreeChunk, "Mix_FreeChunk");
        bind(m.PlayChannel, "Mix_PlayChannel");
        bind(m.Playing, "Mix_Playing");
        return all ? &m : nullptr;
    }();
    return loaded;
}

}  // namespace

SoundPlayer::SoundPlayer() {
    silenceCheck_.setInterval(100);
    QObject::connect(&silenceCheck_, &QTimer::timeout, [this] { CloseWhenSilent(); });
}

SoundPlayer::~SoundPlayer() { Close(); }

void SoundPlayer::Close() {
    silenceCheck_.stop();
    if (device_ != Device::Open) return;
    const Mixer& mix = *LoadMixer();
    mix.HaltChannel(-1);
    for (Mix_Chunk* chunk : std::as_const(chunks_))
        if (chunk) mix.FreeChunk(chunk);
    chunks_.clear();
    mix.CloseAudio();
    mix.QuitSubSystem(SDL_INIT_AUDIO);
    device_ = Device::Unopened;
}

void SoundPlayer::CloseWhenSilent() {
    if (device_ != Device::Open) return;
    if (LoadMixer()->Playing(kChannel)) {
        silenceCheck_.start();
        return;
    }
    Close();
}

// Opened on the first effect, so a player with sound off never touches the device.
bool SoundPlayer::EnsureOpen() {
    if (device_ == Device::Unopened) {
        const Mixer* mix = LoadMixer();
        // SDL would otherwise turn SIGINT and SIGTERM into events nobody reads, and the game
        // would no longer end when the session asks it to.
        if (mix) mix->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        const bool initialised = mix && mix->InitSubSystem(SDL_INIT_AUDIO) == 0;
        const bool ok = initialised && mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        if (ok) mix->AllocateChannels(1);
        // Without a device the audio subsystem is of no use, and its hotplug thread would wake
        // the game ten times a second for good.
        if (initialised && !ok) mix->QuitSubSystem(SDL_INIT_AUDIO);
        device_ = ok ? Device::Open : Device::Unavailable;
        TraceStartUp(ok ? "audio device opened" : "no audio device");
    }
    return device_ == Device::Open;
}

void SoundPlayer::Play(const QString& path) {
    silenceCheck_.stop();
    if (!EnsureOpen()) return;
    const Mixer& mix = *LoadMixer();
    // Every effect ends the one before it, even one that turns out silent.
    mix.HaltChannel(kChannel);
    if (!QFile::exists(path)) return;
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        it = chunks_.insert(path, mix.LoadWAV(QFile::encodeName(path).constData()));
        if (TracingStartUp()) TraceStartUp(qPrintable(QStringLiteral("sound loaded: ") + path));
    }
    if (*it) mix.PlayChannel(kChannel, *it, 0);
}
