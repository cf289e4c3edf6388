#pragma once

#include <filesystem>
#include <vector>

namespace test {

/// The resources that a player's installation has.
std::filesystem::path BuiltInResources();

/// Those and the files of every bundle, for a test that wants all pictures and sounds without a server:
///
///     engine::Loop loop({.resources = test::AllResources()});
std::vector<std::filesystem::path> AllResources();

}  // namespace test
