/*
 * Gives each test a clean, repeatable environment and judges its log. The listener prepares
 * folder, clock, random seed and log observer before the fixture is constructed, and takes them
 * down after the fixture is destroyed. In between, the observer collects log lines that the
 * `Logged` functions copy out, while tests register the errors they expect or allow. At the end
 * both lists are compared and emptied for the next test.
 */
#include "support/test_support.h"

#include <cstdlib>
#include <mutex>

#include "base/clock.h"
#include "base/encoding.h"
#include "base/frame_queue.h"
#include "base/random.h"
#include "base/text.h"
#include "platform/device.h"
#include "platform/folders.h"
#include "support/run_state.h"

namespace test {
namespace {

struct Line {
    base::LogType type;
    std::string text;
};

struct KnownError {
    std::string part;
    // True from `ExpectLoggedError`, false from `AllowLoggedError`.
    bool required;
};

// Guards `lines` alone, since any thread may log. `knownErrors` and `tempDir` have no lock and
// belong to the thread that runs the test.
std::mutex linesMutex;
std::vector<Line> lines;
std::vector<KnownError> knownErrors;
std::filesystem::path tempDir;

// Checks both ways: each error needs a matching known part, and each required part needs a
// matching error. Matches are by substring and use nothing up, so one expectation covers the same
// error logged five times.
void CheckLoggedErrors() {
    std::vector<std::string> errors = Logged(base::LogType::Error);
    std::ranges::move(Logged(base::LogType::Exception), std::back_inserter(errors));

    for (const std::string& error : errors) {
        if (std::ranges::none_of(knownErrors, [&](auto& known) { return base::Contains(error, known.part); })) {
            ADD_FAILURE() << "Unexpected error in the log: " << error;
        }
    }
    for (const KnownError& known : knownErrors) {
        if (known.required &&
            std::ranges::none_of(errors, [&](auto& text) { return base::Contains(text, known.part); })) {
            ADD_FAILURE() << "No error in the log holds: " << known.part;
        }
    }
}

class Environment final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        tempDir = std::filesystem::temp_directory_path() / ("tidecrown-test-" + base::SecureRandomHex(6));
        std::filesystem::create_directories(tempDir);
        platform::Folders::UseDataDir(tempDir / "data");
        platform::SetUrlOpener([](std::string_view) { return true; });
        base::Clock::Reset();
        base::Clock::Simulate(START_TIME);
        base::Random::Seed(1);

        base::Log::SetDeviceLog([](base::LogType, const std::string&) {});
        // Looked up once per test. Being set is enough to turn the echo on, whatever the value.
        base::Log::SetObserver([echo = std::getenv("TIDECROWN_TEST_LOG")](base::LogType type, const std::string& text) {
            const std::scoped_lock lock(linesMutex);
            lines.push_back({type, text});
            if (echo) {
                fmt::print(stderr, "{}\n", text);
            }
        });
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // Comes while the observer is still in place, so errors logged during this teardown count
        // against the test too.
        DropRunState();
        // Must precede the check and the clearing, which touches `lines` without the lock.
        base::Log::SetObserver(nullptr);

        CheckLoggedErrors();
        lines.clear();
        knownErrors.clear();
        std::error_code ignored;
        // With the error code, a folder that cannot be removed does not throw out of the listener.
        std::filesystem::remove_all(tempDir, ignored);
    }
};

}  // namespace

const std::filesystem::path& TempDir() {
    return tempDir;
}

std::filesystem::path SourceDir() {
    return TIDECROWN_SOURCE_DIR;
}

void ExpectLoggedError(std::string part) {
    knownErrors.push_back({std::move(part), true});
}

void AllowLoggedError(std::string part) {
    knownErrors.push_back({std::move(part), false});
}

std::vector<std::string> Logged() {
    // The mutex is not recursive, so code that already holds it must not call this.
    const std::scoped_lock lock(linesMutex);
    std::vector<std::string> texts;
    std::ranges::transform(lines, std::back_inserter(texts), &Line::text);
    return texts;
}

std::vector<std::string> Logged(base::LogType type) {
    const std::scoped_lock lock(linesMutex);
    std::vector<std::string> texts;
    for (const Line& line : lines) {
        if (line.type == type) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

void ForgetLoggedInfo() {
    const std::scoped_lock lock(linesMutex);
    std::erase_if(lines, [](const Line& line) {
        return line.type != base::LogType::Error && line.type != base::LogType::Exception;
    });
}

void RunFrames(int count, double delta) {
    for (int frame = 0; frame < count; ++frame) {
        base::RunBareFrame(delta);
    }
}

testing::TestEventListener* NewEnvironmentListener() {
    // GoogleTest takes ownership once the listener is appended, and deletes it.
    return new Environment;
}

}  // namespace test
