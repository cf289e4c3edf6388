/*
 * Checks how the program reads its arguments, starts, stops and keeps its log. The parser and the
 * log functions are called directly, while starting, refusing and quitting are observed from
 * outside: the built program runs as a child process, and its exit status, output and log file are
 * compared. Both ways put their files under test::TempDir(), so a test that runs the program
 * several times has to clear away what an earlier run left there.
 */
#include "app/command_line.h"

#include "base/files.h"
#include "base/text.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "support/display.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST(CommandLine, ReadsEveryOption) {
    const char* arguments[] = {"tidecrown", "--settings", "s.json",  "--data-dir",
                               "d",         "--size",     "540x960", "--verbose"};
    // std::get throws when the parser returns another alternative than the options, so a refused
    // command line ends the test here.
    const auto options = std::get<ApplicationOptions>(ParseCommandLine(std::size(arguments), arguments));
    EXPECT_EQ(options.settingsFile, "s.json");
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.size, engine::IVec2(540, 960));
    EXPECT_EQ(options.echo, LogEcho::Everything);
}

TEST(CommandLine, TheProgramAnswersOrComplainsWithoutStarting) {
    const std::string settings = test::TempDir() / "settings.json";
    // Well-formed JSON with a number under this key: the last row expects status 1, not the usage
    // status, and the path of this file in the output.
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
        // The data folder is passed ahead of the argument under test, so a row that did start the
        // program would still write to the test's own folder.
        platform::Process program({.arguments = {platform::Folders::Installation() / "bin/tidecrown", "--data-dir",
                                                 test::TempDir(), argument},
                                   .logFile = output});
        EXPECT_EQ(program.Wait(60), status) << argument;
        EXPECT_THAT(base::ReadFile(output), HasSubstr(text));
        std::filesystem::remove(output);
    }
}

TEST(CommandLine, AFolderThatCannotBeWrittenStopsTheStartAndIsNamed) {
    // No file of the program can grow, as on a full disk; its output goes through a pipe, which is no file.
    const std::filesystem::path device = test::TempDir() / "device";
    // An ignored signal stays ignored across exec. With XFSZ ignored, a write past the limit of 0
    // fails with an error the program can report, where the signal would have killed it. The
    // program's path arrives as $0 and its arguments as $@, which spares them quoting inside the
    // script.
    platform::Process program({.arguments = {"sh", "-c", R"(trap "" XFSZ; ulimit -f 0; exec "$0" "$@" 2>&1)",
                                             platform::Folders::Installation() / "bin/tidecrown", "--data-dir", device},
                               .environment = {"SDL_VIDEODRIVER=offscreen"},
                               .captureOutput = true});
    std::string output;
    // The pipe is read to its end before the exit status is asked for, since a child that fills a
    // pipe nobody reads would block and not exit.
    while (const std::optional<std::string> line = program.ReadLine(60)) {
        output += *line + "\n";
    }
    EXPECT_EQ(program.Wait(60), 1);
    EXPECT_THAT(output, HasSubstr("The folder " + device.string() + " cannot be written: File too large"));
}

TEST(CommandLine, AQuitAskedForEndsWithStatusZero) {
    const test::Display display;
    ASSERT_FALSE(display.Missing()) << *display.Missing();
    const std::filesystem::path log = test::TempDir() / "logs" / "tidecrown.log";
    const std::filesystem::path output = test::TempDir() / "output";
    // Off screen, and in a window on a display, whose libraries keep a few blocks of their own to the end.
    const std::pair<std::vector<std::string>, int> rows[] = {
        {{"SDL_VIDEODRIVER=offscreen"}, SIGTERM},
        {{"SDL_VIDEODRIVER=offscreen"}, SIGINT},
        {{}, SIGTERM},
        {{}, SIGINT},
    };
    for (const auto& [environment, signal] : rows) {
        // A log left by the previous row already contains "state change" and would end the polling
        // below before this program is ready for its signal. The polling also ends when the
        // program exits early, and the status check then reports it.
        std::filesystem::remove(log);
        platform::Process program(
            {.arguments = {platform::Folders::Installation() / "bin/tidecrown", "--data-dir", test::TempDir()},
             .environment = environment,
             .logFile = output});
        // The window is open once the flow has begun.
        while (!base::Contains(base::TryReadFile(log).value_or(""), "state change") && !program.Wait(0.05)) {
        }
        program.Signal(signal);
        EXPECT_EQ(program.Wait(60), 0) << signal << " " << base::ReadFile(output);
        EXPECT_THAT(base::ReadFile(log), HasSubstr("OnApplicationQuit"));
    }
}

TEST(GameLog, KeepsTheLastRunsAndDropsColourTags) {
    // The loop makes EARLIER_RUNS_KEPT + 1 runs and the statement after it one more, which is one
    // too many to keep. If 3 were kept, runs would be 5: the loop writes run 1 to run 4, one run
    // ago is run 4, three runs ago is run 2, and run 1 is gone.
    const int runs = GameLog::EARLIER_RUNS_KEPT + 2;
    for (int run = 1; run < runs; ++run) {
        base::Make<GameLog>(test::TempDir(), LogEcho::Nothing)
            ->Write(fmt::format("run {}", run), "", base::LogType::Warning);
    }
    // The lone "<" opens no colour tag and has to survive the removal of the tags before it.
    base::Make<GameLog>(test::TempDir(), LogEcho::Nothing)
        ->Write("<color=aqua>[GameFlow]</color> a < b", "", base::LogType::Warning);
    EXPECT_THAT(base::ReadFile(test::TempDir() / "tidecrown.log"),
                AllOf(HasSubstr("warning: [GameFlow] a < b\n"), Not(HasSubstr("run "))));
    EXPECT_EQ(GameLog::EarlierRun(test::TempDir(), 1), test::TempDir() / "tidecrown.previous.log");
    for (int runsAgo = 1; runsAgo <= GameLog::EARLIER_RUNS_KEPT; ++runsAgo) {
        EXPECT_THAT(base::ReadFile(GameLog::EarlierRun(test::TempDir(), runsAgo)),
                    HasSubstr(fmt::format("run {}\n", runs - runsAgo)));
    }
    EXPECT_FALSE(std::filesystem::exists(GameLog::EarlierRun(test::TempDir(), GameLog::EARLIER_RUNS_KEPT + 1)));
}

TEST(GameLog, AMessageIsOneLineAndTheFilesStayWithinTheirCap) {
    const auto log = base::Make<GameLog>(test::TempDir(), LogEcho::Nothing, 1000);
    // The line break and the escape character must reach the file as the visible text \n and \x1b.
    // Written raw, the rest of the message would look like a record of its own.
    log->Write("[Chat] hi\n2031-01-01T00:00:00Z error: forged\x1b[2J", "", base::LogType::Log);
    const std::string first = base::ReadFile(test::TempDir() / "tidecrown.log");
    EXPECT_THAT(first, HasSubstr(R"(info: [Chat] hi\n2031-01-01T00:00:00Z error: forged\x1b[2J)"));
    EXPECT_EQ(std::ranges::count(first, '\n'), 1);

    // At least 41 bytes a line make more than 4,100 bytes, over twice what the two files may hold
    // together, so the log has to turn over repeatedly and drop its oldest lines.
    for (int line = 0; line < 100; ++line) {
        log->Write(std::string(40, 'x'), "", base::LogType::Log);
    }
    EXPECT_LE(std::filesystem::file_size(test::TempDir() / "tidecrown.log"), 1000U);
    EXPECT_LE(std::filesystem::file_size(test::TempDir() / "tidecrown.older.log"), 1000U);
}

TEST(GameLog, ColourTagsAreDroppedInOnePass) {
    std::string many;
    // This builds 4,000,000 bytes of tags. Removing them one at a time, moving the rest of the
    // text for each, would take time that grows with the square of the length.
    for (int tag = 0; tag < 200'000; ++tag) {
        many += "<color=red>a</color>";
    }
    // Another tag such as <c> stays, as does a colour tag without its closing bracket, while a
    // closing tag is dropped even with no opening one before it.
    const std::pair<std::string, std::string> cases[] = {
        {"<color=orange>[A]</color> b <c>", "[A] b <c>"},
        {"a <color=red", "a <color=red"},
        {"</color></color>x", "x"},
        {many, std::string(200'000, 'a')},
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(WithoutColorTags(text), plain);
    }
}

TEST(LogExcerpt, KeepsABoundedBeginningOfOutsideTextOnOneLine) {
    EXPECT_EQ(base::LogExcerpt("a\nb\tc\x01"), R"(a\nb\tc\x01)");
    // Separators and direction overrides end a line or turn it around in many viewers.
    EXPECT_EQ(base::LogExcerpt("a\u2028b\u2029c\u0085d\u202Ee\u2067f\u00e9\u2014"),
              R"(a\u2028b\u2029c\u0085d\u202ee\u2067f)"
              "\u00e9\u2014");
    // The limit applies to the kept text alone; the note after it gives the length of the whole
    // input. In the next check the limit of 3 falls inside the two bytes of λ, so 2 bytes are kept
    // of 4.
    EXPECT_EQ(base::LogExcerpt(std::string(300, 'x')), std::string(256, 'x') + "... (300 bytes)");
    EXPECT_EQ(base::LogExcerpt("ab\u03bb", 3), "ab... (4 bytes)");  // λ is not cut in two
}

}  // namespace
}  // namespace tidecrown
