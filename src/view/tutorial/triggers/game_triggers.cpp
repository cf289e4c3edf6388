/*
 * Decides when tutorial trigger nodes are completed by comparing the game's state or events with
 * the parameters of the node. On starts a trigger: some kinds only listen for an event, some
 * listen and also test the present state at once, and others make a single test and do not listen.
 * Handlers end in SetCompleted, mostly through CompleteIf, and a few kinds call RevokeCompleted
 * when their condition stops holding or when they are switched off. Where a kind listens,
 * _isSubscribed pairs the subscription in On with its removal in Off, so repeated calls of either
 * do no harm to the pairing.
 */
#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/city/city_raiders.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/types/building_types.h"
#include "model/designdata/types/item_types.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/map_types.h"
#include "model/network/messages/raw_tile.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_helper.h"
#include "model/social/chat/chat_manager.h"
#include "view/city/city_controller.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/city/scene/slot.h"
#include "view/tutorial/ftue_manager.h"
#include "view/tutorial/ftue_steps.h"
#include "view/tutorial/triggers/trigger_logics.h"

namespace tidecrown {
namespace {

using P = NodeParameters;

// A false condition does nothing here; in particular it does not take back an earlier completion.
// Kinds that must follow a state in both directions call RevokeCompleted themselves.
void CompleteIf(const FTUELogicBase& logic, bool condition) {
    if (condition) {
        logic.SetCompleted();
    }
}

/// An empty or malformed number never matches.
bool MatchesNumber(const std::string& text, int value) {
    const std::optional<int> number = base::ParseInt(text);
    return number && *number == value;
}

}  // namespace

// The constructors of the kinds that read nothing early.
#define PLAIN_CONSTRUCTOR(Name) \
    Name::Name(FTUEManager& manager, FTUENode& node) : FTUELogicBase(manager, node) {}

// Kinds in this list that have parameters read them in On or in the event handler. The kinds with
// a written-out constructor copy theirs into members when the node is built, and work from those
// copies afterwards.
PLAIN_CONSTRUCTOR(BuildingSlotClickLogic)
PLAIN_CONSTRUCTOR(CityNPCClickLogic)
PLAIN_CONSTRUCTOR(BuildingClickLogic)
PLAIN_CONSTRUCTOR(KingdomNPCClickLogic)
PLAIN_CONSTRUCTOR(PlayerInCityViewLogic)
PLAIN_CONSTRUCTOR(PlayerInWorldViewLogic)
PLAIN_CONSTRUCTOR(BuildingConstructedLogic)
PLAIN_CONSTRUCTOR(BuildingExistsLogic)
PLAIN_CONSTRUCTOR(NPCExistsLogic)
PLAIN_CONSTRUCTOR(NpcDeathLogic)
PLAIN_CONSTRUCTOR(ItemPurchaseEventLogic)
PLAIN_CONSTRUCTOR(TroopsExistsLogic)
PLAIN_CONSTRUCTOR(UtilityItemExistsLogic)
PLAIN_CONSTRUCTOR(HeroLevelUpLogic)
PLAIN_CONSTRUCTOR(HeroSelectedLogic)
PLAIN_CONSTRUCTOR(TimerStartedLogic)
PLAIN_CONSTRUCTOR(TimerCompletedLogic)
PLAIN_CONSTRUCTOR(TimerExistsLogic)
PLAIN_CONSTRUCTOR(RewardClaimedLogic)
PLAIN_CONSTRUCTOR(ThereAreCargoQuestsLogic)
PLAIN_CONSTRUCTOR(StepCompletedLogic)
PLAIN_CONSTRUCTOR(IsBooleanPrefLogic)
PLAIN_CONSTRUCTOR(AutoTriggerLogic)
#undef PLAIN_CONSTRUCTOR

// City input

void BuildingSlotClickLogic::On() {
    // The flag keeps a second On without an Off between them from adding the handler twice. The
    // listening kinds below all follow this pattern.
    if (!_isSubscribed) {
        _isSubscribed = true;
        CityController::Instance()->onSlotClicked.Add(this, &BuildingSlotClickLogic::OnSlotClicked);
    }
}

void BuildingSlotClickLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        // The city may already be gone when the trigger is switched off, so it is tested here,
        // while On uses it untested and needs a live city. The flag is cleared either way, so a
        // later On subscribes to whichever city exists then.
        if (const base::Ref<CityController> city = CityController::Instance()) {
            city->onSlotClicked.Remove(this, &BuildingSlotClickLogic::OnSlotClicked);
        }
    }
}

void BuildingSlotClickLogic::OnSlotClicked(const base::Ref<Slot>& slot) {
    base::Log::Info("[FTUE] Slot click: {}", slot->slotIndex);
    // The slot number is required for this kind: with no PARAM_ID, clicks on slots never complete
    // it.
    CompleteIf(*this, MatchesNumber(GetParameter(P::PARAM_ID), slot->slotIndex));
}

void CityNPCClickLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Game().cityFights->OnCityNPCClicked.Add(this, &CityNPCClickLogic::OnCityNPCClicked);
    }
}

void CityNPCClickLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().cityFights->OnCityNPCClicked.Remove(this, &CityNPCClickLogic::OnCityNPCClicked);
    }
}

// Applies two filters in turn, slot and then NPC id, and a filter left empty lets every click
// through.
void CityNPCClickLogic::OnCityNPCClicked(const NPCCityPointInfo& point) {
    if (const std::string slot = GetParameter(P::PARAM_SLOT_ID); !slot.empty()) {
        const std::optional<int> number = base::ParseInt(slot);
        // A negative slot means any slot, and text that is not a number rejects the click. So "-1"
        // accepts a click at slot 4, "3" rejects it, and "abc" rejects clicks at every slot.
        if (!number || (*number >= 0 && *number != point.slot_id)) {
            return;
        }
    }
    const std::string id = GetParameter(P::PARAM_ID);
    const base::Ref<NPCInfo> npc = point.GetNPCData();
    // A point without NPC data can complete the trigger only when no id is asked for.
    CompleteIf(*this, id.empty() || (npc && npc->id == id));
}

void BuildingClickLogic::On() {
    // The raw text is kept beside the parsed value because a missing parameter and an explicit
    // false both give false in _locked. Only the text tells the handler whether to look at the
    // lock at all. Both are read again on every On, even when already subscribed.
    _lockedParam = GetParameter(P::PARAM_ENABLED);
    _locked = GetBooleanParameter(P::PARAM_ENABLED, false);
    if (!_isSubscribed) {
        _isSubscribed = true;
        CityController::Instance()->onBuildingClicked.Add(this, &BuildingClickLogic::OnBuildingClicked);
    }
}

void BuildingClickLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        if (const base::Ref<CityController> city = CityController::Instance()) {
            city->onBuildingClicked.Remove(this, &BuildingClickLogic::OnBuildingClicked);
        }
    }
}

void BuildingClickLogic::OnBuildingClicked(const base::Ref<BuildingInfo>& info) {
    base::Log::Info("[FTUE] Building click: {} {} ({})", base::EnumName(info->building_code), info->slot_id, Where());
    const base::Ref<FTUEManager> manager = Manager();
    // The parameter is compared with the lock itself: true accepts clicks only while
    // BUILDINGS_LOCK is locked, and false only while it is not. Without the parameter, or once the
    // manager is gone, the lock is ignored.
    if (!_lockedParam.empty() && manager && manager->IsLocked(CityController::BUILDINGS_LOCK) != _locked) {
        return;
    }
    // Unlike the plain slot click, the slot is optional here. When it is given but is not a
    // number, it matches no building, so every click is turned away.
    if (HasParameter(P::PARAM_SLOT_ID) && !MatchesNumber(GetParameter(P::PARAM_SLOT_ID), info->slot_id)) {
        return;
    }
    if (HasParameter(P::PARAM_ID) && GetParameter(P::PARAM_ID) != info->codeName()) {
        return;
    }
    SetCompleted();
}

void KingdomNPCClickLogic::On() {
    // Without a kingdom map nothing is subscribed and the flag stays false, so a later On can
    // still subscribe once the map exists.
    if (!_isSubscribed && Game().kingdom && Game().kingdom->MapController) {
        _isSubscribed = true;
        Game().kingdom->MapController->OnMapTileClick.Add(this, &KingdomNPCClickLogic::OnMapTileClick);
    }
}

void KingdomNPCClickLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        // The map can disappear between On and Off; the flag is cleared regardless, which leaves
        // the trigger ready for the next map.
        if (Game().kingdom && Game().kingdom->MapController) {
            Game().kingdom->MapController->OnMapTileClick.Remove(this, &KingdomNPCClickLogic::OnMapTileClick);
        }
    }
}

void KingdomNPCClickLogic::OnMapTileClick(MapElementType type, int /*tileIndex*/, const RawTile& tile) {
    if (type != MapElementType::NPC) {
        return;
    }
    // A tile without a level is read as "0", and a level that does not parse also ends up as 0 in
    // the comparison below.
    const std::optional<int> level = base::ParseInt(tile.ValueOr("level", "0"));
    if (HasParameter(P::PARAM_LEVEL)) {
        const int wanted = GetIntParameter(P::PARAM_LEVEL, 0);
        // A wanted level of 0 or less means any level. With 5 wanted, a tile of level 5 passes,
        // while level 6 or a tile with no level is rejected.
        if (wanted > 0 && wanted != level.value_or(0)) {
            return;
        }
    }
    // The id need only occur somewhere within the tile's code, so an id of "wolf" accepts both
    // "wolf_1" and "big_wolf". An id that is part of another one therefore matches tiles of both.
    if (HasParameter(P::PARAM_ID) && tile.ValueOr("code").find(GetParameter(P::PARAM_ID)) == std::string::npos) {
        return;
    }
    SetCompleted();
}

// City and map state

void PlayerInCityViewLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Flow().OnStateChangeEvent.Add(this, &PlayerInCityViewLogic::OnGameStateChanged);
    }
    // The event reports changes only, so the present state is passed to the handler by hand.
    // Otherwise a player already in the city would have to leave and come back. It stands outside
    // the guard, so every On tests again.
    OnGameStateChanged(Flow().CurrentState());
}

void PlayerInCityViewLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Flow().OnStateChangeEvent.Remove(this, &PlayerInCityViewLogic::OnGameStateChanged);
    }
}

void PlayerInCityViewLogic::OnGameStateChanged(GameFlowState state) {
    // Completion follows the view both ways: entering the village sets it, and any other state
    // takes it back.
    state == GameFlowState::VILLAGE ? SetCompleted() : RevokeCompleted();
}

void PlayerInWorldViewLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Flow().OnStateChangeEvent.Add(this, &PlayerInWorldViewLogic::OnGameStateChanged);
    }
    OnGameStateChanged(Flow().CurrentState());
}

void PlayerInWorldViewLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Flow().OnStateChangeEvent.Remove(this, &PlayerInWorldViewLogic::OnGameStateChanged);
    }
}

void PlayerInWorldViewLogic::OnGameStateChanged(GameFlowState state) {
    // In contrast to the city view, leaving the kingdom does not revoke the completion; having
    // been there once while the trigger is on is enough.
    CompleteIf(*this, state == GameFlowState::KINGDOM);
}

// Completes at once if the wanted building already stands, and otherwise waits for a construction
// to finish. Kind and slot are both optional, and the test depends on which of them are given.
void BuildingConstructedLogic::On() {
    if (HasParameter(P::PARAM_ID)) {
        _buildingId = static_cast<int>(GetEnumParameter<BuildingId>(P::PARAM_ID));
    }
    if (HasParameter(P::PARAM_SLOT_ID)) {
        _slotId = GetIntParameter(P::PARAM_SLOT_ID, 0);
    }
    const BuildingsManager& buildings = *Game().buildings;
    // Dereferences _buildingId, so it may be called only in the branches that have checked it.
    const auto kind = [&] { return static_cast<BuildingId>(*_buildingId); };
    bool done = false;
    if (_buildingId && _slotId) {
        done = buildings.HasBuildingAtSlot(kind(), *_slotId);
    } else if (_buildingId) {
        done = buildings.IsBuilt(kind());
    } else if (_slotId) {
        done = static_cast<bool>(buildings.GetBuildingAtSlot(*_slotId));
    }
    // When the building is already there, no subscription is made, and Off then has nothing to
    // remove. With neither kind nor slot given, done stays false and the trigger waits for the
    // next construction of any building.
    if (done) {
        SetCompleted();
    } else if (!_isSubscribed) {
        _isSubscribed = true;
        Game().buildings->SubscribeToBuildingUpdates(this, &BuildingConstructedLogic::OnBuildingUpdate);
    }
}

void BuildingConstructedLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().buildings->UnsubscribeFromBuildingUpdates(this, &BuildingConstructedLogic::OnBuildingUpdate);
    }
}

void BuildingConstructedLogic::OnBuildingUpdate(const base::Ref<BuildingInfo>& building, BuildAction action,
                                                BuildEvent event) {
    // Only a construction that has finished counts, whether it ran its course or was instant. Its
    // start and other build actions, such as those on a standing building, are ignored.
    if (action != BuildAction::Construct || (event != BuildEvent::End && event != BuildEvent::Instant)) {
        return;
    }
    // A filter that was not given matches everything. With only slot 7 set, any kind of building
    // finished at slot 7 completes the trigger, and the same kind at slot 8 does not.
    const bool kindMatches = !_buildingId || static_cast<int>(building->building_code) == *_buildingId;
    const bool slotMatches = !_slotId || building->slot_id == *_slotId;
    CompleteIf(*this, kindMatches && slotMatches);
}

void BuildingExistsLogic::On() {
    const bool wanted = GetBooleanParameter(P::PARAM_BOOLEAN, false);
    const auto kind = GetEnumParameter<BuildingId>(P::PARAM_TYPE);
    // Tests for presence or absence: with the boolean true a building of level 1 or above is
    // needed, and with false, which is also the default, there must be none. It is tested only
    // when On runs, so a building raised later is not noticed until the next On.
    CompleteIf(*this, Game().buildings->HasBuildingWithLevelOrAbove(kind, 1) == wanted);
}

void BuildingExistsLogic::Off() {}

void NPCExistsLogic::On() {
    const std::string slot = GetParameter(P::PARAM_SLOT_ID);
    // With no slot to look at, the condition counts as met, whatever the boolean says.
    if (slot.empty()) {
        SetCompleted();
        return;
    }
    const std::optional<int> number = base::ParseInt(slot);
    if (!number) {
        return;
    }
    // The boolean defaults to false, so a node that gives only a slot completes when that slot
    // holds no NPC.
    CompleteIf(*this, Game().cityFights->HasNPCAtSlot(*number) == GetBooleanParameter(P::PARAM_BOOLEAN, false));
}

void NPCExistsLogic::Off() {}

void NpcDeathLogic::On() {
    const std::string slot = GetParameter(P::PARAM_SLOT_ID);
    const std::optional<int> number = base::ParseInt(slot);
    if (!slot.empty() && !number) {
        return;  // a slot that names no number never matches
    }
    // Waiting makes sense only while the NPC is still there. If the slot is already empty of NPCs,
    // or no slot was given, control falls through and the trigger completes at once.
    if (number && Game().cityFights->HasNPCAtSlot(*number)) {
        // Set before subscribing, since the handler compares each ended battle with it. It is also
        // refreshed when On runs again while subscribed.
        _slotId = *number;
        if (!_isSubscribed) {
            _isSubscribed = true;
            Game().cityRaiders->OnCityNpcBattleEnd.Add(this, &NpcDeathLogic::OnNpcDeath);
        }
        return;
    }
    SetCompleted();
}

void NpcDeathLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().cityRaiders->OnCityNpcBattleEnd.Remove(this, &NpcDeathLogic::OnNpcDeath);
    }
}

void NpcDeathLogic::OnNpcDeath(const NPCCityAttackRequestData& request, const NPCCityAttackResponseData& /*response*/) {
    CompleteIf(*this, request.city_slot == _slotId);
}

// Economy, troops and items

RSSAmountLogic::RSSAmountLogic(FTUEManager& manager, FTUENode& node)
    : FTUELogicBase(manager, node),
      type(GetParameter(P::PARAM_TYPE)),
      comparison(GetParameter(P::PARAM_COMPARISON)),
      value(GetFloatParameter(P::PARAM_VALUE, 0)) {}

void RSSAmountLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Game().resources->SubscribeToResourceUpdates(type, this, &RSSAmountLogic::OnResourceChanged);
    }
    // Tests the stock already held, so a player who has enough does not have to wait for the next
    // change. The member type must stay the same between On and Off, because the removal is made
    // under the same resource.
    OnResourceChanged(Game().resources->GetCurrentStorageFor(type));
}

void RSSAmountLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().resources->UnsubscribeFromResourceUpdates(type, this, &RSSAmountLogic::OnResourceChanged);
    }
}

void RSSAmountLogic::OnResourceChanged(double amount) {
    // The node's value goes before the current amount in this call; swapping them would reverse
    // comparisons such as greater or less. A completion stays in place if the amount later drops
    // below the mark.
    CompleteIf(*this, Comparison(comparison, value, amount));
}

WoundedTroopsAmountLogic::WoundedTroopsAmountLogic(FTUEManager& manager, FTUENode& node)
    : FTUELogicBase(manager, node),
      comparison(GetParameter(P::PARAM_COMPARISON)),
      value(GetFloatParameter(P::PARAM_VALUE, 0)) {}

void WoundedTroopsAmountLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Game().troops->onTroopEvent.Add(this, &WoundedTroopsAmountLogic::OnTroopsChanged);
    }
    OnTroopsChanged();
}

void WoundedTroopsAmountLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().troops->onTroopEvent.Remove(this, &WoundedTroopsAmountLogic::OnTroopsChanged);
    }
}

void WoundedTroopsAmountLogic::OnTroopsChanged() {
    // Completion is taken back when the number in hospital no longer fits, for example after the
    // troops are healed, unlike the resource amount above.
    Comparison(comparison, value, Troops::InHospital()) ? SetCompleted() : RevokeCompleted();
}

ItemsUsedAmountLogic::ItemsUsedAmountLogic(FTUEManager& manager, FTUENode& node)
    : FTUELogicBase(manager, node),
      category(GetParameter(P::PARAM_TYPE)),
      comparison(GetParameter(P::PARAM_COMPARISON)),
      value(GetFloatParameter(P::PARAM_VALUE, 0)) {}

void ItemsUsedAmountLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        ConsumableManager::OnConsumableAction().Add(this, &ItemsUsedAmountLogic::OnConsumableAction);
    }
    Check();
}

void ItemsUsedAmountLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        ConsumableManager::OnConsumableAction().Remove(this, &ItemsUsedAmountLogic::OnConsumableAction);
    }
}

void ItemsUsedAmountLogic::OnConsumableAction(const std::string& /*item*/, int /*count*/, ShopItemAction action,
                                              const std::string& /*timerId*/) {
    // A plain purchase does not touch the number of uses, so only actions that include a use lead
    // to a new test.
    if (action == ShopItemAction::USE || action == ShopItemAction::BUYANDUSE) {
        Check();
    }
}

void ItemsUsedAmountLogic::Check() {
    // The count lives in the player preferences under one key for each category, so category
    // "boost" reads USE_ITEM_CAT_boost. This class only reads it: a use is seen here only if it
    // was stored before the action was announced.
    const int used = PlayerPrefsManager::GetInt("USE_ITEM_CAT_" + category);
    base::Log::Info("[UsedItemByCategoryCounter] {}:{}", category, used);
    CompleteIf(*this, Comparison(comparison, value, used));
}

void ItemPurchaseEventLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        ConsumableManager::OnConsumableAction().Add(this, &ItemPurchaseEventLogic::OnConsumableAction);
    }
}

void ItemPurchaseEventLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        ConsumableManager::OnConsumableAction().Remove(this, &ItemPurchaseEventLogic::OnConsumableAction);
    }
}

void ItemPurchaseEventLogic::OnConsumableAction(const std::string& /*item*/, int /*count*/, ShopItemAction action,
                                                const std::string& /*timerId*/) {
    // Any item in any quantity counts, and buying with immediate use is a purchase too. There is
    // no test in On, so purchases made before it are not considered.
    CompleteIf(*this, action == ShopItemAction::BUY || action == ShopItemAction::BUYANDUSE);
}

void TroopsExistsLogic::On() {
    const bool atLeast = GetBooleanParameter(P::PARAM_BOOLEAN, false);
    const int count = GetIntParameter(P::PARAM_VALUE, 0);
    const int inBarracks = Troops::InBarracks(GetParameter(P::PARAM_TYPE));
    // The boolean picks the direction, not just yes or no. With a value of 10 and exactly 10
    // troops in barracks, true completes and false does not; with 9 it is the other way round.
    CompleteIf(*this, atLeast ? inBarracks >= count : inBarracks < count);
}

void TroopsExistsLogic::Off() {}

void UtilityItemExistsLogic::On() {
    const std::string item = GetParameter(P::PARAM_ID);
    // An empty id asks for nothing in particular and completes at once, even when the boolean is
    // false.
    if (item.empty()) {
        SetCompleted();
        return;
    }
    const bool owned = Game().consumables->GetConsumableAmount(item) >= 1;
    CompleteIf(*this, owned == GetBooleanParameter(P::PARAM_BOOLEAN, false));
}

void UtilityItemExistsLogic::Off() {}

// The item is looked up once, when the node is built, so the design data must be loaded by then.
AbleToCraftItemLogic::AbleToCraftItemLogic(FTUEManager& manager, FTUENode& node)
    : FTUELogicBase(manager, node), _item(Design().heroItemsData->heroItems.ValueOr(GetParameter(P::PARAM_ID))) {}

void AbleToCraftItemLogic::On() {
    const base::Ref<HeroPreset> preset = Game().heroes->activePreset;
    // An unknown item, no active hero or a hero below the item's level leaves the trigger open.
    // Nothing is subscribed, so reaching the level later has an effect only at the next On.
    if (!_item || !preset || preset->GetHeroLevel() < _item->hero_level) {
        return;
    }
    const CraftingManager& crafting = *Game().craftingMechanic;
    for (const auto& material : Design().materialsData->GetMaterials(_item->materials.Keys())) {
        const int rarity = _item->materials.at(material->code);
        // Every material must be held at the required rarity or a better one, and the first that
        // is not ends the test. An item that needs no materials passes the loop untouched.
        // Quantities are not compared here.
        if (!crafting.HasMaterialOfRarity(material->code, rarity) &&
            !crafting.HasMaterialOfBetterRarity(material->code, rarity)) {
            return;
        }
    }
    SetCompleted();
}

void AbleToCraftItemLogic::Off() {
    // The result holds only while the trigger is on, since materials may be spent afterwards; the
    // next On judges afresh.
    RevokeCompleted();
}

// Heroes

void HeroLevelUpLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Game().heroes->SubscribeToHeroLevelUp(this, &HeroLevelUpLogic::OnHeroLevelUp);
    }
}

void HeroLevelUpLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().heroes->UnsubscribeFromHeroLevelUp(this, &HeroLevelUpLogic::OnHeroLevelUp);
    }
}

void HeroLevelUpLogic::OnHeroLevelUp() {
    // Any level gained while the trigger is on is enough; neither the hero nor the level reached
    // is looked at.
    SetCompleted();
}

void HeroSelectedLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Game().heroes->SubscribeToActivePresetChanged(this, &HeroSelectedLogic::OnActiveHeroChanged);
    }
}

void HeroSelectedLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().heroes->UnsubscribeToActivePresetChanged(this, &HeroSelectedLogic::OnActiveHeroChanged);
    }
}

void HeroSelectedLogic::OnActiveHeroChanged() {
    // Completion goes through CompleteNextFrame instead of SetCompleted, so it is not raised from
    // inside the notification of the preset change.
    CompleteNextFrame();
}

SkillPointsAmountLogic::SkillPointsAmountLogic(FTUEManager& manager, FTUENode& node)
    : FTUELogicBase(manager, node),
      comparison(GetParameter(P::PARAM_COMPARISON)),
      value(GetFloatParameter(P::PARAM_VALUE, 0)) {}

void SkillPointsAmountLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Game().heroes->OnSkillPointUpdate.Add(this, &SkillPointsAmountLogic::OnSkillChanged);
    }
    OnSkillChanged();
}

void SkillPointsAmountLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().heroes->OnSkillPointUpdate.Remove(this, &SkillPointsAmountLogic::OnSkillChanged);
    }
}

void SkillPointsAmountLogic::OnSkillChanged() {
    // Unspent points are added up over all presets, not just the active one: two heroes with 2 and
    // 3 points are compared as 5. With no presets the comparison is made with 0.
    int points = 0;
    for (const auto& [id, preset] : Game().heroes->presets) {
        points += preset->GetAvailablePoints();
    }
    CompleteIf(*this, Comparison(comparison, value, points));
}

// Timers

void TimerStartedLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Game().timers->SubscribeToTimerCreate(this, &TimerStartedLogic::OnTimerCreate);
    }
}

void TimerStartedLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().timers->UnsubscribeFromTimerCreate(this, &TimerStartedLogic::OnTimerCreate);
    }
}

void TimerStartedLogic::OnTimerCreate(const base::Ref<TimerCalv>& timer) {
    // The type is compared as text, so the parameter must spell the enumerator's name exactly.
    // Only timers created after On are seen; one already running is a matter for TimerExistsLogic.
    CompleteIf(*this, base::EnumName(timer->timerType()) == GetParameter(P::PARAM_TYPE));
}

void TimerCompletedLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Game().timers->SubscribeToTimerComplete(this, &TimerCompletedLogic::OnTimerComplete);
    }
}

void TimerCompletedLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().timers->UnsubscribeFromTimerComplete(this, &TimerCompletedLogic::OnTimerComplete);
    }
}

void TimerCompletedLogic::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    CompleteIf(*this, base::EnumName(timer->timerType()) == GetParameter(P::PARAM_TYPE));
}

// Makes one test with three outcomes. With the boolean true there must be timers of the type and
// none complete. With false and completed true, at least one must be complete. With both false
// there must be none at all. Two timers, one of them complete, satisfy only the second case.
void TimerExistsLogic::On() {
    const bool wanted = GetBooleanParameter(P::PARAM_BOOLEAN, false);
    const bool completed = GetBooleanParameter(P::PARAM_COMPLETED, false);
    const auto type = GetEnumParameter<TimerType>(P::PARAM_TYPE);
    const auto timers = Game().timers->GetTimersByType(TimerOwner::all_users, {type});
    // Gives false for an empty list, so the check for emptiness below is what keeps the wanted
    // case from completing when there is no timer.
    const bool anyComplete = std::ranges::any_of(timers, [](const auto& timer) { return timer->IsComplete(); });
    if (wanted) {
        CompleteIf(*this, !timers.empty() && !anyComplete);
    } else {
        CompleteIf(*this, completed ? !timers.empty() && anyComplete : timers.empty());
    }
}

void TimerExistsLogic::Off() {}

// Alliance and chat

AllianceHelpReqAmountLogic::AllianceHelpReqAmountLogic(FTUEManager& manager, FTUENode& node)
    : FTUELogicBase(manager, node),
      comparison(GetParameter(P::PARAM_COMPARISON)),
      value(GetFloatParameter(P::PARAM_VALUE, 0)) {}

void AllianceHelpReqAmountLogic::On() {
    // One flag stands for all four subscriptions, so the list here and the one in Off must be
    // changed together. Each event leads to a full recount rather than an adjustment, which makes
    // their order unimportant.
    if (!_isSubscribed) {
        _isSubscribed = true;
        AllianceManager& alliance = *Game().alliance;
        alliance.SubscribeToAllianceHelpRequested(this, &AllianceHelpReqAmountLogic::CalcHelpRequests);
        alliance.SubscribeToAllianceHelpRemoved(this, &AllianceHelpReqAmountLogic::CalcHelpRequests);
        alliance.SubscribeToAllianceHelpOffered(this, &AllianceHelpReqAmountLogic::CalcHelpRequests);
        alliance.SubscribeToAllianceHelpUpdate(this, &AllianceHelpReqAmountLogic::CalcHelpRequests);
    }
    CalcHelpRequests();
}

void AllianceHelpReqAmountLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        AllianceManager& alliance = *Game().alliance;
        alliance.UnsubscribeToAllianceHelpRequested(this, &AllianceHelpReqAmountLogic::CalcHelpRequests);
        alliance.UnsubscribeToAllianceHelpRemoved(this, &AllianceHelpReqAmountLogic::CalcHelpRequests);
        alliance.UnsubscribeToAllianceHelpOffered(this, &AllianceHelpReqAmountLogic::CalcHelpRequests);
        alliance.UnsubscribeToAllianceHelpUpdate(this, &AllianceHelpReqAmountLogic::CalcHelpRequests);
    }
}

void AllianceHelpReqAmountLogic::CalcHelpRequests() {
    const auto& requests = Game().alliance->GetAllianceHelpRequests();
    // A missing list counts as 0 requests, so a comparison that 0 satisfies completes without one.
    CompleteIf(*this, Comparison(comparison, value, requests ? static_cast<double>(requests->size()) : 0));
}

CurrentChatRoomLogic::CurrentChatRoomLogic(FTUEManager& manager, FTUENode& node)
    : FTUELogicBase(manager, node),
      _type(GetParameter(P::PARAM_TYPE)),
      _equalsLogic(GetBooleanParameter(P::PARAM_BOOLEAN, false)) {}

void CurrentChatRoomLogic::On() {
    const ChatTab tab = ChatHelper::GetChatTabByRoomId(Game().chat->SelectedRoom());
    // A false boolean turns the test round: the trigger then completes in any tab except the named
    // one. It is tested only on On, so changing rooms later goes unnoticed until the trigger is
    // switched on again.
    CompleteIf(*this, (base::EnumName(tab) == _type) == _equalsLogic);
}

void CurrentChatRoomLogic::Off() {
    RevokeCompleted();
}

// Quests

void RewardClaimedLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Game().questsManager->OnQuestClaimed.Add(this, &RewardClaimedLogic::OnQuestClaimed);
    }
}

void RewardClaimedLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().questsManager->OnQuestClaimed.Remove(this, &RewardClaimedLogic::OnQuestClaimed);
    }
}

void RewardClaimedLogic::OnQuestClaimed() {
    SetCompleted();
}

void ThereAreCargoQuestsLogic::On() {
    // Tested only on On; as Off revokes the result, a completion does not outlast the time the
    // trigger is on.
    CompleteIf(*this, Game().cargo->ThereAreCargoQuests());
}

void ThereAreCargoQuestsLogic::Off() {
    RevokeCompleted();
}

// Tutorial and preferences

void StepCompletedLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        Game().ftue->OnNodeStateChanged.Add(this, &StepCompletedLogic::OnNodeStateChanged);
    }
    // The target step may have completed before this trigger was switched on, and no further event
    // would announce that.
    OnNodeStateChanged();
}

void StepCompletedLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        Game().ftue->OnNodeStateChanged.Remove(this, &StepCompletedLogic::OnNodeStateChanged);
    }
}

void StepCompletedLogic::OnNodeStateChanged() {
    const base::Ref<FTUEManager> manager = Manager();
    const bool wanted = GetBooleanParameter(P::PARAM_BOOLEAN, false);
    // The equality binds before the logical and, so a manager that is gone completes nothing, even
    // when the wanted value is false. With a live manager, false completes while the target step
    // is not completed.
    CompleteIf(*this, manager && manager->IsStepCompleted(GetParameter(P::PARAM_TARGET)) == wanted);
}

void IsBooleanPrefLogic::On() {
    const std::string key = GetParameter(P::PARAM_ID);
    // The key must exist before its value is compared. A preference never written therefore does
    // not count as false, and a node that waits for false stays open until the key is stored.
    CompleteIf(*this, PlayerPrefsManager::HasKey(key) &&
                          PlayerPrefsManager::GetBool(key) == GetBooleanParameter(P::PARAM_BOOLEAN, false));
}

void IsBooleanPrefLogic::Off() {}

void AutoTriggerLogic::On() {
    // Has no condition of its own, so the node is completed as soon as it is switched on.
    SetCompleted();
}

void AutoTriggerLogic::Off() {}

}  // namespace tidecrown
