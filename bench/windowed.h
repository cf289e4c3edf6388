#pragma once

#include <functional>
#include <vector>

#include "app/application_options.h"
#include "support/display.h"

namespace engine {
class Loop;
}
namespace test {
class Sandbox;
}

/// The game in a real window, drawn by the software rasteriser on the real clock, as a player without a graphics card
/// has it.
namespace bench {

/// A launch as a player makes it: a window of the canvas's size, the sandbox's settings, and a device that has
/// accepted the terms. Call it with the real clock running.
[[nodiscard]] tidecrown::ApplicationOptions WindowedLaunch(test::Sandbox& sandbox);

/// In the city or on the sea map, with the UI taking taps.
[[nodiscard]] bool IsPlaying();

/// Called at the end of a frame; true when it is done, and the next one follows in the next frame.
using Step = std::function<bool()>;

/// Plays frames through `Loop::Run`, paced as the game paces them, until the last step is done, and then quits. The
/// sandbox follows the real clock. False when the game quit before the last step was done, as it does when the steps
/// take longer than `timeout` real seconds.
bool PlayThrough(engine::Loop& loop, test::Sandbox* sandbox, std::vector<Step> steps, double timeout);
/// Done when so many real seconds have passed since its first frame.
[[nodiscard]] Step Pause(double seconds);
/// What a stretch of frames cost the whole process.
struct Load {
    double percent = 0;  // of one core
    double framesPerSecond = 0;
};
/// A pause whose cost goes to `load`.
[[nodiscard]] Step MeasureLoad(double seconds, Load& load);
[[nodiscard]] Step Until(std::function<bool()> condition);

}  // namespace bench
