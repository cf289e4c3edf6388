#pragma once

#include <string>
#include <string_view>

namespace tidecrown {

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

#define SOUND(constant, id, path) static const SoundConfig* const constant;
#include "model/registry/sound_table.inc"
#undef SOUND
};

}  // namespace tidecrown
