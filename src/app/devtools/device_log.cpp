/*
 * Keeps errors and exceptions as framed text, dropping repeats, and sets up text styles sized from
 * the screen height at start.
 */
#include "app/devtools/device_log.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/loop/screen.h"
#include "engine/scene/node.h"

namespace tidecrown {

namespace {

// The enumerator's value is the index, so the names must follow the order of `base::LogType`; `at`
// throws past the fifth.
std::string_view NameOf(base::LogType type) {
    static constexpr std::array<std::string_view, 5> NAMES = {"Error", "Assert", "Warning", "Log", "Exception"};
    return NAMES.at(static_cast<size_t>(type));
}

}  // namespace

void DeviceLog::WhenStarted() {
    GetNode().SurviveSceneLoads();
    constexpr int SHARE_OF_HEIGHT = 50;
    style = {engine::Alignment::UpperLeft, engine::Screen::Height() / SHARE_OF_HEIGHT, engine::Color{0, 1, 0, 1}};
    _styleGood = style;
    _styleWorse = style;
    _styleWorse.color = engine::Color{1, 0.92F, 0.016F, 1};
    _styleWorst = style;
    _styleWorst.color = engine::Color{1, 0, 0, 1};
}

void DeviceLog::Log(std::string_view condition, std::string_view stackTrace, base::LogType type) {
    if (type != base::LogType::Error && type != base::LogType::Exception) {
        return;
    }
    std::string entry = fmt::format("\n{}\t{}\n{}", NameOf(type), condition, stackTrace);
    // The stack trace is compared too, so one message raised from two places makes two entries.
    if (std::ranges::find(_entries, entry) != _entries.end()) {
        return;
    }
    // Framed before `entry` is moved away below; both lists grow together.
    _crashes.push_back(
        fmt::format("-----------------------ERROR-----------------------{}\n"
                    "---------------------------------------------------",
                    entry));
    _entries.push_back(std::move(entry));
}

}  // namespace tidecrown
