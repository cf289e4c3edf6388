/*
 * Shows a countdown for the flame and one row for each level of the refuelling streak. InitObjects
 * subscribes to the flame's time event, writes the first countdown and fills the rows once from
 * the design table and the player's streak; after that the event refreshes only the countdown
 * text. For each row StateOf decides between claimed, next and upcoming, and AddRow switches the
 * row's parts to match. Destroy takes back the subscriptions to the flame and the information
 * button.
 */
#include "view/screens/city/rewards/eternal_flame_controller.h"

#include <cmath>

#include "layouts/EternalFlame.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/flame_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/types/base_item.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/registry/registered_icons.h"
#include "model/registry/sprites.h"
#include "model/text/formatter.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_EternalFlame;

// Dereferences the manager without a check, so it may be called only while `timedRewards` exists;
// Destroy tests that first.
EternalFlame& Flame() {
    return *Game().timedRewards->eternalFlame;
}

// Null for an unknown id, so callers pass on an icon that may be null.
const SpriteConfig* ItemIcon(std::string_view id) {
    const base::Ref<BaseItem> item = Game().rewards->GetItem(id);
    return item ? item->SpriteIcon() : nullptr;
}

/// What a pack of resources holds; the count of the reward for any other item.
int AmountOf(const std::string& itemId, double count) {
    // A pack of 5000 gives 5000 whatever the count. An unknown id, or an item with other
    // parameters, gives the count with its fraction cut off, so 3.9 becomes 3.
    const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(itemId);
    const auto pack = item ? item->customParameters.As<RssPackParameters>() : nullptr;
    return pack ? pack->amount : static_cast<int>(count);
}

// Works for the currency cell and the extra rows alike, as both have children with these two
// names.
void SetReward(const ComponentRef& cell, const SpriteConfig* icon, const std::string& text) {
    cell->Find("RewardIcon")->SetImage(icon);
    cell->Find("RewardText")->SetText(text);
}

}  // namespace

// With a streak of 3 out of 7, levels 1 to 3 are claimed, 4 is next and 5 to 7 are upcoming. With
// a streak of 0, level 1 is next and nothing is claimed. With 7 out of 7, levels 1 to 6 are
// claimed and 7 is next, which is why this test comes before the comparison below.
EternalFlameController::RowState EternalFlameController::StateOf(int level, int streak, int count) {
    // At the top level the top reward stays the next one.
    if (level == streak + 1 || (level == count && count == streak)) {
        return RowState::Next;
    }
    return level > streak ? RowState::Upcoming : RowState::Claimed;
}

std::string EternalFlameController::GetEternalFlameFormatedTime(double seconds) {
    using Unit = Formatter::Subtypes;
    // The limits are strict: 59 seconds are given in seconds, 60 already in minutes, and exactly
    // one hour in hours.
    const Unit unit = seconds < Formatter::min    ? Unit::S
                      : seconds < Formatter::hour ? Unit::M
                      : seconds < Formatter::day  ? Unit::H
                                                  : Unit::D;
    return Formatter::FormatCustom(seconds, Formatter::TimeFormatter(Formatter::Types::FULL, {unit}));
}

void EternalFlameController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
}

void EternalFlameController::InitObjects() {
    BreadcrumbsController::InitObjects();
    // Without the building's data the title keeps the text of the layout.
    if (const auto lighthouse = Design().buildingData->GetBuildingData(BuildingId::BLDLIGHTHOUSE)) {
        Find(Layout::PATH_TITLE_TEXT)->SetText(LM::_(lighthouse->name));
    }
    const ComponentRef building = Find(Layout::PATH_BUILDING);
    building->SetImage(Sprites::PaxMock)->SetTransparency(0);
    building->SubscribeToClick(this, [this] { PreviousPanel(); });
    // The information and the bubble keep their taps from going back.
    Find(Layout::PATH_INFO_CONTAINER)->SubscribeToClick(this, [] {});
    Find(Layout::PATH_INFO_BUBBLE)->SubscribeToClick(this, [] {});
    // Has to be found before UpdateFlameTimer runs below, which writes to it.
    _flameDescription = Find(Layout::PATH_INFO_TEXT);
    _infoButton = Find<ButtonComponent>(Layout::PATH_INFO_BUTTON);
    _infoButton->SubscribeOnPressEvent(this, &EternalFlameController::OnInfoButtonPressed);
    Flame().SubscribeToOnNextFlameTime(this, &EternalFlameController::UpdateFlameTimer);
    // The event brings the later refreshes; this call writes the first text.
    UpdateFlameTimer();
    PopulateRewards();
}

void EternalFlameController::Destroy() {
    BreadcrumbsController::Destroy();
    if (Game().timedRewards) {  // a restart drops the managers first
        Flame().UnsubscribeToOnNextFlameTime(this, &EternalFlameController::UpdateFlameTimer);
    }
    // Null when InitObjects has not run, so there is nothing to unsubscribe.
    if (_infoButton) {
        _infoButton->UnSubscribeOnPressEvent(this, &EternalFlameController::OnInfoButtonPressed);
    }
}

void EternalFlameController::UpdateFlameTimer() {
    const double left = Flame().GetNextActivation();
    // A negative time leaves the last text standing, and without a root component there is no text
    // to write to.
    if (left < 0 || !RootComponent()) {
        return;
    }
    // The strong flame lasts less than a day, so the hours of the day's remainder are shown.
    const auto whole = static_cast<std::int64_t>(std::floor(left));
    // For example, 7325.8 seconds are floored to 7325 and shown as 02:02:05. A day more, 93725
    // seconds, shows the same, because the hours are taken modulo 24.
    const std::string duration =
        fmt::format("{0:02}:{1:02}:{2:02}", (whole / Formatter::hour) % 24, (whole / Formatter::min) % 60, whole % 60);
    _flameDescription->SetText(LM::_("BLD_FLAME_DESC", {{"{Duration}", duration}}));
}

// Adds rows without clearing the list, so a second call on the same panel would double them.
void EternalFlameController::PopulateRewards() {
    const auto& levels = Design().flameData->streakRewards;
    const int streak = Flame().streak;
    // The number of levels also serves as the number of the top level, so the table's levels must
    // run from 1 up without gaps.
    const int count = static_cast<int>(levels.size());
    for (const auto& [level, rewards] : levels) {
        const RowState state = StateOf(level, streak, count);
        // The bubble names the bonus of the level that the streak stands on. If no level matches,
        // as with a streak of 0, or that level has no modifier, its text stays as it was.
        if (level == streak && !rewards->modifier.empty()) {
            Find(Layout::PATH_INFO_BUBBLE)
                ->SetText(LM::_("FLAME_DIVINE_FAVOR",
                                {{"{BonusValue}", Formatter::FormatStat(rewards->modifier.begin()->second)}}));
        }
        AddRow(level, *rewards, state, level == count);
    }
    // Once, after the last row, instead of after each one.
    Find<ListComponent>(Layout::PATH_LIST)->RebuildLayout();
}

// The state shows exactly one of the three left containers. Of the resources, the modifiers and
// the shop items only the first entry is shown, and each is tested for being empty before that
// entry is read.
void EternalFlameController::AddRow(int level, const FlameStreakRewards& rewards, RowState state, bool isLast) {
    const bool claimed = state == RowState::Claimed;
    const ComponentRef row = Find<ListComponent>(Layout::PATH_LIST)->AddRow();
    row->Find("LevelContainer/LevelIcon")->SetVisible(!claimed);
    row->Find("LevelContainer/LevelIconCompleted")->SetVisible(claimed);
    // With 7 levels the last row reads "+7" and the others show the plain number, since the top
    // reward also stays next once the streak is full.
    row->Find("LevelContainer/LevelText")->SetText((isLast ? "+" : "") + std::to_string(level));
    row->Find("CellContainer/CellBg")->SetVisible(!claimed);
    row->Find("CellContainer/CellBgDisabled")->SetVisible(claimed);
    row->Find("CellContainer/LeftContainer/NextReward")->SetVisible(state == RowState::Next);
    row->Find("CellContainer/LeftContainer/NextReward/NextRewardText")->SetText(LM::_("NOTIFICATION_NEXT_REWARD"));
    row->Find("CellContainer/LeftContainer/ClaimedReward")->SetVisible(claimed);
    row->Find("CellContainer/LeftContainer/ClaimedReward/ClaimedRewardText")->SetText(LM::_("NOTIFICATION_CLAIMED"));
    row->Find("CellContainer/LeftContainer/UpcommingReward")->SetVisible(state == RowState::Upcoming);
    row->Find("CheckIcon")->SetVisible(claimed);

    const ComponentRef currency = row->Find("CellContainer/CurrencyItem");
    currency->SetVisible(!rewards.rewards.Resources.empty());
    if (!rewards.rewards.Resources.empty()) {
        const auto& [resource, amount] = *rewards.rewards.Resources.begin();
        SetReward(currency, ItemIcon(resource), Formatter::FormatNumber(static_cast<std::int64_t>(amount)));
    }
    const auto extras = row->Find<ListComponent>("CellContainer/HList");
    // Removes any rows the list came with, so it holds at most three: modifier, shop item and
    // chest, in that order.
    extras->ClearRows();
    if (!rewards.modifier.empty()) {
        const auto& [modifier, value] = *rewards.modifier.begin();
        SetReward(extras->AddRow(), ModifiersData::IconOf(modifier), Formatter::FormatStat(value));
    }
    if (!rewards.rewards.ShopItems.empty()) {
        const auto& [item, amount] = *rewards.rewards.ShopItems.begin();
        SetReward(extras->AddRow(), ItemIcon(item), std::to_string(AmountOf(item, amount)));
    }
    if (!rewards.chest.empty()) {
        const auto chest = Design().icons->GetIcon(RegisteredIcons::CHEST);
        SetReward(extras->AddRow(), chest ? chest->GetIconConfig() : nullptr, "1");
    }
}

// The title and the first text go in as keys, while the second is translated here because its two
// durations have to be filled in.
void EternalFlameController::OnInfoButtonPressed() {
    using Popup = ProtectRssPopupController;
    const EternalFlame& flame = Flame();
    const auto lighthouse = Design().buildingData->GetBuildingData(BuildingId::BLDLIGHTHOUSE);
    UI().ShowPopUp(
        PaxUINames::PROTECT_RSS_POPUP,
        ControllerParameters::Empty()
            ->AddParameter(Popup::PARAM_TITLE, "bldLighthouseName")
            ->AddParameter(Popup::PARAM_CONTENT1, "POP_UP_INFO_FLAME_CONTENT1")
            ->AddParameter(Popup::PARAM_CONTENT2,
                           LM::_("POP_UP_INFO_FLAME_CONTENT2",
                                 {{"{Strong_Flame_Duration}", GetEternalFlameFormatedTime(flame.StrongFameDuration)},
                                  {"{Weak_Flame_Duration}", GetEternalFlameFormatedTime(flame.WeekFameDuration)}}))
            ->AddParameter(Popup::PARAM_ICON, lighthouse ? lighthouse->GetIcon() : Sprites::PaxMock));
}

}  // namespace tidecrown
