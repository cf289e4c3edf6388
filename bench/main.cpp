#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/manager_recipe.h"
#include "measure.h"
#include "model/game/game_manager.h"
#include "platform/process.h"
#include "support/test_support.h"

namespace {

/// A child's status above this is this plus the signal that ended it.
constexpr int SIGNALLED = 128;

/// Prints what went wrong in a case, and nothing else: the rows print themselves.
class FailurePrinter final : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed()) {
            fmt::print(stderr, "{}:{}: {}\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                       result.summary());
        }
    }
};

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < all.total_test_suite_count(); ++suite) {
        const testing::TestSuite& cases = *all.GetTestSuite(suite);
        for (int index = 0; index < cases.total_test_count(); ++index) {
            names.push_back(fmt::format("{}.{}", cases.name(), cases.GetTestInfo(index)->name()));
        }
    }
    return names;
}

/// Each case in a process of its own, so that no case measures what an earlier one left behind.
int RunEachCase() {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    int status = 0;
    for (const std::string& name : CaseNames()) {
        platform::Process child({.arguments = {self, "--gtest_filter=" + name}});
        const int exit = child.Wait(24 * 3600).value_or(1);
        if (exit > SIGNALLED) {
            // Its lines that were still to come are missing, so the case says what became of it.
            fmt::print("{} died of signal {} ({}) MISS\n", name, exit - SIGNALLED, strsignal(exit - SIGNALLED));
            std::fflush(stdout);
        }
        if (exit != 0) {
            status = 1;
        }
    }
    return status;
}

bool IsOneCase(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        if (std::string_view(argv[index]).starts_with("--gtest_")) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool oneCase = IsOneCase(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    tidecrown::GameManager::UseRecipe(tidecrown::GameManagerRecipe());
    if (!oneCase) {
        return RunEachCase();
    }
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailurePrinter);
    listeners.Append(test::NewEnvironmentListener());
    const int status = RUN_ALL_TESTS();
    return status != 0 || bench::AnyMissed() ? 1 : 0;
}
