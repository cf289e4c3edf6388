/*
 * Parses, orders, prints and advances three-part content versions. Text goes through the format
 * check before it is split and converted, while GetNext builds its results from numbers alone.
 * Parts are 32-bit unsigned, and both parsing and advancing throw rather than wrap round.
 */
#include "view/content/bundles/version.h"

#include <charconv>
#include <limits>
#include <regex>
#include <stdexcept>
#include <tuple>

#include <fmt/core.h>

#include "base/text.h"

namespace tidecrown::AssetBundles {
namespace {

std::uint32_t ParsePart(std::string_view digits, std::string_view part) {
    std::uint32_t value = 0;
    // The format check has already let only digits through, so what fails here is a part too large
    // for 32 bits, such as 4294967296.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc()) {
        throw std::invalid_argument(fmt::format("Undefined {} version", part));
    }
    return value;
}

std::uint32_t Increase(std::uint32_t value, std::string_view part) {
    if (value == std::numeric_limits<std::uint32_t>::max()) {
        throw std::logic_error(fmt::format("Current {} version is maximum", part));
    }
    return value + 1;
}

}  // namespace

Version::Version(std::string_view source) : _source(source), _defined(true) {
    if (source.empty()) {
        throw std::invalid_argument("source is empty");
    }
    if (!IsVersion(source)) {
        throw std::invalid_argument("souce has wrong format");
    }
    // A match guarantees exactly three parts, so the indexes below need no check of their own:
    // 1.4.7 gives 1, 4 and 7.
    const std::vector<std::string> parts = base::Split(source, std::string(1, DELIMITER));
    _major = ParsePart(parts[0], "major");
    _minor = ParsePart(parts[1], "minor");
    _patch = ParsePart(parts[2], "patch");
}

Version::Version(std::uint32_t major, std::uint32_t minor, std::uint32_t patch)
    : _major(major), _minor(minor), _patch(patch), _defined(true) {}

bool Version::IsVersion(std::string_view candidate) {
    // Built once, on the first call, because compiling a regex costs far more than matching one.
    static const std::regex versionRegex(VERSION_FORMAT.begin(), VERSION_FORMAT.end());
    return std::regex_match(candidate.begin(), candidate.end(), versionRegex);
}

Version Version::GetNext(UpdateType update) const {
    // The first version after none is 0.0.0, whatever the update type.
    if (!_defined) {
        return {0, 0, 0};
    }
    // The raised part resets those after it: from 1.4.7, Major gives 2.0.0, Minor 1.5.0, and Patch
    // or Shelve 1.4.8.
    switch (update) {
        case UpdateType::Major:
            return {Increase(_major, "major"), 0, 0};
        case UpdateType::Minor:
            return {_major, Increase(_minor, "minor"), 0};
        case UpdateType::Patch:
        case UpdateType::Shelve:
            return {_major, _minor, Increase(_patch, "patch")};
        default:
            throw std::invalid_argument("update is " + base::EnumName(update));
    }
}

std::string Version::ToString() const {
    // Versions made from numbers have no source text and are formatted here; argument 0 is the
    // delimiter, used twice.
    return _defined && _source.empty() ? fmt::format("{1}{0}{2}{0}{3}", DELIMITER, _major, _minor, _patch) : _source;
}

std::strong_ordering Version::operator<=>(const Version& other) const {
    // _defined comes first and false sorts before true, so an undefined version is below even
    // 0.0.0.
    return std::tie(_defined, _major, _minor, _patch) <=>
           std::tie(other._defined, other._major, other._minor, other._patch);
}

}  // namespace tidecrown::AssetBundles
