/*
 * Picks a quality tier from the device's memory and processor speed, applies it, then moves the
 * game flow to permission setup. The tier either caps the screen's longer side or leaves the
 * resolution alone, and in the latter case a vSyncCount may follow from the refresh rate.
 */
#include "core/states/device_setup.h"

#include <algorithm>
#include <climits>

#include "core/flow/game_flow.h"
#include "core/visuals/render_info.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "platform/device.h"

namespace tidecrown {
namespace {

struct Tier {
    const char* name;
    int minMemory;     // megabytes
    int minFrequency;  // megahertz
    RenderQuality quality;
    int maxScreenSide;  // pixels; 0 keeps the resolution
};

/// A device gets the first that it reaches.
constexpr Tier TIERS[] = {
    {"HIGH", 2000, 2000, {.level = 5, .shaderDetailLimit = 600}, 0},
    {"MEDIUM", 1200, 1500, {.level = 3, .shaderDetailLimit = 400}, 1920},
    {"LOW", INT_MIN, INT_MIN, {.level = 0, .shaderDetailLimit = 100}, 1334},
};

}  // namespace

void DeviceSetup::Enter() {
    base::Log::Info("[DeviceSetup] Refresh rate was {}", engine::Screen::RefreshRate());
    ChooseQuality(platform::Device::MemoryMegabytes(), platform::Device::ProcessorMegahertz(),
                  engine::Screen::RefreshRate());
    base::Log::Info("[DeviceSetup] Refresh rate is {}", engine::Screen::RefreshRate());
    base::Log::Info("[DeviceSetup] Current vSyncCount is {}", RenderInfo::Quality().vSyncCount);
    GameFlow::Instance().ChangeState(GameFlowState::PERMISSION_SETUP);
}

void DeviceSetup::ChooseQuality(int memory, int frequency, int refreshRate) {
    // The INT_MIN limits of the last tier guarantee a match, so the result can be dereferenced
    // unchecked. Both limits must hold: 3000 MB at 1800 MHz misses HIGH by its frequency and gets
    // MEDIUM.
    const Tier& tier = *std::ranges::find_if(
        TIERS, [&](const Tier& each) { return memory >= each.minMemory && frequency >= each.minFrequency; });
    base::Log::Info("[DeviceSetup] Setting {} quality", tier.name);
    // Replaces the whole record, so it has to come before vSyncCount is set below.
    RenderInfo::Quality() = tier.quality;

    if (tier.maxScreenSide > 0) {
        DownscaleResolution(tier.maxScreenSide);
    } else if (refreshRate == 30 || refreshRate == 60 || refreshRate == 120) {
        RenderInfo::Quality().vSyncCount = refreshRate / TARGET_FRAME_RATE;
    }
    // The loop paces by the frame rate alone, and each of those counts comes to the same rate.
    engine::Loop::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void DeviceSetup::DownscaleResolution(int maxSize) {
    const engine::IVec2 size = engine::Screen::Size();
    const int longerSide = std::max(size.x, size.y);
    if (longerSide > maxSize) {
        // Multiplies before dividing, since whole numbers would lose the ratio: 2400x1080 with a
        // limit of 1920 becomes 1920x864.
        engine::Screen::Resize(size * maxSize / longerSide);
    }
}

}  // namespace tidecrown
