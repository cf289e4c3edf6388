#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "engine/math.h"
#include "engine/scene/single_behaviour.h"
#include "engine/text/text_style.h"

namespace tidecrown {

/// Keeps the errors and exceptions of the running game on the device, each once, oldest first.
class DeviceLog final : public engine::Singleton<DeviceLog> {
public:
    static constexpr float mbConversion = 1048576;  // bytes of a mebibyte

    /// Takes one log message; only errors and exceptions are kept.
    void Log(std::string_view condition, std::string_view stackTrace, base::LogType type);
    void Print(std::string_view /*text*/) {}

    [[nodiscard]] const std::vector<std::string>& Crashes() const { return _crashes; }

    /// How an entry would be shown: by how bad it is, from green to red.
    struct TextStyle {
        engine::Alignment alignment = engine::Alignment::UpperLeft;
        int fontSize = 14;
        engine::Color color = engine::Color::WHITE;
    };
    TextStyle style;

private:
    void WhenStarted() override;

    std::vector<std::string> _crashes;
    TextStyle _styleGood;
    TextStyle _styleWorse;
    TextStyle _styleWorst;
    std::vector<std::string> _entries;  // as they came, before framing, to find a repeat by
};

}  // namespace tidecrown
