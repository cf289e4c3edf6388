#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Process;
}

namespace test {

/// Where a real window opens: the display in DISPLAY, or else a virtual one of this case's own, which goes with it.
/// Either way it is drawn by the software rasteriser, as a player without a graphics card has it.
class Display {
public:
    Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    /// Why there is none, when there is none.
    [[nodiscard]] const std::optional<std::string>& Missing() const { return _missing; }

private:
    std::unique_ptr<platform::Process> _server;
    std::optional<std::string> _missing;
};

}  // namespace test
