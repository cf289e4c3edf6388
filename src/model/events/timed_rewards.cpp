/*
 * Runs the eternal flame and the whirlpool's chests, two state machines driven by the server time
 * elapsed since the last claim. Init takes that moment from the server and the durations from the
 * design data, which must be loaded by then; Update compares them with the clock and changes
 * state. A claim sends one request at a time, held by requestPending, and its answer moves the
 * moment forward. The reward is then shown in a banner and handed to the caller's callback, and an
 * event tells other managers, such as the one that asks for a rating.
 */
#include <cmath>

#include "base/clock.h"
#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/notifications_data.h"
#include "model/designdata/tables/settings_data.h"
#include "model/designdata/types/base_item.h"
#include "model/economy/modifiers/modifiers_manager.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/player_records.h"
#include "model/network/messages/quest_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/notifications/notification_data.h"
#include "model/social/notifications/notification_manager.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {

// Given content is shown as it stands, without translation, and the parameters then fill only the
// title. Without it, the text comes from the design data under the same code.
void ShowTimedRewardBanner(const char* code, const TextParameters& parameters,
                           const std::optional<std::string>& content) {
    const NotificationDesignData& texts = *Design().notifDesignData;
    Game().notifications->AddNotification(
        base::Make<NotificationData>(texts.GetNotifIcon(code), LM::_(texts.GetNotifTitle(code), parameters),
                                     content ? *content : LM::_(texts.GetNotifContent(code), parameters)));
}

std::vector<std::string> DescribeRewards(const Loots& loots) {
    std::vector<std::string> lines;
    // The callback writes to a local vector by reference, so it must run before ParseLoots
    // returns. Amounts are rounded to whole numbers: 2.5 is formatted as 3.
    Game().rewards->ParseLoots(loots, [&lines](const base::Ref<BaseItem>& item, double amount) {
        lines.push_back(LM::_(item->LocalizationKey()) + " X " + Formatter::FormatNumber(std::llround(amount)));
    });
    return lines;
}

void TimedRewardManager::Init(const TimedRewardsData& data) {
    eternalFlame->Init(data.eternal_flame);
    timedGift->Init(data.timed_gift);
}

void TimedRewardManager::Update() {
    eternalFlame->Update();
    timedGift->Update();
}

// The eternal flame

void EternalFlame::Init(const EternalFlameData& data) {
    const CityVariables& settings = Design().settingsData->CityVariables();
    WeekFameDuration = static_cast<int>(settings.streak_weakflameduration);
    StrongFameDuration = static_cast<int>(settings.streak_strongflameduration);
    streak = data.streak;
    lastActivation = data.eternal_flame_last_update;
    // Comes last, because it needs both durations and the last activation, and may set the streak
    // just loaded back to 0.
    UpdateFlame();
}

void EternalFlame::Update() {
    UpdateFlame();
}

// The strong phase comes first, then the weak one. With durations of 100 and 50 seconds, the flame
// is High at 99, Low from 100 and Out from 150.
void EternalFlame::UpdateFlame() {
    const double elapsed = TimersManager::ServerTime() - lastActivation;
    const double lowUntil = StrongFameDuration + WeekFameDuration;
    if (elapsed < StrongFameDuration) {
        Setstate(FlameState::High);
        // Lets the warning show again in the next weak phase.
        flameAboutToBeOut = false;
    } else if (elapsed < lowUntil) {
        Setstate(FlameState::Low);
        // Update comes through here again and again, so the flag keeps the warning to one for each
        // weak phase.
        if (!flameAboutToBeOut && elapsed > lowUntil - ABOUT_TO_GO_OUT) {
            ShowTimedRewardBanner("ETERNALFLAMESOONDEAD");
            flameAboutToBeOut = true;
        }
    } else {
        Setstate(FlameState::Out);
    }
    onNextFlameTime.Raise();
}

void EternalFlame::Setstate(FlameState newState) {
    // Repeated updates in the same state stop here, so banners and events mark real changes only.
    if (newState == state) {
        return;
    }
    // Cleared before the event below, so listeners hear of the dead flame with a streak of 0.
    if (newState == FlameState::Out) {
        streak = 0;
    }
    // Looks at the state being left, so it must precede the assignment. A flame that goes straight
    // from High to Out shows this banner too.
    if (state == FlameState::High) {
        ShowTimedRewardBanner("ETERNALFLAMEWEAK");
    }
    state = newState;
    flameStateChange.Raise(state, streak);
}

double EternalFlame::GetNextActivation() const {
    // The state follows the server's clock, and so does the countdown to it.
    return lastActivation + StrongFameDuration - TimersManager::ServerTimeApproximate();
}

void EternalFlame::ActivateFlame(const base::Action<>& onFlameIsHigh, const base::Action<const Loots&>& onRewarded) {
    // A strong flame needs no fuel: the caller is told so and no request is sent.
    if (state == FlameState::High) {
        if (onFlameIsHigh) {
            onFlameIsHigh();
        }
        return;
    }
    if (requestPending) {
        return;
    }
    // Set before sending, so a second press is dropped while the first is under way. Success and
    // failure both clear it, or the flame could not be lit again.
    requestPending = true;
    Requests().RefuelFlame(
        Guarded([this, onRewarded](const TimedRewardsEndpointData& answer) { OnRefuelled(answer, onRewarded); }),
        Guarded([this](int) { requestPending = false; }));
}

void EternalFlame::OnRefuelled(const TimedRewardsEndpointData& answer, const base::Action<const Loots&>& onRewarded) {
    streak = answer.streak;
    // The state itself is not set here; the next UpdateFlame works it out from this moment. The
    // event below therefore carries the state as last computed.
    lastActivation = answer.eternal_flame_last_update;
    Game().modifiers->UpdateModifiers(answer.modifiers, true);
    requestPending = false;
    Loots reward = answer.rewards.value_or(Loots{});
    if (answer.chest) {
        reward.AddLoots(*answer.chest);
    }
    // The streak, activation and modifiers are already taken over, so an answer without loot still
    // counts as refuelling. It just gives no banner, event or callback.
    if (reward.IsEmpty()) {
        return;
    }
    ShowTimedRewardBanner("FLAMEREWARDCOLLECTED", {}, base::Join(DescribeRewards(reward), ", "));
    OnflameRewardCollected.Raise(state, streak);
    if (onRewarded) {
        onRewarded(reward);
    }
}

void EternalFlame::OnFlameIsOut(const ModifierValues& modifiers) {
    Game().modifiers->UpdateModifiers(modifiers, true);
}

// The timed gift

void TimedGift::Init(const TimedGiftData& data) {
    spawnInterval = Design().settingsData->CityVariables().timed_gift_reset_time;
    lastCollectTime = data.timed_gift_last_update;
    const double now = TimersManager::ServerTime();
    // With an interval of 100 and a last claim at 1000, there are vortexes at 1099, two chests
    // from 1100 to 1200 and one chest after that.
    if (now < lastCollectTime + spawnInterval) {
        SetState(TimedGiftState::TwoVortexes);
    } else if (now > lastCollectTime + 2 * spawnInterval) {
        SetState(TimedGiftState::OneChest);
    } else {
        SetState(TimedGiftState::TwoChests);
    }
}

// Moves one step per call, so after a long gap the vortexes become two chests first and one chest
// on the next call. One chest then stays until it is claimed.
void TimedGift::Update() {
    const double now = TimersManager::ServerTime();
    if (state == TimedGiftState::TwoVortexes && now > lastCollectTime + spawnInterval) {
        SetState(TimedGiftState::TwoChests);
    } else if (state == TimedGiftState::TwoChests && now > lastCollectTime + 2 * spawnInterval) {
        SetState(TimedGiftState::OneChest);
    }
}

// The state is already the new one when listeners run. Unlike the flame's setter, this one also
// raises the event when the state is the same as before.
void TimedGift::SetState(TimedGiftState newState) {
    const TimedGiftState previous = std::exchange(state, newState);
    timedGiftStateChangeEvent.Raise(state, previous);
}

double TimedGift::GetRemaningTime() const {
    return spawnInterval - (TimersManager::ServerTime() - lastCollectTime);
}

void TimedGift::ClaimTreasure(const base::Action<int, const Loots&>& onSuccess) {
    if (!IsGiftAvailable()) {
        const auto now = static_cast<float>(base::Clock::Time());
        // Limits the banner under repeated presses: shown at 10 seconds, it is held back at 11.5
        // and may show again at 12.5.
        if (now - lastCheckVortexTime > WAITING_BANNER_INTERVAL) {
            ShowTimedRewardBanner("TIMEDGIFTINWAITING", {{"{timer}", Formatter::FormatTaskTimer(GetRemaningTime())}});
            lastCheckVortexTime = now;
        }
        return;
    }
    if (requestPending) {
        return;
    }
    requestPending = true;
    Requests().TimedGift(
        Guarded([this, onSuccess](const TimedGiftEndpointData& answer) { OnClaimed(answer, onSuccess); }),
        Guarded([this](int) { requestPending = false; }));
}

void TimedGift::OnClaimed(const TimedGiftEndpointData& answer, const base::Action<int, const Loots&>& onSuccess) {
    lastCollectTime = answer.timed_gift_last_update;
    const int chests = answer.GetChestCount();
    requestPending = false;
    if (chests < 1) {
        return;
    }
    const Loots reward = answer.GetRewards();
    // requestPending is already clear, so this change is what stops a callback below from claiming
    // the same chests again.
    SetState(TimedGiftState::TwoVortexes);
    std::string content;
    for (const std::string& line : DescribeRewards(reward)) {
        content += line + " ";
    }
    ShowTimedRewardBanner("TIMEDGIFTREWARDCOLLECTED", {}, content);
    if (onSuccess) {
        onSuccess(chests, reward);
    }
    // Raised after the caller has its reward. RateAppManager listens here and may put up its
    // prompt.
    OnTimedGiftClaimed.Raise(answer);
}

}  // namespace tidecrown
