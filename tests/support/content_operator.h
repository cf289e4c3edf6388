#pragma once

#include <filesystem>
#include <string_view>

namespace test {

class Sandbox;

/// Changes the game's bundled files and publishes them on a sandbox, with the real packer.
class ContentOperator {
public:
    /// Starts from a copy of what the build has bundled.
    explicit ContentOperator(const Sandbox& sandbox);

    /// `file` is "<bundle>/<resource path>".
    [[nodiscard]] std::filesystem::path File(std::string_view file) const { return _folder / "bundled" / file; }
    void Publish() const;

private:
    const Sandbox& _sandbox;
    std::filesystem::path _folder;
};

}  // namespace test
