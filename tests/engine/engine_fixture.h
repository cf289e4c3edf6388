/*
 * Helpers shared by engine tests: they mount files given as strings, turn a failed load into its
 * message, make single-coloured PNG data and compare vectors with a tolerance.
 */
#pragma once

#include <map>

#include "base/files.h"
#include "engine/loop/loop.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "support/test_support.h"

namespace test {

/// Writes files, by path, and makes them the built-in resources.
inline void MountFiles(const std::map<std::string, std::string>& files) {
    for (const auto& [path, content] : files) {
        base::WriteFile(TempDir() / "resources" / path, content);
    }
    engine::Resources::Mount({TempDir() / "resources"});
}

/// The message of the `AssetError` that a load throws.
template <class Load>
std::string AssetFault(Load load) {
    try {
        static_cast<void>(load());
    } catch (const engine::AssetError& error) {
        return error.what();
    }
    // Returned when the load succeeds, so a test expecting a message fails on a readable text.
    // Exceptions of other types pass through.
    return "no fault";
}

inline std::string PlainPng(engine::IVec2 size, engine::Color32 color = {}) {
    return engine::Bitmap{size, std::vector(static_cast<size_t>(size.x * size.y), color)}.ToPng();
}

MATCHER_P(IsNear, expected, fmt::format("is near {}, {}, {}", expected.x, expected.y, expected.z)) {
    *result_listener << fmt::format("which is {}, {}, {}", arg.x, arg.y, arg.z);
    // The limit is on the distance, not on each component: two components off by 0.0015 each are
    // 0.0021 apart and do not match.
    return glm::distance(arg, expected) < 2e-3F;
}

}  // namespace test
