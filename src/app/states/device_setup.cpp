/*
 * Fits render quality, resolution and target frame rate to the device's memory, processor and
 * screen, then checks the id kept on the device. Enter does both in that order and moves on to
 * PERMISSION_SETUP by itself only when there is nothing to ask the player. Otherwise the state
 * stays as it is until a button is pressed, and the button's callback either leads to GoOn or
 * quits the game.
 */
#include "app/states/device_setup.h"

#include <algorithm>
#include <climits>

#include "app/flow/game_flow.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "platform/device.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/visuals/render_info.h"

namespace tidecrown {
namespace {

constexpr const char* ID_TITLE = "Your city's id";

// Both minimums must be met: a fast processor does not make up for too little memory.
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

void GoOn() {
    GameFlow::Instance().ChangeState(GameFlowState::PERMISSION_SETUP);
}

// A failed attempt still ends in GoOn, but only after the player has closed the message about it.
void TakeBackTheId() {
    if (platform::Device::TakeBackSetAsideId()) {
        GoOn();
    } else {
        PaxUIManager::ShowMessage(ID_TITLE, "What was set aside cannot be read as an id. A new city will be made.",
                                  "OK", GoOn);
    }
}

}  // namespace

/// The id tells the server which city is the player's: a new one is made only once the player knows.
bool DeviceSetup::AskAboutTheId() {
    using platform::Device;
    switch (Device::CheckKeptId()) {
        case Device::KeptId::Damaged:
            PaxUIManager::ShowChoice(ID_TITLE,
                                     "The id that tells the server which city is yours was damaged on this device. "
                                     "It has been set aside. Take it back to try it, or start a new city.",
                                     "New city", GoOn, "Take back", TakeBackTheId);
            return true;
        case Device::KeptId::Lost:
            PaxUIManager::ShowChoice(
                ID_TITLE,
                "This device has played before, but the id that tells the server which city is "
                "yours is missing. Leave to put the file device-id back, or start a new city.",
                "Leave", [] { GameFlow::Instance().QuitGame(); }, "New city", GoOn);
            return true;
        case Device::KeptId::Kept:
        case Device::KeptId::None:
            return false;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return false;
}

void DeviceSetup::Enter() {
    base::Log::Info("[DeviceSetup] Refresh rate was {}", engine::Screen::RefreshRate());
    ChooseQuality(platform::Device::MemoryMegabytes(), platform::Device::ProcessorMegahertz(),
                  engine::Screen::RefreshRate());
    base::Log::Info("[DeviceSetup] Refresh rate is {}", engine::Screen::RefreshRate());
    base::Log::Info("[DeviceSetup] Current vSyncCount is {}", RenderInfo::Quality().vSyncCount);
    if (!AskAboutTheId()) {
        GoOn();
    }
}

void DeviceSetup::ChooseQuality(int memory, int frequency, int refreshRate) {
    // LOW asks for INT_MIN of both, so the search finds a tier for any input and its result can be
    // dereferenced. With 3000 MB and 1800 MHz, HIGH fails on the frequency and MEDIUM is taken.
    const Tier& tier = *std::ranges::find_if(
        TIERS, [&](const Tier& each) { return memory >= each.minMemory && frequency >= each.minFrequency; });
    base::Log::Info("[DeviceSetup] Setting {} quality", tier.name);
    // This replaces the whole quality, vSyncCount included, so it has to come before the count is
    // set below.
    RenderInfo::Quality() = tier.quality;

    if (tier.maxScreenSide > 0) {
        DownscaleResolution(tier.maxScreenSide);
    } else if (refreshRate == 30 || refreshRate == 60 || refreshRate == 120) {
        // Screen refreshes per frame: 30 Hz gives 1, 60 Hz gives 2 and 120 Hz gives 4.
        RenderInfo::Quality().vSyncCount = refreshRate / TARGET_FRAME_RATE;
    }
    // The loop paces by the frame rate alone, and each of those counts comes to the same rate.
    engine::Loop::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void DeviceSetup::DownscaleResolution(int maxSize) {
    const engine::IVec2 size = engine::Screen::Size();
    const int longerSide = std::max(size.x, size.y);
    if (longerSide > maxSize) {
        // Multiplying before dividing keeps the ratio in whole numbers: 2560x1440 with a limit of
        // 1920 becomes 1920x1080, while 1920 / 2560 on its own would be 0.
        engine::Screen::Resize(size * maxSize / longerSide);
    }
}

}  // namespace tidecrown
