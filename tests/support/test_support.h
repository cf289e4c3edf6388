#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "base/log.h"

/// Every test starts on a simulated clock, with a seeded generator and an empty data folder, and
/// fails when an error or an exception is logged that it did not expect.
/// TIDECROWN_TEST_LOG=1 shows the whole log.
namespace test {

/// What the device's clock reads when a test starts.
inline constexpr double START_TIME = 1'800'000'000;

/// This test's own folder, removed after it.
const std::filesystem::path& TempDir();
std::filesystem::path SourceDir();

/// An error or exception that holds this text may be logged, and must be by the end of the test.
void ExpectLoggedError(std::string part);
/// The same, but it need not be.
void AllowLoggedError(std::string part);

/// What has been logged so far in this test, on any thread.
std::vector<std::string> Logged();
std::vector<std::string> Logged(base::LogType type);
/// Lets go of what has been logged so far but the errors and exceptions that the end of the test checks, for a long
/// run that measures its own memory.
void ForgetLoggedInfo();

/// Runs frames without an engine.
void RunFrames(int count, double delta = 1.0 / 30);

/// Sets up and checks the above around every test.
testing::TestEventListener* NewEnvironmentListener();

}  // namespace test
