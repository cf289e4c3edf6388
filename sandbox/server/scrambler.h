#pragma once

#include "json.h"

namespace sandbox {

/// The server's side of the body scrambling.
class Scrambler {
public:
    explicit Scrambler(const Json& settings);

    [[nodiscard]] std::string Scramble(const std::string& text) const;
    /// None for anything but a scrambled text.
    [[nodiscard]] std::optional<std::string> Unscramble(const std::string& text) const;

private:
    [[nodiscard]] std::string Junk() const;
    [[nodiscard]] std::optional<std::string> WithoutJunk(const std::string& text) const;

    std::string _alphabet;
    int _reference;
    int _minJunk;
    int _maxJunk;
};

}  // namespace sandbox
