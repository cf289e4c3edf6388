#include <set>

#include <gmock/gmock.h>

#include "base/json.h"
#include "city/camera/village_camera.h"
#include "city/city_controller.h"
#include "city/scene/building_visual.h"
#include "city/scene/slot.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/world/box_collider.h"
#include "layouts/SpeedUpPanel.h"
#include "layouts/UpgradePanel.h"
#include "platform/services/analytics.h"
#include "platform/services/stand_in_file.h"
#include "screens/heroes/items/consumable_component.h"
#include "support/player.h"
#include "ui/screens/base_controller.h"
#include "ui/screens/pax_ui_manager.h"
#include "ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

/// What the services event client received: names with their payloads.
struct Sent {
    std::string name;
    base::json::Value payload;
};

class TrackingJourney : public testing::Test {
protected:
    /// Everything that the event client received, oldest first, from `from` on.
    static std::vector<Sent> Services(size_t from = 0) {
        std::vector<Sent> sent;
        for (const platform::ReceivedAnalytics& entry : platform::ReadStandIn<platform::AnalyticsReceived>().received) {
            if (entry.sink == "services") {
                sent.push_back({entry.name, base::json::Decode<base::json::Value>(entry.json)});
            }
        }
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(std::min(from, sent.size())));
        return sent;
    }

    static std::vector<std::string> Names(const std::vector<Sent>& sent) {
        std::vector<std::string> names;
        for (const Sent& entry : sent) {
            names.push_back(entry.name);
        }
        return names;
    }

    static long Count(const std::vector<Sent>& sent, std::string_view name) {
        return std::ranges::count_if(sent, [&](const Sent& entry) { return entry.name == name; });
    }

    static const Sent& First(const std::vector<Sent>& sent, std::string_view name) {
        const auto found = std::ranges::find_if(sent, [&](const Sent& entry) { return entry.name == name; });
        if (found == sent.end()) {
            throw std::runtime_error("nothing named " + std::string(name) + " was sent");
        }
        return *found;
    }

    /// Every record id that the event client received, in order.
    static std::vector<std::string> RecordIds(const std::vector<Sent>& sent) {
        std::vector<std::string> ids;
        for (const Sent& entry : sent) {
            for (const auto& [key, value] : entry.payload.AsObject()) {
                const bool link =
                    key == "User_id" || key == "Session_id" || key == "Source_id" || key == "acq_marketing_id";
                if (key.ends_with("_id") && !link && value.IsString()) {
                    ids.push_back(value.AsString());
                }
            }
        }
        return ids;
    }

    /// Drags the city until the slot is in view, and taps it.
    void TapSlot(int index) {
        const base::Ref<Slot> slot = CityController::Instance()->GetSlot(index);
        const base::Ref<engine::Node> target =
            slot->buildingVisual ? &slot->buildingVisual->GetNode() : &slot->GetNode();
        const engine::Vec2 screen = engine::Screen::Size();
        const engine::Vec2 middle = screen * engine::Vec2(0.5F, 0.45F);
        const auto onScreen = [&] {
            const engine::Vec3 point = target->Get<engine::BoxCollider>()->WorldBounds().center;
            return engine::Vec2(VillageCamera::Instance()->mainCamera->WorldToScreen(point));
        };
        player.Wait(1s);
        for (int drags = 0; drags < 8 && glm::distance(onScreen(), middle) > screen.x / 4; ++drags) {
            player.Drag(middle, middle + glm::clamp(middle - onScreen(), -screen / 4.0F, screen / 4.0F) / 2.0F);
            player.Wait(1.5s);
        }
        player.TapAt(onScreen());
    }

    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST_F(TrackingJourney, AFirstStartOpensSessionOneAndTellsOfThePlayerOnce) {
    const std::vector<Sent> first = Services();
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0].name, "mobile.start");
    EXPECT_EQ(first[1].name, "session_start");
    EXPECT_EQ(first[1].payload.At("Session_id").AsInt64(), 1);
    EXPECT_EQ(Count(first, "player.info"), 1);
    EXPECT_EQ(First(first, "player.info").payload.At("acq_marketing_id").AsString(), "No advertising ID found)");
    EXPECT_EQ(Count(first, "legal_popup"), 1);

    const size_t before = Services().size();
    player.Relaunch();
    const std::vector<Sent> second = Services(before);
    EXPECT_EQ(Count(second, "session_end"), 1);
    EXPECT_EQ(First(second, "session_end").payload.At("Stop_cause").AsString(), "app_close");
    const auto start = std::ranges::find_if(second, [](const Sent& entry) { return entry.name == "mobile.start"; });
    ASSERT_NE(start, second.end());
    ASSERT_NE(start + 1, second.end());
    EXPECT_EQ(start[1].name, "session_start");
    EXPECT_EQ(start[1].payload.At("Session_id").AsInt64(), 2);
    EXPECT_EQ(Count(second, "player.info"), 0);
    EXPECT_EQ(Count(second, "legal_popup"), 0);
}

TEST_F(TrackingJourney, FiveIdleMinutesEndTheSessionAndTheNextTapOpensAnother) {
    const size_t before = Services().size();
    player.LetTimePass(301s);
    const std::vector<Sent> idle = Services(before);
    ASSERT_EQ(Names(idle), (std::vector<std::string>{"session_end", "mobile.stop"}));
    EXPECT_EQ(idle[0].payload.At("Stop_cause").AsString(), "no_activity");
    EXPECT_EQ(idle[1].payload.At("stopCause").AsString(), "no_activity");

    player.TapAt({20, 20});
    const std::vector<Sent> back = Services(before + 2);
    ASSERT_GE(back.size(), 2u);
    EXPECT_EQ(back[0].name, "mobile.start");
    EXPECT_EQ(back[1].name, "session_start");
    EXPECT_EQ(back[1].payload.At("Session_id").AsInt64(), 2);
}

TEST_F(TrackingJourney, APauseAfterFiveIdleMinutesRepeatsNoRecordId) {
    player.LetTimePass(301s);
    player.PauseAndResume();
    player.WaitUntilPlaying();
    player.Settle();
    const std::vector<Sent> all = Services();
    const std::vector<std::string> ids = RecordIds(all);
    const std::set<std::string> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size()) << testing::PrintToString(ids);
    EXPECT_EQ(Count(all, "session_end"), 1) << "the idle end only";
    EXPECT_EQ(Count(all, "session_start"), 2);
}

TEST_F(TrackingJourney, AnUpgradeSpedUpBeforeAQuitEndsUnderOneIdAtTheReturn) {
    constexpr int WALL = 1;
    sandbox.EditPlayer(R"({
        "resources": {"Resource1": 20000, "Resource2": 20000},
        "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 8}, {"slot": 1, "code": "BLDWALL", "level": 7},
                      {"slot": 24, "code": "BLDMINE", "level": 1}]})");
    player.Relaunch();
    const size_t before = Services().size();
    TapSlot(WALL);
    player.WaitForScreen(PaxUINames::WELCOME_PANEL);
    player.TapText("Upgrade");
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    player.Tap(CNST_UpgradePanel::PATH_BUTTON_UPGRADE);
    player.Tap("Root/TaskContainer/Task/ProgressButtonSpeedUp");
    player.WaitForScreen(PaxUINames::SPEED_UP_PANEL);
    const auto use =
        UI().CurrentController()->Find(CNST_SpeedUpPanel::PATH_CELL_LIST)->GetNode().Find("ITM_SPEEDUP_5M");
    player.TapNode(&use->Get<BaseComponent>()->Find(ConsumableComponent::USE_BUTTON)->GetNode());

    player.Wait(5s);
    player.CloseWindow();
    sandbox.AdvanceClock(60 * 60);
    player.Relaunch();
    const std::vector<Sent> sent = Services(before);
    const auto start = std::ranges::find_if(sent, [](const Sent& entry) {
        return entry.name == "economy" && entry.payload.At("Action_target").AsString() == "Build";
    });
    ASSERT_NE(start, sent.end());
    const std::string buildId = start->payload.At("Source_id").AsString();
    EXPECT_EQ(start->payload.At("Item_name").AsString(), "BLDWALL lvl 8");
    const Sent& speedUp = First(sent, "speedup_used");
    EXPECT_EQ(speedUp.payload.At("Speedup_target_id").AsString(), buildId);
    EXPECT_EQ(speedUp.payload.At("Speedup_target").AsString(), "building_upgrade");
    EXPECT_EQ(speedUp.payload.At("Speedup_time").AsInt64(), 300);
    const Sent& end = First(sent, "build_end");
    EXPECT_EQ(end.payload.At("Build_id").AsString(), buildId);
    EXPECT_EQ(end.payload.At("Speedup_used").AsInt64(), 1);
    EXPECT_EQ(end.payload.At("Total_speedup_time").AsInt64(), 300);
    EXPECT_EQ(end.payload.At("Building_level").AsInt64(), 8);
}

}  // namespace
}  // namespace tidecrown
