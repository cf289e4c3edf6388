#pragma once

#include <memory>

#include "base/ordered_map.h"
#include "engine/resources/asset_source.h"
#include "engine/scene/behaviour.h"

namespace engine {

/// A sound. It keeps no samples between plays: its file is read again each time it is played, since a clip is
/// loaded with its template long before it is heard, if ever, and the speaker decodes its own copy to play.
class AudioClip final : public Asset {
public:
    /// A ".wav", whatever extension the path has.
    static base::Ref<AudioClip> Read(AssetSource& source, const std::string& path);

    /// Reads the file once, to learn its length. Throws `AssetError`.
    AudioClip(const std::string& file, std::function<std::string()> read);

    /// Seconds.
    [[nodiscard]] float Length() const { return _length; }
    /// The file's bytes, read again. Throws `AssetError`.
    [[nodiscard]] std::string ReadWav() const { return _read(); }

private:
    std::function<std::string()> _read;
    float _length = 0;
};

/// A volume shared by sources, which fades between named snapshots. It starts at the first.
class AudioMixer final : public Asset {
public:
    /// A ".mixer.json": {"normal": 1, "muted": 0}.
    static base::Ref<AudioMixer> Read(AssetSource& source, const std::string& path);

    explicit AudioMixer(base::OrderedMap<std::string, float> snapshots);

    /// Over real seconds. Throws for an unknown snapshot.
    void FadeTo(std::string_view snapshot, float seconds);
    /// The one that it is at or heading for.
    [[nodiscard]] const std::string& Snapshot() const { return _snapshot; }
    [[nodiscard]] float Volume() const;

private:
    base::OrderedMap<std::string, float> _snapshots;
    std::string _snapshot;
    float _from = 1;
    double _fadeStart = 0;
    double _fadeEnd = 0;
};

/// Plays one clip at a time, and stops when it is disabled. Without a sound device it keeps the same
/// time in silence. Fields: clip, mixer, volume, loop, playWhenEnabled.
class AudioSource final : public Behaviour {
public:
    base::Ref<AudioClip> clip;
    base::Ref<AudioMixer> mixer;
    float volume = 1;
    bool loop = false;
    bool playWhenEnabled = false;

    /// From the start, cutting off what was playing.
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    /// With the mixer's share.
    [[nodiscard]] float AudibleVolume() const;

    void DescribeFields(Fields& fields) override;

private:
    void WhenEnabled() override;
    void WhenDisabled() override { Stop(); }
    void AfterFrame() override;

    double _endsAt = 0;  // real time
    int _channel = -1;
};

}  // namespace engine
