/*
 * Reads sounds and mixers, and lets a source on a node play them. A source times its playback by
 * the real clock rather than by asking the speaker, so it knows whether it is playing even with no
 * device open. A mixer works out its volume from the clock whenever it is asked, and `AfterFrame`
 * hands the result to the source's channel, which is how a fade reaches a sound already playing.
 */
#include "engine/audio/audio.h"

#include <limits>

#include <SDL.h>

#include "base/clock.h"
#include "engine/audio/speaker.h"
#include "engine/scene/fields.h"

namespace engine {

base::Ref<AudioClip> AudioClip::Read(AssetSource& source, const std::string& path) {
    const std::optional<std::string> file = source.FindFile(path, {".wav"});
    return file ? base::Make<AudioClip>(*file, source.ReaderOf(*file)) : nullptr;
}

AudioClip::AudioClip(const std::string& file, std::function<std::string()> read) : _read(std::move(read)) {
    const std::string wav = _read();
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format, &samples, &bytes)) {
        throw AssetError(file, fmt::format("it is not a WAV sound ({})", SDL_GetError()));
    }
    SDL_FreeWAV(samples);
    const double bytesPerSecond = SDL_AUDIO_BITSIZE(format.format) / 8.0 * format.channels * format.freq;
    // For 16-bit stereo at 44100 Hz, a second takes 2 * 2 * 44100 = 176400 bytes, so 352800 bytes
    // last 2 seconds.
    _length = static_cast<float>(bytes / bytesPerSecond);
}

base::Ref<AudioMixer> AudioMixer::Read(AssetSource& source, const std::string& path) {
    const std::optional<AssetSource::File> file = source.Open(path, {".mixer.json"});
    if (!file) {
        return nullptr;
    }
    base::OrderedMap<std::string, float> snapshots;
    AssetSource::ReadJson(*file, [&](base::json::Node json) { base::json::Read(json, snapshots); });
    return base::Make<AudioMixer>(std::move(snapshots));
}

AudioMixer::AudioMixer(base::OrderedMap<std::string, float> snapshots) : _snapshots(std::move(snapshots)) {
    if (!_snapshots.empty()) {
        _snapshot = _snapshots.begin()->first;
    }
}

void AudioMixer::FadeTo(std::string_view snapshot, float seconds) {
    if (!_snapshots.contains(snapshot)) {
        throw std::invalid_argument(fmt::format("The mixer has no snapshot \"{}\"", snapshot));
    }
    // Taken before the goal changes, so that a fade begun in the middle of another goes on from
    // the volume of that moment.
    _from = Volume();
    _snapshot = snapshot;
    _fadeStart = base::Clock::RealTime();
    _fadeEnd = _fadeStart + seconds;
}

float AudioMixer::Volume() const {
    const float goal = _snapshots.ValueOr(_snapshot, 1);
    const double now = base::Clock::RealTime();
    // A fade of 0 seconds ends as it starts and takes the first branch, so the division is never
    // by zero.
    return now >= _fadeEnd ? goal : Lerp(_from, goal, static_cast<float>((now - _fadeStart) / (_fadeEnd - _fadeStart)));
}

void AudioSource::Play() {
    Stop();
    if (!clip || !IsLive()) {
        return;
    }
    // Set whether or not a speaker is open. A loop has no end, so only `Stop` makes `IsPlaying`
    // false again.
    _endsAt = loop ? std::numeric_limits<double>::infinity() : base::Clock::RealTime() + clip->Length();
    if (Speaker* speaker = Speaker::Open()) {
        _channel = speaker->Play(*clip, AudibleVolume(), loop);
    }
}

void AudioSource::Stop() {
    _endsAt = 0;
    // The channel is forgotten as it is given back, so a second call cannot stop one that has
    // since gone to another source.
    if (const int channel = std::exchange(_channel, -1); channel >= 0 && Speaker::Open()) {
        Speaker::Open()->Stop(channel);
    }
}

bool AudioSource::IsPlaying() const {
    return base::Clock::RealTime() < _endsAt;
}

float AudioSource::AudibleVolume() const {
    return volume * (mixer ? mixer->Volume() : 1);
}

void AudioSource::DescribeFields(Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("clip", clip);
    fields.Add("mixer", mixer);
    fields.Add("volume", volume);
    fields.Add("loop", loop);
    fields.Add("playWhenEnabled", playWhenEnabled);
}

void AudioSource::WhenEnabled() {
    if (playWhenEnabled) {
        Play();
    }
}

void AudioSource::AfterFrame() {
    if (_channel >= 0 && Speaker::Open()) {
        Speaker::Open()->SetVolume(_channel, AudibleVolume());
    }
}

}  // namespace engine
