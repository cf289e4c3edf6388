/*
 * Turns the program's arguments into ApplicationOptions with CLI11, or into an exit status when
 * there is nothing to start. Option values land straight in the local options object while parse
 * runs; the window size and the log echo go through callbacks.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "base/numbers.h"
#include "base/text.h"

namespace tidecrown {
namespace {

constexpr int MIN_SIDE = 120;
constexpr int MAX_SIDE = 8192;

// Every kind of bad text ends in the same complaint. "540x960" gives 540 and 960; "540" has one
// part and "ax960" has no number on the left, so a side becomes 0, falls below MIN_SIDE and
// throws.
engine::IVec2 ParseSize(const std::string& text) {
    const std::vector<std::string> sides = base::Split(text, "x");
    const auto side = [&](size_t index) {
        const int pixels = sides.size() == 2 ? base::ParseInt(sides[index]).value_or(0) : 0;
        if (pixels < MIN_SIDE || pixels > MAX_SIDE) {
            throw CLI::ValidationError(
                "--size", fmt::format("expected WxH with each side from {} to {}, like 540x960, but got \"{}\"",
                                      MIN_SIDE, MAX_SIDE, text));
        }
        return pixels;
    };
    return {side(0), side(1)};
}

}  // namespace

std::variant<ApplicationOptions, int> ParseCommandLine(int argc, const char* const* argv) {
    ApplicationOptions options;
    CLI::App parser("Tidecrown: build a port city, raise fleets and rule the sea.", "tidecrown");
    parser.set_version_flag("--version", "Tidecrown " TIDECROWN_VERSION, "Print the version and exit");
    parser.add_option("--settings", options.settingsFile, "Read the servers' addresses and keys from this JSON file")
        ->type_name("FILE");
    parser
        .add_option("--data-dir", options.dataDir, "Keep preferences, caches and the log here, not in the XDG folders")
        ->type_name("DIR");
    parser
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { options.size = ParseSize(text); },
            "Open the window at this size, not fitted to the desktop")
        ->type_name("WxH");
    parser.add_flag_callback(
        "--verbose", [&] { options.echo = LogEcho::Everything; }, "Print the whole log, not only warnings and errors");
    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports help and version as parse errors too, and exit() prints them and gives 0.
        // Its various non-zero codes are folded into the one usage status.
        return parser.exit(error) == 0 ? 0 : USAGE_EXIT_STATUS;
    }
    return options;
}

}  // namespace tidecrown
