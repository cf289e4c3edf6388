/*
 * Reports how the player's stocks change, with one record for passive production and one for the
 * action that spent or brought resources. Handlers bound in OnInit describe the action and pass it
 * to Send, which works out the amounts by comparing the present stock with baselines taken after
 * the previous action. Timed jobs are reported when they start and leave a mark behind, so that
 * their completion is not reported again. Ids from the saved counters tie these records to those
 * of other trackers, which makes the order in which trackers hear an event important.
 */
#include "model/tracking/economy/economy_track_event.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/cargo_quests_data.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/designdata/types/item_types.h"
#include "model/designdata/types/unit_types.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/eternal_flame.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/events/timed_gift.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/crafting_messages.h"
#include "model/network/messages/item_instance.h"
#include "model/network/messages/quest_messages.h"
#include "model/network/messages/report_messages.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/store/iap_manager.h"
#include "model/store/online_services_manager.h"
#include "model/tracking/tracking_events_saver.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

// Rounds the stored amount, so that balances and the baselines in ressLastAction are compared on
// the same footing.
double Held(const std::string& key) {
    return base::RoundHalfEven(Game().resources->GetCurrentStorageFor(key));
}

// Left unrounded, so that GetGeneratedRessAmount rounds once, on the difference between two
// readings.
double Produced(const std::string& key) {
    return Game().resources->GetResourceGeneratedAmount(key);
}

std::string LevelText(const std::string& code, int level) {
    return code + " lvl " + std::to_string(level);
}

std::string Name(ActionType value) {
    return std::string(base::EnumName(value));
}

std::string Name(ActionTarget value) {
    return std::string(base::EnumName(value));
}

/// Amounts and balances of the six reported stocks.
template <class Amount>
void FillStocks(EconomyTrackEventData& data, Amount amount) {
    // The keys are fixed here, whereas ressAmount is filled from resTypes: a stock absent from
    // resTypes would show the amount 0 in action records, beside its real balance.
    data.R1_amount = amount("Resource1");
    data.R2_amount = amount("Resource2");
    data.R3_amount = amount("Resource3");
    data.R4_amount = amount("Resource4");
    data.HC_amount = amount("hard_currency");
    data.AC_amount = amount("alliance_currency");
    // Balances do not go through the callback; they are the stock at the moment the record is
    // built.
    data.R1_balance = Held("Resource1");
    data.R2_balance = Held("Resource2");
    data.R3_balance = Held("Resource3");
    data.R4_balance = Held("Resource4");
    data.HC_balance = Held("hard_currency");
    data.AC_balance = Held("alliance_currency");
}

}  // namespace

// Takes the player's details as they stand now. The grinded records are built this way, while Send
// starts from the default constructor.
EconomyTrackEventData::EconomyTrackEventData(const TrackingManager& tracking)
    : SimpleTrackEventData(tracking.UserId(), tracking.SessionId(), tracking.UserPower(), tracking.HQLevel(),
                           tracking.GLBPlayTime(), tracking.ActiveHeroName(), tracking.ActiveHeroLevel()) {}

void EconomyTrackEvent::OnInit() {
    Game().resources->SubscribeToResourceUpdates(this, &EconomyTrackEvent::ResourcesBallance);
    ConsumableManager::OnConsumableAction().Add(this, &EconomyTrackEvent::OnConsumableAction);
    Game().buildings->SubscribeToBuildingUpdates(this, &EconomyTrackEvent::OnBuildStart);
    Game().troops->onTroopsTrackEvent.Add(this, &EconomyTrackEvent::OnTroopsEvent);
    Game().research->onResearchEvent.Add(this, &EconomyTrackEvent::OnResearchEnd);
    Game().mail->onReportAdded.Add(this, &EconomyTrackEvent::OnCollectReport);
    Game().timers->SubscribeToTimerCreate(this, &EconomyTrackEvent::OnTimerStart);
    Game().timers->SubscribeToTimerCancel(this, &EconomyTrackEvent::OnTimerCancel);
    Game().cargo->OnCargoCollected.Add(this, &EconomyTrackEvent::OnCargoCollected);
    // A lambda leaves no member pointer to unsubscribe with, so OnUninit clears it by owner,
    // through RemoveAll(this). Joining an alliance sends no economy record; founding one does.
    Game().alliance->onJoinAlliance.Add(
        this, [this](AllianceManager::AllianceAction action, const base::Ref<AllianceData>& alliance) {
            if (action == AllianceManager::AllianceAction::Create) {
                OnCreateAlliance(alliance);
            }
        });
    Game().alliance->onHelpOffered.Add(this, &EconomyTrackEvent::OnHelpOffered);
    Game().craftingMechanic->onItemCraftedTracker.Add(this, &EconomyTrackEvent::OnItemsCraft);
    Game().resources->OnServerSync.Add(this, &EconomyTrackEvent::OnResourcesSync);
    Game().questsManager->OnQuestTracker.Add(this, &EconomyTrackEvent::OnQuestCollect);
    Game().onlineServices->iapManager->onPurchaseSucceded.Add(this, &EconomyTrackEvent::onIAPEvent);
    Game().timedRewards->eternalFlame->OnflameRewardCollected.Add(this, &EconomyTrackEvent::OnFlameStateChange);
    Game().timedRewards->timedGift->OnTimedGiftClaimed.Add(this, &EconomyTrackEvent::OnTimedGiftClaimed);
    // try_emplace leaves a value that is already there, so running this again would not zero it.
    for (const std::string& key : tracking().resTypes) {
        ressAmount.try_emplace(key, 0);
        lastGeneratedRess.try_emplace(key, 0);
    }
    // Sets the baselines before an action can be reported; otherwise the first one would be
    // measured against empty baselines instead of the present stock. The opening record below does
    // not depend on them, because it compares with savedResources.
    AlignLastActionToCurrent();
    EcoBallanceDataSetup(true);
}

void EconomyTrackEvent::OnUninit() {
    GameManager& game = Game();
    if (game.resources) {
        game.resources->UnsubscribeFromResourceUpdates(this, &EconomyTrackEvent::ResourcesBallance);
        game.resources->OnServerSync.RemoveAll(this);
    }
    ConsumableManager::OnConsumableAction().RemoveAll(this);
    if (game.buildings) {
        game.buildings->UnsubscribeFromBuildingUpdates(this, &EconomyTrackEvent::OnBuildStart);
    }
    // The explicit list type lets events of different types share one loop through their base
    // class, and a missing manager contributes a null pointer that the loop skips. An event added
    // in OnInit needs an entry here or a removal of its own.
    for (base::EventBase* event : std::initializer_list<base::EventBase*>{
             game.troops ? &game.troops->onTroopsTrackEvent : nullptr,
             game.research ? &game.research->onResearchEvent : nullptr, game.mail ? &game.mail->onReportAdded : nullptr,
             game.cargo ? &game.cargo->OnCargoCollected : nullptr,
             game.alliance ? &game.alliance->onJoinAlliance : nullptr,
             game.alliance ? &game.alliance->onHelpOffered : nullptr,
             game.craftingMechanic ? &game.craftingMechanic->onItemCraftedTracker : nullptr,
             game.questsManager ? &game.questsManager->OnQuestTracker : nullptr,
             game.onlineServices ? &game.onlineServices->iapManager->onPurchaseSucceded : nullptr,
             game.timedRewards ? &game.timedRewards->eternalFlame->OnflameRewardCollected : nullptr,
             game.timedRewards ? &game.timedRewards->timedGift->OnTimedGiftClaimed : nullptr}) {
        if (event) {
            event->RemoveAll(this);
        }
    }
    if (game.timers) {
        game.timers->UnsubscribeFromTimerCreate(this, &EconomyTrackEvent::OnTimerStart);
        game.timers->UnsubscribeFromTimerCancel(this, &EconomyTrackEvent::OnTimerCancel);
    }
}

void EconomyTrackEvent::OnPaused() {
    EcoBallanceDataSetup(false);
}

// The two kinds of record

double EconomyTrackEvent::GetGeneratedRessAmount(const std::string& key, bool firstEvent) const {
    // The opening record measures against the stock saved earlier, so it covers what changed
    // between that save and now: 1000 saved and 1350 held gives 350. With no saved figure the
    // baseline is 0 and the whole stock counts.
    if (firstEvent) {
        const auto& saved = tracking().SavedData().savedResources;
        // The empty iterator merely gives both branches one type; the next line tests saved before
        // it compares, so it never takes part in a comparison.
        const auto found = saved ? saved->find(key) : decltype(saved->find(key)){};
        const double before = saved && found != saved->end() ? found->second : 0;
        return base::RoundHalfEven(Game().resources->GetCurrentStorageFor(key) - before);
    }
    const auto found = lastGeneratedRess.find(key);
    // Later records count production since the last action: 180 produced in total, with 150 at the
    // baseline, gives 30. A key without a baseline counts from 0.
    return base::RoundHalfEven(Produced(key) - (found == lastGeneratedRess.end() ? 0 : found->second));
}

// Sends passive income as a record with an economy id of its own. The baselines stay where they
// are, because SetRessAmount still needs the old ones when an action record follows.
void EconomyTrackEvent::EcoBallanceDataSetup(bool firstEvent) {
    auto data = std::make_unique<EconomyTrackEventData>(tracking());
    data->Action_type = Name(ActionType::Grinded);
    data->Action_target = Name(ActionTarget::Grinded);
    data->Item_code = data->Item_name = data->Source_id = "resources_grinded";
    data->Install_date = saved().installDate;
    data->Economy_id = NextId(ECONOMY_ID, saved().economyId);
    FillStocks(*data, [&](const std::string& key) { return GetGeneratedRessAmount(key, firstEvent); });
    SendEvent(std::move(data));
}

// Leaves what the action itself changed, once production is taken out. With 1000 at the last
// action, 50 produced since and 750 held now, the amount is 750 - 50 - 1000 = -300: spending is
// negative, a gain or refund positive.
void EconomyTrackEvent::SetRessAmount() {
    for (const std::string& key : tracking().resTypes) {
        ressAmount[key] = Held(key) - GetGeneratedRessAmount(key, false) - tracking().ressLastAction[key];
    }
}

// Both baselines must move together. If only the balance moved, production that was already
// reported would be subtracted again from the next amount.
void EconomyTrackEvent::AlignLastActionToCurrent() {
    for (const std::string& key : tracking().resTypes) {
        tracking().ressLastAction[key] = Held(key);
        lastGeneratedRess[key] = Produced(key);
    }
}

// An action sends two records, the grinded one first and then its own. The amount is not passed in
// but worked out from the balance, so callers must come here after the stock has changed. The
// baselines move last, because both records are measured against the old ones. A change that no
// handler reports ends up in the next action's amount.
void EconomyTrackEvent::EcoActionDataSetup(std::unique_ptr<EconomyTrackEventData> data, const CustomData& custom) {
    EcoBallanceDataSetup(false);
    SetRessAmount();
    data->Action_type = custom.actionType;
    data->Action_target = custom.actionTarget;
    data->Item_code = custom.itemCode;
    data->Item_name = custom.itemName;
    data->Source_id = custom.sourceId;
    data->Install_date = saved().installDate;
    data->Economy_id = NextId(ECONOMY_ID, saved().economyId);
    FillStocks(*data, [&](const std::string& key) { return ressAmount[key]; });
    SendEvent(std::move(data));
    AlignLastActionToCurrent();
}

void EconomyTrackEvent::Send(const CustomData& custom) {
    EcoActionDataSetup(std::make_unique<EconomyTrackEventData>(), custom);
}

// Keeps the running totals of spent and gained resources, apart from the records and their
// baselines.
void EconomyTrackEvent::ResourcesBallance() {
    TrackingManager& manager = tracking();
    for (const std::string& key : manager.resTypes) {
        // Old minus new: 500 before and 380 now gives 120, which was spent; 500 before and 650 now
        // gives -150, which was gained.
        const double change = manager.currentInfo.resources[key] - Held(key);
        if (change != 0) {
            UpdateSpentAndGained(key, change);
        }
    }
    // Has to follow the loop, which compares with the previous figures.
    manager.AllignToCurrentRess(manager.currentInfo.resources);
}

// Both totals grow upwards: a gain arrives as a negative change and is added by its size.
void EconomyTrackEvent::UpdateSpentAndGained(const std::string& key, double change) {
    if (change > 0) {
        tracking().resourcesSpent[key] += change;
    } else {
        tracking().resourcesGained[key] += std::abs(change);
    }
}

// Sources

void EconomyTrackEvent::OnBuildStart(const base::Ref<BuildingInfo>& building, BuildAction /*action*/,
                                     BuildEvent event) {
    // The cost is reported when the work starts, so End sends nothing. Start and Instant take a
    // new number before sending, while Cancel repeats the current one, so that it points back to
    // the latest build.
    switch (event) {
        case BuildEvent::Start: {
            const int id = ++saved().buildId;
            OnBuildEvent(*building, ActionType::Spent, id, false);
            // Gives the saver the same id that the record has just carried.
            tracking().EventsSaver->onGoingBuildingId = CurrentId(BUILD_ID, id);
            break;
        }
        case BuildEvent::Instant:
            OnBuildEvent(*building, ActionType::Spent, ++saved().buildId, true);
            break;
        case BuildEvent::Cancel:
            OnBuildEvent(*building, ActionType::Cancel, saved().buildId, false);
            break;
        case BuildEvent::End:
            break;
    }
}

void EconomyTrackEvent::OnBuildEvent(const BuildingInfo& building, ActionType action, int id, bool instant) {
    // With a timer the level has yet to rise, so a building at level 4 is reported as "lvl 5"; for
    // an instant build the level is used as it stands.
    Send({.actionType = Name(action),
          .actionTarget = Name(ActionTarget::Build),
          .itemCode = building.codeName(),
          .itemName = LevelText(building.codeName(), instant ? building.level : building.level + 1),
          .sourceId = CurrentId(BUILD_ID, id)});
}

// Reports the cost of a timed job at its start and leaves a mark, in currentResearchCode,
// _reportedTroopTimers or currentItemCraftId, by which the completion handler knows not to report
// it again. Building timers are not in the switch, as OnBuildStart covers them.
void EconomyTrackEvent::OnTimerStart(const base::Ref<TimerCalv>& timer) {
    if (!timer->IsTimerOwner()) {
        return;
    }
    TrackingEventsSaver& saver = *tracking().EventsSaver;
    switch (timer->timerType()) {
        case TimerType::research_research:
            if (const auto research = timer->Data().GetExtraData<ResearchTimerData>()) {
                OnResearchTimerEvent(*research, ActionType::Spent);
            }
            break;
        case TimerType::troops_train:
        case TimerType::troops_heal: {
            const UnitType kind = TrackingEventsSaver::GetUnitsType(*timer);
            // Training is remembered by its troop table as well; healing relies on the timer id
            // alone.
            if (timer->timerType() == TimerType::troops_train) {
                (kind == UnitType::REGULAR ? currentTrainingNormalTroops : currentTrainingMythicalTroops) =
                    timer->Troops();
            }
            _reportedTroopTimers.insert(timer->TimerId());
            // The id has to be in the saver before SendOnTroopsEvent runs, which reads it back
            // from there when fromTimer is true.
            const std::string id = NextId(UNITS_ID, saved().unitsId);
            (kind == UnitType::REGULAR ? saver.onGoingNormalUnitsId : saver.onGoingMythicalUnitsId) = id;
            SendOnTroopsEvent(ActionType::Spent,
                              timer->timerType() == TimerType::troops_train ? ActionType::Trained : ActionType::Healed,
                              kind, true);
            break;
        }
        case TimerType::craft:
            if (const auto craft = timer->Data().GetExtraData<CraftingExtraData>()) {
                currentItemCraftId = craft->item_instance_id;
                const base::Ref<HeroItem> item = Design().heroItemsData->heroItems.ValueOr(craft->hero_item_id);
                // The number is taken even if the hero item is unknown and no record follows.
                saver.onGoingCraftingId = NextId(CRAFTING_ID, saved().craftingId);
                if (item) {
                    SendOnCraftEvent(item->code, item->lirra_key, ActionType::Spent, true);
                }
            }
            break;
        default:
            break;
    }
}

void EconomyTrackEvent::OnResearchTimerEvent(const ResearchTimerData& research, ActionType action) {
    currentResearchCode = research.research_code;
    SendOnResearchEvent(research.research_code, research.level, action);
}

// A cancelled job is reported under the current number of its kind, without taking a new one.
// Stock that was given back shows as positive amounts. Builds are absent here because their cancel
// arrives through OnBuildStart.
void EconomyTrackEvent::OnTimerCancel(const base::Ref<TimerCalv>& timer) {
    if (!timer->IsTimerOwner()) {
        return;
    }
    switch (timer->timerType()) {
        case TimerType::research_research:
            if (const auto research = timer->Data().GetExtraData<ResearchTimerData>()) {
                OnResearchTimerEvent(*research, ActionType::Cancel);
            }
            break;
        case TimerType::troops_train:
        case TimerType::troops_heal:
            SendOnTroopsEvent(ActionType::Cancel,
                              timer->timerType() == TimerType::troops_train ? ActionType::Trained : ActionType::Healed,
                              TrackingEventsSaver::GetUnitsType(*timer), false);
            break;
        case TimerType::craft:
            if (const auto craft = timer->Data().GetExtraData<CraftingExtraData>()) {
                if (const base::Ref<HeroItem> item = Design().heroItemsData->heroItems.ValueOr(craft->hero_item_id)) {
                    SendOnCraftEvent(item->code, item->lirra_key, ActionType::Cancel, false);
                }
            }
            break;
        default:
            break;
    }
}

// Chooses the source id in three ways: a cancel repeats the current number, a timed start reads
// the id that OnTimerStart put in the saver, and a job without a timed start takes a new number
// here. A missing saver entry becomes "-".
void EconomyTrackEvent::SendOnTroopsEvent(ActionType actionType, ActionType target, UnitType unitType, bool fromTimer) {
    std::string sourceId;
    if (actionType != ActionType::Spent) {
        sourceId = CurrentId(UNITS_ID, saved().unitsId);
    } else if (fromTimer) {
        const TrackingEventsSaver& saver = *tracking().EventsSaver;
        sourceId =
            (unitType == UnitType::REGULAR ? saver.onGoingNormalUnitsId : saver.onGoingMythicalUnitsId).value_or("-");
    } else {
        sourceId = NextId(UNITS_ID, saved().unitsId);
    }
    const std::string item = target == ActionType::Trained ? "troops_trained" : "troops_healed";
    Send({.actionType = Name(actionType),
          .actionTarget = Name(target),
          .itemCode = item,
          .itemName = item,
          .sourceId = sourceId});
}

// Reports training and healing that no timer start has reported, such as an instant job, and
// filters out the rest. Like a timed start, such a job is sent as Spent, with Trained or Healed as
// its target.
void EconomyTrackEvent::OnTroopsEvent(const TroopTable& troops, ActionType action, const std::string& timerId,
                                      const std::string& /*armyId*/) {
    const TrackingEventsSaver& saver = *tracking().EventsSaver;
    const TimerType timerType = action == ActionType::Trained ? TimerType::troops_train : TimerType::troops_heal;
    // A job that the saver already holds under this timer id and type sends nothing here.
    if (saver.IsTimerSaved(timerId, timerType)) {
        return;
    }
    if (action != ActionType::Trained && action != ActionType::Healed) {
        return;
    }
    // The start of a timed training or healing has already reported what it cost.
    if (!timerId.empty() && _reportedTroopTimers.erase(timerId) > 0) {
        // The erase above both tests and removes the mark, so a timer is matched once. A
        // remembered training table equal to the finished one is cleared; both are compared,
        // because the kind of unit is not worked out on this path.
        for (std::optional<TroopTable>* current : {&currentTrainingNormalTroops, &currentTrainingMythicalTroops}) {
            if (*current && **current == troops) {
                current->reset();
            }
        }
        return;
    }
    // An empty table would otherwise be reported as a job and use up a number.
    if (troops.empty()) {
        return;
    }
    SendOnTroopsEvent(ActionType::Spent, action, TrackingEventsSaver::GetUnitsType(troops), false);
}

void EconomyTrackEvent::OnResearchEnd(const ResearchEventArgs& args, bool /*instant*/, const std::string& timerId) {
    if (tracking().EventsSaver->IsTimerSaved(timerId, TimerType::research_research)) {
        return;
    }
    // OnTimerStart noted this code when it reported the cost, so a match closes the pair in
    // silence. Without such a start the optional is empty and unequal to any code, and the
    // research is reported below as Spent.
    if (currentResearchCode == args.research.research_code) {
        currentResearchCode.reset();
        return;
    }
    SendOnResearchEvent(args.research.research_code, args.research.level, ActionType::Spent);
}

void EconomyTrackEvent::SendOnResearchEvent(const std::string& researchCode, int level, ActionType action) {
    // Only spending takes a new number; a cancel repeats the current one. The level is then
    // printed as received, without the extra 1 that timed builds get.
    if (action == ActionType::Spent) {
        ++saved().researchId;
    }
    Send({.actionType = Name(action),
          .actionTarget = Name(ActionTarget::Research),
          .itemCode = researchCode,
          .itemName = LevelText(researchCode, level),
          .sourceId = CurrentId(RESEARCH_ID, saved().researchId)});
}

void EconomyTrackEvent::OnItemsCraft(const std::optional<NormalCraftingRequestData>& request, const ItemInstance& item,
                                     bool fromTimer) {
    const base::Ref<HeroItem> heroItem = item.HeroItem();
    // An instant request is reported from the call that does not come from a timer; the timer's
    // call for it is dropped here. Without a request or a known hero item there is nothing to
    // describe.
    if (!request || !heroItem || (request->instant && fromTimer)) {
        return;
    }
    // A reward brings hero items too, with the last request still at hand: only the requested item is a crafting.
    if (heroItem->code != request->hero_item_id) {
        return;
    }
    // This instance was noted when its timer started, and its cost was reported then. An instant
    // crafting has no such note and falls through to the record below.
    if (currentItemCraftId == item.instance_id) {
        currentItemCraftId.reset();
        return;
    }
    SendOnCraftEvent(heroItem->code, heroItem->lirra_key, ActionType::Spent, false);
}

// Picks the source id by the same three cases as SendOnTroopsEvent, with the crafting counter and
// the saver's crafting id.
void EconomyTrackEvent::SendOnCraftEvent(const std::string& itemCode, const std::string& lirraKey, ActionType action,
                                         bool fromTimer) {
    std::string sourceId;
    if (action != ActionType::Spent) {
        sourceId = CurrentId(CRAFTING_ID, saved().craftingId);
    } else if (fromTimer) {
        sourceId = tracking().EventsSaver->onGoingCraftingId.value_or("-");
    } else {
        sourceId = NextId(CRAFTING_ID, saved().craftingId);
    }
    Send({.actionType = Name(action),
          .actionTarget = Name(ActionTarget::Crafting),
          .itemCode = itemCode,
          .itemName = lirraKey,
          .sourceId = sourceId});
}

void EconomyTrackEvent::OnConsumableAction(const std::string& itemCode, int /*count*/, ShopItemAction action,
                                           const std::string& /*timerId*/) {
    switch (action) {
        case ShopItemAction::BUY:
            SendOnCusumableAction(itemCode, action);
            break;
        case ShopItemAction::USE: {
            const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(itemCode);
            // Using another type of item sends no economy record from here, though
            // ConsumableTrackEvent listens to the same event and can still record the use.
            if (item && (item->type == ItemType::Chest || item->type == ItemType::RssPack)) {
                SendOnCusumableAction(itemCode, action);
            }
            break;
        }
        case ShopItemAction::BUYANDUSE:
            // A buy-and-use is told twice, at the purchase and at the use: the second one counts.
            if (itemCode == "ITM_TP_ADVANCED") {
                // This item is sent as soon as it is told, without touching the counter.
                SendOnCusumableAction(itemCode, action);
            } else if (buyAndUseCounter < 1) {
                // For other items the first call lifts the counter from 0 to 1 and sends nothing;
                // the second sends and sets it back to 0. One counter serves them all, so the two
                // calls of a pair must follow each other without another buy-and-use in between.
                ++buyAndUseCounter;
            } else {
                SendOnCusumableAction(itemCode, action);
                buyAndUseCounter = 0;
            }
            break;
        default:
            break;
    }
}

std::string EconomyTrackEvent::GetItemActionType(ShopItemAction action) {
    if (action == ShopItemAction::BUY || action == ShopItemAction::BUYANDUSE) {
        return Name(ActionType::From_Shop);
    }
    if (action == ShopItemAction::USE) {
        return Name(ActionType::From_Inventory);
    }
    // Not reached through OnConsumableAction, which passes on purchases, uses and buy-and-uses
    // alone.
    return {};
}

// The item record comes after this one, so it is named by the number it will take: with itemsId at
// 41 this says 42. In return, ConsumableTrackEvent quotes the economy id for shop purchases. Both
// links fit only if this handler hears the event first.
void EconomyTrackEvent::SendOnCusumableAction(const std::string& itemCode, ShopItemAction action) {
    Send({.actionType = GetItemActionType(action),
          .actionTarget = Name(ActionTarget::Item),
          .itemCode = itemCode,
          .itemName = itemCode,
          .sourceId = CurrentId(ITEMS_ID, saved().itemsId + 1)});
}

// Tells whether a report concerns the player's resources. A resource march counts without a look
// at its loot; another march or village report must be an attack with resources in the player's
// own entry; a gathering needs resources in the report's loot.
bool EconomyTrackEvent::ReportHasRess(const ReportResponseData& report) {
    switch (report.ReportType()) {
        case ReportType::MARCH:
        case ReportType::VILLAGE: {
            if (report.ReportSubtype() == MarchType::RESOURCE) {
                return true;
            }
            if (!report.IsAttackReport() && !report.IsAttackOnNPC()) {
                return false;
            }
            const std::string userId = Game().tracking->UserId();
            const ReportInfo& info = report.data.info;
            // The player may stand on either side, so the attackers are searched first and the
            // defenders next. If neither list holds the player, the report counts as bringing no
            // resources.
            auto own = std::ranges::find_if(info.attackers, [&](const auto& entry) { return entry.user_id == userId; });
            if (own == info.attackers.end()) {
                own = std::ranges::find_if(info.defenders, [&](const auto& entry) { return entry.user_id == userId; });
                if (own == info.defenders.end()) {
                    return false;
                }
            }
            return own->loots && own->loots->Contains(ItemCategory::Resource);
        }
        case ReportType::GATHER:
            return report.data.info.loots && report.data.info.loots->Contains(ItemCategory::Resource);
        default:
            return false;
    }
}

void EconomyTrackEvent::OnCollectReport(const base::Ref<ReportResponseData>& report) {
    // A report that was already read is skipped, so it is not counted again. Resource marches are
    // left to OnResourcesSync, which reports both sending and receiving.
    if (report->read || !ReportHasRess(*report) ||
        (report->ReportType() == ReportType::MARCH && report->ReportSubtype() == MarchType::RESOURCE)) {
        return;
    }
    if (report->ReportType() == ReportType::GATHER) {
        Send({.actionType = Name(ActionType::Gather),
              .actionTarget = Name(ActionTarget::Resources),
              .itemCode = "resources_gathered",
              .itemName = "resources_gathered",
              .sourceId = "-"});
    } else if (report->ReportType() == ReportType::VILLAGE || report->ReportType() == ReportType::MARCH) {
        // When the player attacked a target without a user name, the NPC attack number becomes the
        // source id; other battles are identified by the report's own id.
        const bool onRaider = report->IsAttacker() && report->data.target.details.user_name.empty();
        Send({.actionType = Name(ActionType::Battle),
              .actionTarget = Name(ActionTarget::Resources),
              .itemCode = report->_id,
              .itemName = report->IsAttackOnNPC() ? "NPC" : "PVP",
              .sourceId = onRaider ? CurrentId(NPC_ATACK_ID, saved().NPCAttacked) : report->_id});
    }
}

// The synced object's dynamic type decides what is reported: a march stands for resources sent
// off, a report for resources received or a battle fought. A null object or one of another type
// fails both casts and sends nothing.
void EconomyTrackEvent::OnResourcesSync(const base::Ref<base::Object>& data) {
    if (dynamic_cast<const MarchData*>(data.Get())) {
        Send({.actionType = Name(ActionType::Send_resources),
              .actionTarget = Name(ActionTarget::Alliance),
              .itemCode = "Send_resources",
              .itemName = "Send_resources",
              .sourceId = CurrentId(MARCH_ID, saved().marchId)});
        return;
    }
    const auto* report = dynamic_cast<const ReportResponseData*>(data.Get());
    if (!report) {
        return;
    }
    if (report->ReportSubtype() == MarchType::RESOURCE) {
        // For the report's owner, a resource march sends no received record.
        if (!report->IsReportOwner()) {
            Send({.actionType = Name(ActionType::Received_resources),
                  .actionTarget = Name(ActionTarget::Alliance),
                  .itemCode = "Received_resources",
                  .itemName = "Received_resources",
                  .sourceId = CurrentId(RESOURCE_ID, saved().allianceResourcesId)});
        }
    } else if ((report->ReportType() == ReportType::MARCH || report->ReportType() == ReportType::VILLAGE) &&
               !report->IsAttacker()) {
        // Reached when the player was not the attacker; stock lost in the battle shows as negative
        // amounts.
        Send({.actionType = Name(ActionType::Battle),
              .actionTarget = Name(ActionTarget::Resources),
              .itemCode = report->_id,
              .itemName = "Battle",
              .sourceId = report->_id});
    }
}

void EconomyTrackEvent::OnCargoCollected(const TimedQuestsCollectResponseData& cargo) {
    // The rarity number becomes an enum value, whose lower-case name is the item code; the item
    // name is looked up in the design data by the same value.
    const auto rarity = static_cast<Rarity>(cargo.rarity);
    const auto& names = Design().timedQuestsData->questRarity;
    Send({.actionType = Name(ActionType::Received),
          .actionTarget = Name(ActionTarget::Cargo),
          .itemCode = base::ToLower(base::EnumName(rarity)),
          .itemName = names.ValueOr(rarity),
          .sourceId = CurrentId(QUEST_ID, saved().questId)});
}

// Reports the claim and no other status change. A quest without design data falls back to its own
// id and the name "-".
void EconomyTrackEvent::OnQuestCollect(const QuestInstanceData& quest, QuestStatus status) {
    if (status != QuestStatus::Claimed) {
        return;
    }
    Send({.actionType = Name(ActionType::Received),
          .actionTarget = Name(ActionTarget::Quest),
          .itemCode = quest.QuestData ? quest.QuestData->id : quest.Id,
          .itemName = quest.QuestData ? quest.QuestData->name : "-",
          .sourceId = CurrentId(QUEST_ID, saved().questId)});
}

void EconomyTrackEvent::onIAPEvent(const Loots& /*rewards*/, const ExtendedPurchaseData& purchase,
                                   const base::Action<>& /*finish*/) {
    // The purchase result decides here, whereas ConsumableTrackEvent::OnIAP looks for a trade. A
    // missing product entry is sent as "-" for both code and name.
    if (purchase.result != IAPResult::Successful) {
        return;
    }
    Send({.actionType = Name(ActionType::From_Shop),
          .actionTarget = Name(ActionTarget::Item),
          .itemCode = purchase.purchase ? purchase.purchase->sku : "-",
          .itemName = purchase.purchase ? purchase.purchase->packageName : "-",
          .sourceId = CurrentId(IAP_ID, saved().iapId)});
}

// The streak itself serves as the item code, so a streak of 5 is sent as "5".
void EconomyTrackEvent::OnFlameStateChange(FlameState /*state*/, int streak) {
    Send({.actionType = Name(ActionType::Received),
          .actionTarget = Name(ActionTarget::Rewards),
          .itemCode = std::to_string(streak),
          .itemName = "eternal_flame",
          .sourceId = CurrentId(FLAME_ID, saved().flameId)});
}

// One record covers both chests, since the amounts come from the change in balance and not from
// the chests. A gift without resources is skipped here; its shop items are recorded by
// ConsumableTrackEvent.
void EconomyTrackEvent::OnTimedGiftClaimed(const TimedGiftEndpointData& gift) {
    const auto& chests = gift.rewards;
    const bool resources = (chests.chest_1 && chests.chest_1->Contains(ItemCategory::Resource)) ||
                           (chests.chest_2 && chests.chest_2->Contains(ItemCategory::Resource));
    if (!resources) {
        return;
    }
    Send({.actionType = Name(ActionType::Received),
          .actionTarget = Name(ActionTarget::Rewards),
          .itemCode = "timed_gift",
          .itemName = "timed_gift",
          .sourceId = CurrentId(CHEST_ID, saved().chestId)});
}

// Not bound to an event in OnInit, so it has to be called directly, and after the cost has been
// taken, because the amount is read from the balance.
void EconomyTrackEvent::OnCargoChange(CargoType cargoType) {
    Send({.actionType = Name(ActionType::Spent),
          .actionTarget = Name(ActionTarget::Cargo),
          .itemCode = std::string(base::EnumName(cargoType)),
          .itemName = "cargo_change",
          .sourceId = "-"});
}

// Reached through the lambda in OnInit, for founding alone. A null alliance sends nothing, as the
// record needs its id and name.
void EconomyTrackEvent::OnCreateAlliance(const base::Ref<AllianceData>& alliance) {
    if (!alliance) {
        return;
    }
    Send({.actionType = Name(ActionType::Spent),
          .actionTarget = Name(ActionTarget::Alliance),
          .itemCode = alliance->id,
          .itemName = alliance->name,
          .sourceId = CurrentId(ALLIANCE_STATUS_ID, saved().allianceStatusId)});
}

// Quotes the current help number without advancing it.
void EconomyTrackEvent::OnHelpOffered() {
    Send({.actionType = Name(ActionType::Received),
          .actionTarget = Name(ActionTarget::Alliance),
          .itemCode = "help_given",
          .itemName = "help_given",
          .sourceId = CurrentId(HELP_GIVEN_ID, saved().helpGivenId)});
}

// Like OnCargoChange, this is called directly, so it can come while trackedData is not set; then
// no scout number is taken and nothing is sent.
void EconomyTrackEvent::OnScout() {
    if (!tracking().trackedData) {
        return;
    }
    Send({.actionType = Name(ActionType::Spent),
          .actionTarget = Name(ActionTarget::Scout),
          .itemCode = "Scout",
          .itemName = "Scout",
          .sourceId = NextId(SCOUT_SUM_ID, saved().scoutId)});
}

}  // namespace tidecrown
