/*
 * Lists the marches heading for the player as rows that open on a press, with sender and total
 * held back until the march is known. InitObjects subscribes to user and rally events, then fills
 * the list; later events add, redraw or remove single rows. The timer id ties this together: it
 * keys the known flags in the model, finds the row to change, and leads from a row's icon to the
 * ship on the map. SetSpoilerData draws the header of a row and SetRowsData its table of details.
 */
#include "view/screens/kingdom/marches/incoming_marches_controller.h"

#include <fmt/format.h>

#include "layouts/IncomingMarches.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/resources/rss.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/tile_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/text/formatter.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/kingdom_visual_objects.h"
#include "view/kingdom/march/march_visual_info.h"
#include "view/screens/hud/task_component.h"
#include "view/screens/kingdom/marches/march_popup_controller.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_IncomingMarches;

constexpr const char* PARAM_TIMER_ID = "timerId";
constexpr const char* PARAM_MARCH_DATA = "marchData";

// False for a null owner too, so a caller that gets true may dereference the owner without a
// further test.
bool IsAllied(const base::Ref<UserData>& owner) {
    return owner && owner->Status() == UserStatus::Allied;
}

// Gives NONE when the map holds no data for the destination tile; StatusText then has no case to
// match for an attack or a scout and returns an empty text.
MapElementType DestinationKind(const MarchData& march) {
    const base::Ref<TileData> tile = Game().kingdom->MapController->GetTileData(march.DestinationTile());
    return tile ? tile->elementType : MapElementType::NONE;
}

// Falls back to the raw unit code when the design data has no such unit, so the row still shows
// something next to its count.
std::string UnitName(const std::string& code) {
    const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code);
    return unit ? unit->GetLocalizedName() : code;
}

// Marches of these two types get no row, neither from PopulateRows nor from OnIncomingMarchAdded.
bool IsRallyWait(MarchType type) {
    return type == MarchType::RALLY_WAIT || type == MarchType::RALLY_LATE_WAIT;
}

}  // namespace

// Drops the flags of marches that are gone. With flags for a, b and c and incoming marches b and
// d, only b's flag stays; d gets no entry here, since this method just erases.
void IncomingMarchModel::RemoveInexistentMarches(const base::OrderedMap<std::string, base::Ref<MarchData>>& incoming) {
    knownMarches.EraseIf([&incoming](const std::string& timerId, bool) { return !incoming.contains(timerId); });
}

const char* IncomingMarchesController::MarchIcon(MarchType type) {
    switch (type) {
        case MarchType::ATTACK:
        case MarchType::GATHER_OUTWARD:
        case MarchType::ENCAMP_OUTWARD:
            return "Incoming_SoloWarship";
        case MarchType::SCOUT:
            return "Incoming_Scout";
        case MarchType::REINFORCE:
        case MarchType::RALLY_JOIN:
            return "SoloWarship_Allied";
        case MarchType::RALLY_ATTACK:
        case MarchType::RALLY_WAIT:
        case MarchType::RALLY_LATE_WAIT:
            return "Incoming_RallyFleet";
        case MarchType::RESOURCE:
            return "TradeShip";
        default:
            return "AnchoredShip";
    }
}

// The text depends on the march type and, for attacks and scouts, also on what stands on the
// destination tile. An empty string means that there is no text for the combination, for example a
// scout sent to a tile of another kind than the three handled.
std::string IncomingMarchesController::StatusText(const MarchData& march, const base::Ref<UserData>& owner) {
    const MapElementType kind = DestinationKind(march);
    switch (march.marchType) {
        case MarchType::ATTACK:
            switch (kind) {
                case MapElementType::VILLAGE:
                    // An enemy's name is not known: the text is shown unfilled.
                    return IsAllied(owner) ? LM::_("MARCH_ATTACK_YOUR_HOMEPORT", {{"{0}", owner->FullName()}})
                                           : LM::_("MARCH_ATTACK_YOUR_HOMEPORT");
                case MapElementType::ENCAMPMENT:
                    return LM::_("MARCH_KICKYOU_ANCHORAGE");
                case MapElementType::GATHERING:
                    return LM::_("MARCH_KICKYOU_RSS");
                default:
                    return {};
            }
        case MarchType::SCOUT:
            switch (kind) {
                case MapElementType::VILLAGE:
                    return LM::_("MARCH_SCOUTING_YOUR_PORT");
                case MapElementType::ENCAMPMENT:
                    return LM::_("MARCH_SCOUTING_YOUR_ANCHORAGE");
                case MapElementType::GATHERING:
                    return LM::_("MARCH_SCOUTINGYOU_RSS");
                default:
                    return {};
            }
        case MarchType::REINFORCE:
            return LM::_("MARCH_REINFORCE_YOUR_PORT");
        case MarchType::RALLY_ATTACK:
        case MarchType::RALLY_WAIT:
        case MarchType::RALLY_LATE_WAIT:
            // IsAllied has already ruled out a null owner when the name is read; the other branch
            // does not touch the owner.
            return IsAllied(owner) ? LM::_("MARCH_RALLY_AGAINSTNAME", {{"{0}", owner->FullName()}})
                                   : LM::_("MARCH_RALLY_AGAINSTYOU");
        case MarchType::RALLY_JOIN:
            return LM::_("MARCH_JOINING_YOUR_RALLY");
        case MarchType::GATHER_OUTWARD:
            return LM::_("MARCH_KICKYOU_RSS");
        case MarchType::RESOURCE:
            return LM::_("MARCH_SHIPYOU_RSS");
        default:
            return {};
    }
}

// Builds the label that stands before the total. Number placeholders are filled with an empty
// string because SetSpoilerData writes the number into a component of its own, TotalNumber. For a
// scout the label itself carries the information, the sender's alliance tag.
std::string IncomingMarchesController::GetTextForSpoilerDetails(const MarchData& march,
                                                                const base::Ref<UserData>& owner) {
    switch (march.marchType) {
        case MarchType::SCOUT:
            // A missing owner and an owner without an alliance tag both read as no alliance.
            return !owner || owner->AllianceTag.empty()
                       ? LM::_("REPORT_ALLIANCE_NONE")
                       : LM::_("ALLIANCE_SCOUTER_ALLIANCE", {{"{0}", owner->AllianceTag}});
        case MarchType::REINFORCE:
            return LM::_("ALLIANCE_TROOPS_SENT");
        case MarchType::RALLY_JOIN:
            return LM::_("ALLIANCE_TROOPS_DONATED", {{TROOPS_DONATED_NUMBER, ""}});
        case MarchType::RESOURCE:
            return fmt::format("{0}:", LM::_("Reources"));
        default:
            return LM::_("UNIT_TROOPS_TOTAL", {{"{0}", ""}});
    }
}

// The model and the list have to be set before PopulateRows, which clears stale flags in the one
// and fills the other.
void IncomingMarchesController::InitObjects() {
    BreadcrumbsController::InitObjects();
    model = GetModel<IncomingMarchModel>();
    list = Find<ListComponent>(Layout::PATH_MARCHES_LIST);
    UserData& me = *Game().user->userData;
    me.onIncomingMarchAdded.Add(this, &IncomingMarchesController::OnIncomingMarchAdded);
    me.onIncomingMarchRemoved.Add(this, &IncomingMarchesController::OnIncomingMarchRemoved);
    Game().kingdom->RallyController->onPlayerJoinedRally.Add(this, &IncomingMarchesController::OnIncomingRallyJoin);
    PopulateRows();
}

// Mirrors InitObjects: the three handlers added there are removed here with the same object and
// method.
void IncomingMarchesController::Destroy() {
    BreadcrumbsController::Destroy();
    UserData& me = *Game().user->userData;
    me.onIncomingMarchAdded.Remove(this, &IncomingMarchesController::OnIncomingMarchAdded);
    me.onIncomingMarchRemoved.Remove(this, &IncomingMarchesController::OnIncomingMarchRemoved);
    Game().kingdom->RallyController->onPlayerJoinedRally.Remove(this, &IncomingMarchesController::OnIncomingRallyJoin);
    // The marches belong to the user's data and not to this screen, so the listener that AddMarch
    // registered has to be taken off them when the screen goes.
    for (const auto& [id, march] : me.incomingMarches) {
        march->UnRegisterForTroopsChange(this);
    }
}

// Rebuilds the list from the user's incoming marches. Flags of vanished marches are dropped first,
// while those of marches still under way stay, so a row opened earlier keeps showing its sender
// and total.
void IncomingMarchesController::PopulateRows() {
    if (!list) {
        return;
    }
    list->ClearRows();
    const auto& incoming = Game().user->userData->incomingMarches;
    model->RemoveInexistentMarches(incoming);
    for (const auto& [id, march] : incoming) {
        if (!IsRallyWait(march->marchType)) {
            AddMarch(march);
        }
    }
    // The layout is rebuilt once, after the last row, and not per row.
    list->RebuildLayout();
}

// Creates one row and registers for changes of the march's troops. The row carries the timer id,
// by which later events find it, and its cell carries the march itself, which OnRowPressed reads
// back.
void IncomingMarchesController::AddMarch(const base::Ref<MarchData>& march) {
    march->RegisterForTroopsChange(this);
    // An ally's march counts as known from the start. The flag must be set before SetSpoilerData
    // runs, because that reads it to choose between the name and the enemy text.
    if (IsAllied(march->OwnerUser.Lock())) {
        model->SetKnowStatus(march->timerId, true);
    }
    const ComponentRef row = list->AddRow();
    row->SetCustomParameter(PARAM_TIMER_ID, march->timerId);
    const auto cell = row->Find<SpoilerComponent>("MarchCell");
    cell->SetCustomParameter(PARAM_MARCH_DATA, march);
    cell->SubscribeOnPressEvent(SpoilerComponent::SpoilerPressedDelegateWithParameter(
        Guarded([this](const base::Ref<SpoilerComponent>& pressed, bool shown) { OnRowPressed(pressed, shown); })));
    // A new row starts closed, even for a known march: being known decides what the header tells,
    // being shown whether the details are open.
    SetSpoilerData(cell, march, false);
    SetRowsData(row, march);
}

// Draws the header of a row from the march and its known flag. It runs when the row is made,
// pressed or changed, so it must be repeatable on the same cell.
void IncomingMarchesController::SetSpoilerData(const ComponentRef& cell, const base::Ref<MarchData>& march,
                                               bool shown) {
    const bool known = model->GetKnowMarch(march->timerId);
    const base::Ref<UserData> owner = march->OwnerUser.Lock();
    cell.As<SpoilerComponent>()->SetShown(shown);
    cell->SetRaycastTarget(true);
    const auto icon = cell->Find<ButtonComponent>("MarchIcon");
    // Without clearing first, each redraw would add another FindMarch handler to the same icon,
    // and one press would run it several times.
    icon->ClearButtonEvents();
    icon->SubscribeOnPressEvent(this, &IncomingMarchesController::FindMarch);
    icon->SetImage(Sprites::GetSpriteConfig("DeployedTroops", MarchIcon(march->marchType)));
    icon->SetCustomParameter(PARAM_TIMER_ID, march->timerId);
    const auto task = cell->Find<TaskComponent>("Task");
    // The timer may no longer exist; the task bar is then left as it was while the rest of the
    // header is still drawn.
    if (const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(march->timerId)) {
        task->InitTimer(timer);
        task->SetSingleLineText();
    }
    // A march that is known but whose owner can no longer be locked also falls back to the enemy
    // text.
    cell->Find("Title")->SetText(known && owner ? owner->FullName() : LM::_("ENEMY"));
    cell->Find("StatusText")->SetText(StatusText(*march, owner));
    const ComponentRef heading = cell->Find("TotalTroops");
    heading->SetText(GetTextForSpoilerDetails(*march, owner));
    heading->SetVisible(known);
    const ComponentRef number = cell->Find("TotalNumber");
    // The total has three sources: the resource sum for a shipment, the sender's contribution to
    // the rally for a joining fleet, and the march's own troops otherwise. A shipment without
    // resources and a rally or owner that cannot be found count as 0.
    if (march->marchType == MarchType::RESOURCE) {
        number->SetText(
            Formatter::FormatNumberWithSeparators(march->Resources ? march->Resources->GetResourcesNumber() : 0));
    } else if (march->marchType == MarchType::RALLY_JOIN) {
        const base::Ref<RallyData> rally = Game().kingdom->RallyController->GetRallyById(march->rallyId);
        number->SetText(std::to_string(rally && owner ? rally->GetUserContribusionArmy(owner->UserId) : 0));
    } else {
        number->SetText(std::to_string(CountTroops(march->troops)));
    }
    // A scout has no total to show, so its number stays hidden even when the march is known; its
    // label, the alliance, remains visible.
    number->SetVisible(known && march->marchType != MarchType::SCOUT);
}

// Refills the table of details, clearing it first so that a second call does not double the lines.
// It does not look at the known flag: the details come into view by opening the row, and
// OnRowPressed makes the march known at that moment.
void IncomingMarchesController::SetRowsData(const ComponentRef& row, const base::Ref<MarchData>& march) {
    const auto table = row->Find<ListComponent>("Details/TableList");
    table->ClearRows();
    const auto line = [&table](const std::string& name, const std::string& value) {
        const ComponentRef added = table->AddRow();
        added->Find("Column1")->SetText(name);
        added->Find("Column2")->SetText(value);
    };
    switch (march->marchType) {
        case MarchType::RESOURCE:
            if (march->Resources) {
                for (const auto& [name, amount] : RSS::GetNameToAmountMapping(*march->Resources)) {
                    // Resources with an amount of 0 get no line. A shipment of 500 of one kind and
                    // 0 of another gives a table with one line.
                    if (amount > 0) {
                        line(LM::_(name), Formatter::FormatNumberWithSeparators(static_cast<double>(amount)));
                    }
                }
            }
            return;
        case MarchType::SCOUT:
            line(LM::_("ALLIANCE_SCOUTER_LEVEL", {{"{0}", ""}}), std::to_string(march->scoutingLevel));
            return;
        case MarchType::RALLY_JOIN: {
            const base::Ref<RallyData> rally = Game().kingdom->RallyController->GetRallyById(march->rallyId);
            const base::Ref<UserData> owner = march->OwnerUser.Lock();
            // The troops of a joining fleet are looked up in the rally's army group under the
            // sender's user id. If rally, owner or army is missing, the table stays empty.
            const base::Ref<ArmyData> army = rally && owner ? rally->armyGroup->GetArmy(owner->UserId) : nullptr;
            if (army && army->troops) {
                for (const auto& [code, count] : *army->troops) {
                    line(UnitName(code), std::to_string(count));
                }
            }
            return;
        }
        default:
            for (const auto& [code, count] : march->troops) {
                line(UnitName(code), std::to_string(count));
            }
    }
}

// Pressing a row makes its march known for good, until the march is removed: closing the row again
// hides the details, but the flag stays true and the header keeps the sender's name.
void IncomingMarchesController::OnRowPressed(const base::Ref<SpoilerComponent>& cell, bool shown) {
    const base::Ref<MarchData> march = cell->GetCustomParameter<MarchData>(PARAM_MARCH_DATA);
    model->SetKnowStatus(march->timerId, true);
    SetSpoilerData(cell, march, shown);
    // Opening or closing changes the space the row takes, so the layout is rebuilt from the root.
    RootComponent()->RebuildLayout();
}

void IncomingMarchesController::OnTroopsOrScoutLevelChange(const base::Ref<MarchData>& march) {
    // A null list ends the loop before its first pass.
    for (int index = 0; list && index < list->Count(); ++index) {
        const ComponentRef row = list->GetRow(index);
        if (row->GetCustomParameter<std::string>(PARAM_TIMER_ID) != march->timerId) {
            continue;
        }
        const ComponentRef cell = row->Find("MarchCell");
        // The cell must hold the march that was just reported, since a later press draws the row
        // from this parameter.
        cell->SetCustomParameter(PARAM_MARCH_DATA, march);
        SetSpoilerData(cell, march, model->GetKnowMarch(march->timerId));
        SetRowsData(row, march);
    }
}

void IncomingMarchesController::OnIncomingMarchAdded(const std::string& /*timerId*/,
                                                     const base::Ref<MarchData>& march) {
    // Joining fleets are left out here because OnIncomingRallyJoin adds their rows; handling them
    // in both places would give one march two rows.
    if (march && !IsRallyWait(march->marchType) && march->marchType != MarchType::RALLY_JOIN) {
        AddMarch(march);
    }
}

void IncomingMarchesController::OnIncomingRallyJoin(const base::Ref<RallyData>& /*rally*/,
                                                    const base::Ref<MarchData>& march) {
    if (march) {
        AddMarch(march);
    }
}

// Undoes AddMarch for one march: listener, known flag and row. The march may be null, so flag and
// row are found by the timer id alone.
void IncomingMarchesController::OnIncomingMarchRemoved(const std::string& timerId, const base::Ref<MarchData>& march) {
    if (march) {
        march->UnRegisterForTroopsChange(this);
    }
    model->RemoveInexistentMarchByTimerId(timerId);
    for (int index = 0; list && index < list->Count(); ++index) {
        const ComponentRef row = list->GetRow(index);
        if (row->GetCustomParameter<std::string>(PARAM_TIMER_ID) == timerId) {
            list->RemoveRow(row);
            // Returning right after the removal keeps the loop from going on with indexes that
            // have shifted.
            return;
        }
    }
}

// Leads from a row's icon to the ship on the map. The ship's view, the timer and the march are
// looked up first, and if one is missing the method returns with the screen still open.
void IncomingMarchesController::FindMarch(const base::Ref<ButtonComponent>& icon) {
    const auto timerId = icon->GetCustomParameter<std::string>(PARAM_TIMER_ID);
    const base::Ref<MarchVisualInfo> view = Game().kingdomScene->VisualObjects->TryGetMarchView(timerId);
    if (!view) {
        return;
    }
    const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(timerId);
    const base::Ref<MarchData> march = timer ? Game().kingdom->MarchOf(*timer) : nullptr;
    if (!march) {
        return;
    }
    // This screen is closed and the kingdom state entered before the popup is asked for, as the
    // popup points the camera at a ship in that scene. What follows works on local references and
    // no longer on the row.
    UI().Close();
    if (Flow().CurrentState() != GameFlowState::KINGDOM) {
        Flow().ChangeState(GameFlowState::KINGDOM);
    }
    MarchPopupController::Show(march, view->MarchTranform());
}

}  // namespace tidecrown
