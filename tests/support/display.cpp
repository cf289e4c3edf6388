#include "support/display.h"

#include <cstdlib>
#include <system_error>

#include "platform/process.h"
#include "support/test_support.h"

namespace test {
namespace {

/// Room for a window of the canvas's size and the system's frame around it.
constexpr const char* VIRTUAL_SCREEN = "800x1400x24";
constexpr double XVFB_PATIENCE = 15;

}  // namespace

Display::Display() {
    // What a machine without a graphics card draws with, also where a driver would be at hand.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (const char* shown = std::getenv("DISPLAY"); shown && *shown) {
        return;
    }
    try {
        _server = std::make_unique<platform::Process>(platform::Process::Options{
            .arguments = {"Xvfb", "-displayfd", "1", "-screen", "0", VIRTUAL_SCREEN, "-nolisten", "tcp"},
            .captureOutput = true,
            .logFile = TempDir() / "xvfb.log"});
    } catch (const std::system_error&) {
        _missing = "no display, and no Xvfb to make one (apt-get install xvfb)";
        return;
    }
    const std::optional<std::string> number = _server->ReadLine(XVFB_PATIENCE);
    if (!number || number->empty()) {
        _missing = "Xvfb made no display";
        _server.reset();
        return;
    }
    setenv("DISPLAY", (":" + *number).c_str(), 1);
}

Display::~Display() {
    if (_server) {
        unsetenv("DISPLAY");
        _server->Stop();
    }
}

}  // namespace test
