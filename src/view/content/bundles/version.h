#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/enum_names.h"

namespace tidecrown::AssetBundles {

NAMED_ENUM(UpdateType, Undefined = -1, Major = 0, Minor = 1, Patch = 2, Shelve = 100);

/// A content version, "major.minor.patch". An undefined one is older than any other.
class Version {
public:
    static constexpr std::string_view VERSION_FORMAT = R"(^\d+\.\d+\.\d+$)";
    static constexpr char DELIMITER = '.';

    Version() = default;
    /// Throws `std::invalid_argument`.
    explicit Version(std::string_view source);
    Version(std::uint32_t major, std::uint32_t minor, std::uint32_t patch);

    [[nodiscard]] static bool IsVersion(std::string_view candidate);

    [[nodiscard]] bool IsDefined() const { return _defined; }
    [[nodiscard]] Version GetNext(UpdateType update) const;
    /// The text that it was read from, if any; empty when undefined.
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] bool operator==(const Version& other) const { return (*this <=> other) == 0; }
    [[nodiscard]] std::strong_ordering operator<=>(const Version& other) const;

private:
    std::uint32_t _major = 0;
    std::uint32_t _minor = 0;
    std::uint32_t _patch = 0;
    std::string _source;
    bool _defined = false;
};

}  // namespace tidecrown::AssetBundles

template <>
struct std::hash<tidecrown::AssetBundles::Version> {
    size_t operator()(const tidecrown::AssetBundles::Version& version) const {
        return std::hash<std::string>()(version.ToString());
    }
};
