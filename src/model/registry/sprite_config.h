#pragma once

#include <string>

namespace tidecrown {

/// Names a picture. `Sprites` makes them and keeps each for good, so they go around as plain
/// pointers, and null is none.
class SpriteConfig {
public:
    SpriteConfig() = default;
    SpriteConfig(std::string id, std::string path) : _id(std::move(id)), _path(std::move(path)) {}

    /// Empty for a picture that is known by its path alone.
    [[nodiscard]] const std::string& Id() const { return _id; }
    /// Under "UI/Sprites/", without an extension.
    [[nodiscard]] const std::string& Path() const { return _path; }

private:
    std::string _id;
    std::string _path;
};

}  // namespace tidecrown
