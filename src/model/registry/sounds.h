#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "view/content/asset_request.h"

namespace tidecrown {

using AudioRequest = AssetRequest<engine::AudioClip>;

/// Names a clip. They go around as plain pointers, and null is none.
class SoundConfig {
public:
    SoundConfig(std::string_view id, std::string_view path) : _id(id), _path(path) {}

    [[nodiscard]] const std::string& Id() const { return _id; }
    /// In the audio folder, with its extension.
    [[nodiscard]] const std::string& Path() const { return _path; }

private:
    std::string _id;
    std::string _path;
};

/// Every sound effect and piece of music.
class Sounds {
public:
    static constexpr std::string_view SOUNDS_PATH = "Assets/Resources/Audio/";

    /// Null while no loaded source has the clip.
    [[nodiscard]] static base::Ref<engine::AudioClip> GetAudio(const std::string& path);
    /// Answers at once, or after a download if `checker` still says yes then. False when nothing can serve it.
    static bool TryGetAudioAsync(const SoundConfig* config, AudioRequest::AssetRequestCallback callback,
                                 AudioRequest::ExpectingChecker checker, std::any tag = {});

#define SOUND(constant, id, path) static const SoundConfig* const constant;
#include "model/registry/sound_table.inc"
#undef SOUND
};

}  // namespace tidecrown
