#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

/// What comes from outside, each through the code that reads it in the game. A target returns quietly
/// wherever the game would catch the failure and log it; anything else that it does is a fault.
namespace test::fuzz {

using Target = void (*)(std::string_view input);

struct NamedTarget {
    std::string_view name;
    Target run;
};

/// Every target, under the name of its executable and of its folder of kept cases.
const std::vector<NamedTarget>& Targets();
/// Null for an unknown name.
Target FindTarget(std::string_view name);

/// What a process needs before its first input: a data folder of its own, a log written as the game writes it
/// into a folder beside that one. A test has all of that already.
void PrepareProcess(const std::filesystem::path& dataDir);

}  // namespace test::fuzz
