/*
 * Checks which render quality, screen size and frame rate are chosen for a device's memory,
 * processor frequency and refresh rate.
 */
#include "app/states/device_setup.h"

#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "support/test_support.h"
#include "view/visuals/render_info.h"

namespace tidecrown {
namespace {

TEST(DeviceSetup, ChoosesQualityByMemoryAndSpeed) {
    // The rows sit on the limits: 1199 MB gets the lowest quality even at 3000 MHz, and 1200 MB
    // with 1500 MHz the middle one. In the last pair the refresh rate alone turns the final
    // quality number from 4 to 0.
    const struct {
        int memory, frequency, refreshRate;
        RenderQuality quality;
        engine::IVec2 screen;
    } rows[] = {
        {1199, 3000, 60, {0, 100, 0}, {600, 1334}},   {4000, 1499, 60, {0, 100, 0}, {600, 1334}},
        {1200, 1500, 60, {3, 400, 0}, {864, 1920}},   {1999, 3000, 60, {3, 400, 0}, {864, 1920}},
        {2000, 2000, 120, {5, 600, 4}, {1080, 2400}}, {2000, 2000, 90, {5, 600, 0}, {1080, 2400}},
    };
    for (const auto& row : rows) {
        // A new loop for each row starts again from 1080x2400, not from the size the previous row
        // chose.
        engine::Loop loop({.size = engine::IVec2(1080, 2400)});
        DeviceSetup::ChooseQuality(row.memory, row.frequency, row.refreshRate);
        EXPECT_EQ(RenderInfo::Quality(), row.quality) << row.memory << " MB, " << row.frequency << " MHz";
        EXPECT_EQ(engine::Screen::Size(), row.screen);
        EXPECT_EQ(engine::Loop::TargetFrameRate(), 30);
    }
}

}  // namespace
}  // namespace tidecrown
