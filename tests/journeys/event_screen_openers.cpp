/*
 * Fills a table that maps a controller's name to a function that opens its pop-up on sample data.
 * The openers ignore the player and sandbox they are handed, so the pop-ups need no event running
 * on a server. Two of them build their event with `SampleEvent`, whose argument decides whether it
 * has started.
 */
#include "journeys/screen_openers.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/game_event_instance_data.h"
#include "model/registry/sprites.h"
#include "support/player.h"
#include "view/screens/hud/events/event_popups.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace test {

using namespace tidecrown;

namespace {

/// A solo event that started an hour ago, with the first tier reached and its prize waiting.
base::Ref<GameEventRunningInstanceData> SampleEvent(double startsIn) {
    // Server time, not the device's clock, anchors the dates below.
    const auto now = static_cast<std::int64_t>(TimersManager::ServerTimeApproximate());
    auto event = base::Make<GameEventRunningInstanceData>();
    event->Id = "sample_event";
    event->Name = "Master Builders";
    event->Category = GameEventCategory::Solo;
    event->AnnouncementTime = now - 7200;
    // `startsIn` is in seconds and may be negative: -3600 gives an event begun an hour ago, 3540
    // one that begins in 59 minutes.
    event->StartTime = now + static_cast<std::int64_t>(startsIn);
    event->EndTime = event->StartTime + 86400;
    // 120 lies between the first two thresholds, 100 and 250, so exactly one tier is reached.
    event->PointsReceived = 120;
    event->RequiredMilestonePoints1 = 100;
    event->RequiredMilestonePoints2 = 250;
    event->RequiredMilestonePoints3 = 1000;
    event->Milestone1Reward["ITM_SPEEDUP_5M"] = {Sprites::Common_timer, "5 Minutes Speed-up", "2"};
    event->Milestone1Reward["Resource3"] = {Sprites::GetResourceSpriteConfig("Resource3"), "Wine", "5,000"};
    return event;
}

}  // namespace

void AddEventScreens(ScreenOpeners& openers) {
    openers["EventChestPopupController"] = [](Player&, Sandbox&) {
        EventChestPopupController::ShowForMilestoneReward(SampleEvent(-3600), 1);
    };
    openers["EventInfoPopupController"] = [](Player&, Sandbox&) {
        EventInfoPopupController::Show("EVENT_NAME_solo_builders", GameEventCategory::Solo,
                                       "EVENT_DESCRIPTION_solo_builders");
    };
    openers["GameEventMessageController"] = [](Player&, Sandbox&) {
        // The text is fixed, so its 59:00 has to agree with the 3540 seconds given to the event.
        UI().ShowPopUp(PaxUINames::MESSAGE_POP_UP, ControllerType("GameEventMessageController"),
                       ControllerParameters::Empty()
                           ->AddParameter(MessagePopUpController::PARAM_MESSAGE_TITLE, "Event not started yet.")
                           ->AddParameter(MessagePopUpController::PARAM_MESSAGE_TEXT, "Starts in 59:00")
                           ->AddParameter(GameEventMessageController::PARAM_GAME_EVENT, SampleEvent(3540)),
                       true);
    };
}

}  // namespace test
