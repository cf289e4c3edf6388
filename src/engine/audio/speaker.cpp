#include "engine/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "base/log.h"
#include "engine/audio/audio.h"
#include "engine/math.h"

namespace engine {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int CHANNEL_COUNT = 16;

Speaker* openSpeaker = nullptr;

void IgnoreSoundLibraryComplaint(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the system's sound library prints a page of complaints to the terminal. The one line that
// `Speaker` logs says the same, so its complaints are dropped. The library stays loaded for the audio backend.
void QuietSoundLibrary() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        return;
    }
    if (const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"))) {
        setHandler(&IgnoreSoundLibraryComplaint);
    }
}

}  // namespace

Speaker* Speaker::Open() {
    return openSpeaker;
}

std::future<std::unique_ptr<Speaker>> Speaker::OpenMeanwhile() {
    return std::async(std::launch::async, [] {
        auto speaker = std::make_unique<Speaker>();
        SDL_TLSCleanup();  // the library's error texts, kept for each thread
        return speaker;
    });
}

Speaker::Speaker() {
    QuietSoundLibrary();
    if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, 2, BUFFER_SAMPLES, nullptr, 0) != 0) {
        _failure = SDL_GetError();  // kept for each thread
        return;
    }
    _channels.resize(Mix_AllocateChannels(CHANNEL_COUNT));
}

Speaker::~Speaker() {
    if (openSpeaker == this) {
        openSpeaker = nullptr;
    }
    if (!_failure) {
        std::ranges::for_each(_channels, &Mix_FreeChunk);
        Mix_CloseAudio();
    }
}

void Speaker::Serve() {
    if (_failure) {
        base::Log::Info("Playing without sound: {}", *_failure);
    } else {
        openSpeaker = this;
    }
}

int Speaker::Play(const AudioClip& clip, float volume, bool loop) {
    const auto free = std::ranges::find(_channels, nullptr);
    if (free == _channels.end()) {
        return -1;
    }
    std::string wav;
    try {
        wav = clip.ReadWav();
    } catch (const AssetError& error) {
        base::Log::Warning("{}", error.what());
        return -1;
    }
    // The chunk keeps samples of its own.
    *free = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!*free) {
        return -1;
    }
    const auto channel = static_cast<int>(free - _channels.begin());
    SetVolume(channel, volume);
    Mix_PlayChannel(channel, *free, loop ? -1 : 0);
    return channel;
}

void Speaker::SetVolume(int channel, float volume) {
    Mix_Volume(channel, static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME));
}

void Speaker::Stop(int channel) {
    Mix_HaltChannel(channel);
    Mix_FreeChunk(std::exchange(_channels.at(channel), nullptr));
}

}  // namespace engine
