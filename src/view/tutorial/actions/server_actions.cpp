/*
 * Carries out the tutorial actions that need the server: granting resources, placing and removing
 * raiders, switching their spawning and tearing down a building. On turns the node's parameters
 * into a request, and the action usually completes in the reply's callback, so the step waits for
 * the server. When there is nothing to ask for, such as an empty slot, the action completes
 * without a request. Callbacks that touch the action are wrapped in Guarded, and they look up game
 * state afresh because it can change while a request is under way.
 */
#include "base/random.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/map_data.h"
#include "model/economy/heroes/hero.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/tutorial_messages.h"
#include "model/network/online_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/screens/crafting/crafting_panel_controller.h"
#include "view/tutorial/actions/action_logics.h"
#include "view/tutorial/ftue_steps.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {
namespace {

using P = NodeParameters;

constexpr const char* NPC_DARK_ID = "NPC_DARK_ID";

// The requests of the tutorial carry no failure callback: a refusal leaves the step waiting, and the pipeline's
// rules decide what the player sees.

RequestsManager& Server() {
    return Game().online->RequestsManager();
}

/// A "Slot ID" that reads as no number makes the action do nothing.
std::optional<int> SlotOf(const FTUELogicBase& logic, std::string_view text) {
    // The action is passed in just so that the warning can say where the bad text stands.
    const std::optional<int> slot = base::ParseInt(text);
    if (!slot) {
        base::Log::Warning("[FTUE] {}: \"{}\" is no slot", logic.Where(), text);
    }
    return slot;
}

}  // namespace

void GrantRSSLogic::On() {
    const base::Ref<FTUEStep> step = Step();
    if (!step) {
        return;
    }
    // The request names the step and the graph node, for example "intro_7" for node 7 of step
    // "intro". The resource amounts set on the node are not sent.
    FTUEActivateStepRequestData request{.step_id = step->ID + "_" + std::to_string(GraphNode().id)};
    Server().RequestFTUEActivateStep(request, Guarded([this](const FTUEActivateStepResponseData&) {
                                         if (const auto panel = TopScreen().As<CraftingPanelController>()) {
                                             panel->EnableCrafting();
                                         }
                                         CompleteNextFrame();
                                     }));
}

void NPCSpawnLogic::On() {
    const std::optional<int> slot = SlotOf(*this, GetParameter(P::PARAM_SLOT_ID));
    const NPCDesignData& npcs = *Design().npcData;
    std::vector<base::Ref<NPCInfo>> candidates;
    const HeroesManager& heroes = *Game().heroes;
    const std::string leader = heroes.activePreset && heroes.activePreset->hero ? heroes.activePreset->hero->type : "";
    for (const auto& [id, hero] : heroes.heroes) {
        // The leader of the active preset is left out, so the raider is modelled on one of the
        // player's other heroes.
        if (hero->type != leader) {
            if (base::Ref<NPCInfo> shade = npcs.GetNPCData(hero->type, 0)) {
                candidates.push_back(std::move(shade));
            }
        }
    }
    base::Ref<NPCInfo> npc;
    // PARAM_NPC_ID is a fallback, used when no other hero has a matching raider. Otherwise one of
    // the candidates is drawn at random.
    if (candidates.empty()) {
        npc = npcs.GetNPCData(GetParameter(P::PARAM_NPC_ID));
    } else {
        npc = candidates[base::Random::Range(0, static_cast<int>(candidates.size()))];
    }
    if (!slot || !npc) {
        base::Log::Warning("[FTUE] {}: no raider {} to put on slot {}", Where(), GetParameter(P::PARAM_NPC_ID),
                           GetParameter(P::PARAM_SLOT_ID));
        CompleteNextFrame();
        return;
    }
    // Saved before the request goes out, so the icon is already stored when the reply completes
    // the action. Without an icon id the name is built from the code: "wolf" gives "CHR_wolf_UI".
    PlayerPrefsManager::SetStringAndSave(NPC_DARK_ID,
                                         npc->NPC_Icon_ID.empty() ? "CHR_" + npc->code + "_UI" : npc->NPC_Icon_ID);
    Server().RequestAddCityNPC({.slot_id = *slot, .npc_type = npc->code, .npc_level = npc->level},
                               Guarded([this](const std::string&) { CompleteNextFrame(); }));
}

void NPCRemoveLogic::On() {
    const CityFightsManager& city = *Game().cityFights;
    std::vector<int> slots;
    // Without a slot parameter each occupied slot is cleared; with one, just that slot, and only
    // if a raider stands there.
    if (!HasParameter(P::PARAM_SLOT_ID)) {
        for (int index = 0; index < static_cast<int>(CityFightsManager::SlotsNPC().size()); ++index) {
            if (city.HasNPCAtSlot(index)) {
                slots.push_back(index);
            }
        }
        _requestsToGo += static_cast<int>(slots.size());
    } else if (const std::optional<int> slot = SlotOf(*this, GetParameter(P::PARAM_SLOT_ID));
               slot && city.HasNPCAtSlot(*slot)) {
        slots.push_back(*slot);
        _requestsToGo = 1;
    }
    if (_requestsToGo == 0) {
        CompleteNextFrame();
        return;
    }
    // The counter is set before the first request, so an early reply cannot bring it to zero while
    // others are still to be sent. Three raiders count 3, 2, 1, 0, and the last reply completes
    // the action.
    for (const int slot : slots) {
        Server().RequestRemoveCityNPC({.slot_id = slot}, Guarded([this](const std::string&) { OnRemoved(); }));
    }
}

void NPCRemoveLogic::OnRemoved() {
    if (--_requestsToGo <= 0) {
        _requestsToGo = 0;
        CompleteNextFrame();
    }
}

void ToggleSpawnLogic::On() {
    // Nothing here depends on the answer, so the callback is empty and the action completes
    // without waiting. The parameter goes out as text, unparsed.
    Server().RequestToggleCityNPCSpawn({.allowed = GetParameter(P::PARAM_BOOLEAN)}, [](const std::string&) {});
    CompleteNextFrame();
}

void BuildingRemoveLogic::On() {
    const std::optional<int> slot = SlotOf(*this, GetParameter(P::PARAM_SLOT_ID));
    if (!slot) {
        CompleteNextFrame();
        return;
    }
    slotId = *slot;
    const auto timers = Game().timers->GetTimersByType(TimerOwner::my_user,
                                                       {TimerType::building_building, TimerType::building_upgrade});
    // A build or upgrade still running on the slot is cancelled first, and the removal follows in
    // its reply. The return after the first match keeps the removal from being requested twice.
    for (const base::Ref<TimerCalv>& timer : timers) {
        if (timer->SlotID() == slotId) {
            Server().SendCancelBuildAction(
                {.task_id = timer->TimerId()}, Guarded([this](const CancelBuildResponseData& answer) {
                    // An answer without kwargs falls back to the slot that was asked for. The
                    // model has to learn of the cancelled work before RemoveBuilding looks at the
                    // slot.
                    Game().buildings->OnCancelUpgrading(answer.kwargs ? answer.kwargs->slot_id : slotId);
                    if (answer.kwargs && answer.kwargs->level == 0) {
                        UI().Close();
                    }
                    RemoveBuilding();
                }));
            return;
        }
    }
    RemoveBuilding();
}

void BuildingRemoveLogic::RemoveBuilding() {
    // The slot may be empty from the start or after a cancelled construction; either way there is
    // nothing to remove.
    if (!Game().buildings->GetBuildingAtSlot(slotId)) {
        CompleteNextFrame();
        return;
    }
    Server().RequestBuildingRemove({.slot_id = slotId}, Guarded([this](const std::string&) {
                                       // Looked up again since the building may have gone while
                                       // the request was under way.
                                       if (const auto building = Game().buildings->GetBuildingAtSlot(slotId)) {
                                           Game().buildings->InstantDeconstructBuilding(building);
                                       }
                                       CompleteNextFrame();
                                   }));
}

}  // namespace tidecrown
