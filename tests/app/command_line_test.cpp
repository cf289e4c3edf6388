#include "app/command_line.h"

#include "base/files.h"
#include "base/text.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST(CommandLine, ReadsEveryOption) {
    const char* arguments[] = {"tidecrown", "--settings", "s.json",  "--data-dir",
                               "d",         "--size",     "540x960", "--verbose"};
    const auto options = std::get<ApplicationOptions>(ParseCommandLine(std::size(arguments), arguments));
    EXPECT_EQ(options.settingsFile, "s.json");
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.size, engine::IVec2(540, 960));
    EXPECT_EQ(options.echo, LogEcho::Everything);
}

TEST(CommandLine, TheProgramAnswersOrComplainsWithoutStarting) {
    const std::string settings = test::TempDir() / "settings.json";
    base::WriteFile(settings, R"({"trusted_certificate": 5})");
    const std::tuple<std::string, int, std::string> rows[] = {
        {"--help", 0, "--data-dir DIR"},
        {"--version", 0, "Tidecrown " TIDECROWN_VERSION},
        {"--size=540", USAGE_EXIT_STATUS, "expected WxH"},
        {"--size=0x-4", USAGE_EXIT_STATUS, "expected WxH"},
        {"--fullscreen", USAGE_EXIT_STATUS, "--fullscreen"},
        {"--settings=" + settings, 1, settings},
    };
    for (const auto& [argument, status, text] : rows) {
        const std::filesystem::path output = test::TempDir() / "output";
        platform::Process program({.arguments = {platform::Folders::Installation() / "bin/tidecrown", "--data-dir",
                                                 test::TempDir(), argument},
                                   .logFile = output});
        EXPECT_EQ(program.Wait(60), status) << argument;
        EXPECT_THAT(base::ReadFile(output), HasSubstr(text));
        std::filesystem::remove(output);
    }
}

TEST(CommandLine, AQuitAskedForEndsWithStatusZero) {
    const std::filesystem::path log = test::TempDir() / "logs" / "tidecrown.log";
    platform::Process program(
        {.arguments = {platform::Folders::Installation() / "bin/tidecrown", "--data-dir", test::TempDir()},
         .environment = {"SDL_VIDEODRIVER=offscreen"},
         .logFile = test::TempDir() / "output"});
    // The window is open once the flow has begun.
    while (!base::Contains(base::TryReadFile(log).value_or(""), "state change") && !program.Wait(0.05)) {
    }
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(60), 0) << base::ReadFile(test::TempDir() / "output");
}

TEST(GameLog, KeepsTheLastRunAndDropsColourTags) {
    for (const char* message : {"first run", "<color=aqua>[GameFlow]</color> a < b"}) {
        base::Make<GameLog>(test::TempDir(), LogEcho::Nothing)->Write(message, "", base::LogType::Warning);
    }
    EXPECT_THAT(base::ReadFile(test::TempDir() / "tidecrown.log"),
                AllOf(HasSubstr("warning: [GameFlow] a < b\n"), Not(HasSubstr("first run"))));
    EXPECT_THAT(base::ReadFile(test::TempDir() / "tidecrown.previous.log"), HasSubstr("first run"));
}

}  // namespace
}  // namespace tidecrown
