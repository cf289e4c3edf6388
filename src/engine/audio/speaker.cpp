#include "engine/audio/speaker.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <SDL.h>
#include <dlfcn.h>

#include "base/log.h"
#include "engine/audio/audio.h"
#include "engine/math.h"

namespace engine {

/// A clip's samples in the device's form, with where the device has got to in them.
struct Speaker::Voice {
    std::vector<Sint16> samples;  // left and right in turn
    size_t position = 0;          // the device's thread's own
    std::atomic<int> volume = 0;  // of MAX_VOLUME
    bool loop = false;
};

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int CHANNEL_COUNT = 16;
constexpr int MAX_VOLUME = 128;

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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _failure = SDL_GetError();  // kept for each thread
        return;
    }
    // Asked for no other form, so that the mixer sums 16-bit stereo whatever the device takes: SDL converts.
    SDL_AudioSpec wanted{.freq = SAMPLE_RATE,
                         .format = AUDIO_S16SYS,
                         .channels = 2,
                         .samples = BUFFER_SAMPLES,
                         .callback = &Speaker::Fill,
                         .userdata = this};
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0) {
        _failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _channels.resize(CHANNEL_COUNT);
    SDL_PauseAudioDevice(_device, 0);
}

Speaker::~Speaker() {
    if (openSpeaker == this) {
        openSpeaker = nullptr;
    }
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Speaker::Serve() {
    if (_failure) {
        base::Log::Info("Playing without sound: {}", *_failure);
    } else {
        openSpeaker = this;
    }
}

namespace {

/// The whole clip in the device's form, or nothing when it cannot be read.
std::optional<std::vector<Sint16>> Decode(const AudioClip& clip) {
    std::string wav;
    try {
        wav = clip.ReadWav();
    } catch (const AssetError& error) {
        base::Log::Warning("{}", error.what());
        return std::nullopt;
    }
    SDL_AudioSpec format{};
    Uint8* read = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format, &read, &bytes)) {
        return std::nullopt;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> samples(read, &SDL_FreeWAV);
    SDL_AudioCVT conversion{};
    if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS, 2, SAMPLE_RATE) < 0) {
        return std::nullopt;
    }
    // The conversion works in place, in a buffer `len_mult` times the clip's size.
    const size_t room = static_cast<size_t>(bytes) * conversion.len_mult;
    std::vector<Sint16> converted((room + sizeof(Sint16) - 1) / sizeof(Sint16));
    std::memcpy(converted.data(), samples.get(), bytes);
    conversion.buf = reinterpret_cast<Uint8*>(converted.data());
    conversion.len = static_cast<int>(bytes);
    if (conversion.needed && SDL_ConvertAudio(&conversion) != 0) {
        return std::nullopt;
    }
    converted.resize(static_cast<size_t>(conversion.needed ? conversion.len_cvt : conversion.len) / sizeof(Sint16));
    converted.shrink_to_fit();
    return converted;
}

}  // namespace

int Speaker::Play(const AudioClip& clip, float volume, bool loop) {
    const auto free = std::ranges::find_if(_channels, [](const auto& voice) { return !voice; });
    if (free == _channels.end()) {
        return -1;
    }
    std::optional<std::vector<Sint16>> samples = Decode(clip);
    if (!samples) {
        return -1;
    }
    auto voice = std::make_unique<Voice>();
    voice->samples = std::move(*samples);
    voice->loop = loop;
    const auto channel = static_cast<int>(free - _channels.begin());
    SDL_LockAudioDevice(_device);
    *free = std::move(voice);
    SetVolume(channel, volume);
    SDL_UnlockAudioDevice(_device);
    return channel;
}

void Speaker::SetVolume(int channel, float volume) {
    if (!_channels.at(channel)) {
        return;
    }
    _channels.at(channel)->volume = static_cast<int>(Clamp01(volume) * MAX_VOLUME);
}

void Speaker::Stop(int channel) {
    SDL_LockAudioDevice(_device);
    std::unique_ptr<Voice> voice = std::exchange(_channels.at(channel), nullptr);
    SDL_UnlockAudioDevice(_device);
}

void Speaker::Fill(void* speaker, unsigned char* stream, int bytes) {
    auto& self = *static_cast<Speaker*>(speaker);
    const auto count = static_cast<size_t>(bytes) / sizeof(Sint16);
    self._sums.assign(count, 0);
    for (const std::unique_ptr<Voice>& voice : self._channels) {
        if (!voice || voice->samples.empty()) {
            continue;
        }
        const int volume = voice->volume.load(std::memory_order_relaxed);
        for (size_t done = 0; done < count;) {
            if (voice->position == voice->samples.size()) {
                if (!voice->loop) {
                    break;
                }
                voice->position = 0;
            }
            const size_t run = std::min(count - done, voice->samples.size() - voice->position);
            const Sint16* from = voice->samples.data() + voice->position;
            for (size_t at = 0; at < run; ++at) {
                self._sums[done + at] += from[at] * volume;
            }
            done += run;
            voice->position += run;
        }
    }
    auto* out = reinterpret_cast<Sint16*>(stream);
    for (size_t at = 0; at < count; ++at) {
        out[at] = static_cast<Sint16>(std::clamp(self._sums[at] / MAX_VOLUME, -32768, 32767));
    }
}

}  // namespace engine
