/*
 * Shows one fleet under way in a small popup while the camera follows its ship. Show fetches the
 * destination tile and opens the panel with march, ship and tile as parameters; InitObjects reads
 * them, points the camera and fills in colour, owner, action, target and task bar. The popup
 * closes on a click outside its window, on a press of a HUD button, or when the task bar has no
 * state left. Destroy releases the camera, whichever of these ways was taken.
 */
#include "view/screens/kingdom/marches/march_popup_controller.h"

#include "engine/scene/node.h"
#include "layouts/MarchPopup.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/tiles/tile_data.h"
#include "model/kingdom/users/user_data.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/screens/hud/hud_controller.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_MarchPopup;

constexpr const char* RETURNING = "PRG_SAIL_RETURNING";

// A missing tile counts as NONE, so a result of GATHERING or ENCAMPMENT proves that the tile is
// there.
MapElementType KindOf(const base::Ref<TileData>& tile) {
    return tile ? tile->elementType : MapElementType::NONE;
}

}  // namespace

// InitObjects dereferences the march without a test, so it relies on a bag that carries one. The
// timer is looked up anew, because it can run out between the request for the tile and the opening
// of the panel.
void MarchPopupController::RegisterValidation() {
    ControllerParametersValidator::AddValidationMethod(PaxUINames::MARCH_POPUP, [](const ControllerParameters& bag) {
        const auto march = bag.GetObject<MarchData>(PARAM_MARCH_DATA);
        return march && TimersManager::GetTimer(march->timerId);
    });
}

void MarchPopupController::Show(const base::Ref<MarchData>& march, const base::Ref<engine::Node>& ship) {
    if (UI().IsPanelOfTypeOpen<MarchPopupController>()) {
        return;
    }
    // The ship is held weakly so that waiting for the tile does not keep the node alive. If it has
    // gone by then, Lock gives null and InitObjects leaves the camera where it is.
    Game().kingdom->ForceGetTileData(
        march->DestinationTile(), [march, ship = base::Weak<engine::Node>(ship)](const base::Ref<TileData>& tile) {
            // Tested a second time because another popup may have opened while the tile's data was
            // awaited; without this, two quick presses could open two.
            if (UI().IsPanelOfTypeOpen<MarchPopupController>()) {
                return;
            }
            UI().ShowPanel(PaxUINames::MARCH_POPUP, ControllerParameters::Empty()
                                                        ->AddParameter(PARAM_MARCH_DATA, march)
                                                        ->AddParameter(PARAM_TRANSFORM, ship.Lock())
                                                        ->AddBoolParameter(PaxUIManager::HUD_VISIBLE, true)
                                                        ->AddParameter(PARAM_TILE_DATA, tile));
        });
}

// Returns a key and not the text; InitObjects passes it through LM::_. For types with both
// directions, the returning state is tested first and outranks the kind of the destination. An
// attack on a GATHERING tile gives MARCH_KICK_RSS on the way out and PRG_SAIL_RETURNING on the way
// back.
std::string MarchPopupController::GetActionText(const MarchData& march, const base::Ref<TileData>& destination) {
    const bool back = march.Returning;
    const MapElementType kind = KindOf(destination);
    switch (march.marchType) {
        case MarchType::ATTACK:
            return back                                 ? RETURNING
                   : kind == MapElementType::GATHERING  ? "MARCH_KICK_RSS"
                   : kind == MapElementType::ENCAMPMENT ? "MARCH_KICK_ANCHORAGE"
                                                        : "SAIL_ATTACK";
        case MarchType::SCOUT:
            return back                                 ? RETURNING
                   : kind == MapElementType::GATHERING  ? "MARCH_SCOUTING_RSS"
                   : kind == MapElementType::ENCAMPMENT ? "MARCH_SCOUTING_ANCHORAGE"
                                                        : "SAIL_SCOUTING";
        case MarchType::REINFORCE:
            return "SAIL_REINFORCING";
        case MarchType::REINFORCE_RETURN:
        case MarchType::GATHER_RETURN:
        case MarchType::ENCAMP_RETURN:
        case MarchType::RETURN_MARCH:
            return RETURNING;
        case MarchType::RALLY_ATTACK:
        case MarchType::RALLY_WAIT:
        case MarchType::RALLY_LATE_WAIT:
            return back ? RETURNING : "MARCH_LEAD_RALLY_AGAINST";
        case MarchType::RALLY_JOIN:
            return back ? RETURNING : "MARCH_JOIN_RALLY_LEDBY";
        case MarchType::GATHER_OUTWARD:
        case MarchType::GATHER_STATIC:
            // A gathering tile with an owner means that someone has to be driven off, and one
            // without an owner is simply gathered. The destination may be dereferenced here, as
            // the comparison before it fails for a null tile.
            return back                                                                 ? RETURNING
                   : kind == MapElementType::GATHERING && destination->OwnerUser.Lock() ? "MARCH_KICK_RSS"
                                                                                        : "MARCH_GATHERING";
        case MarchType::ENCAMP_OUTWARD:
            return back ? RETURNING : "MARCH_SAILING_TO";
        case MarchType::ENCAMP_STATIC:
            return back ? RETURNING : "SAIL_ANCHORED";
        case MarchType::RESOURCE:
            return back ? RETURNING : "MARCH_SHIP_RSSTO";
        case MarchType::NONE:
            return {};
    }
    return {};
}

void MarchPopupController::InitObjects() {
    BreadcrumbsController::InitObjects();
    const base::Ref<MarchData> march = Parameters()->GetObject<MarchData>(PARAM_MARCH_DATA);
    tileData = Parameters()->GetObject<TileData>(PARAM_TILE_DATA);
    timerId = march->timerId;
    const base::Ref<engine::Node> ship = Parameters()->GetObject<engine::Node>(PARAM_TRANSFORM);
    const base::Ref<KingdomCamera> camera = KingdomCamera::Instance();
    // The camera is left alone if it already follows a target. It jumps to the ship first and then
    // follows, so the chase starts at the ship and not from a distant point.
    if (camera && ship && !camera->IsFollowingTarget()) {
        camera->GoTo(ship->Position());
        camera->FollowTarget(ship);
    }
    const base::Ref<TimerCalv> timer = TimersManager::GetTimer(timerId);

    const ComponentRef root = RootComponent();
    root->SubscribeToClick(this, &MarchPopupController::CloseMarchPopup);
    vg = Find(Layout::PATH_V_GROUP);
    // The root closes the popup on a click, so the window gets a handler of its own that does
    // nothing.
    vg->SubscribeToClick(this, [] {});

    // The timer can be null here. Because it is part of this condition, the branch for the
    // player's own fleet may use it without another test.
    const bool own = timer && Game().user->userData->UserId == timer->UserId();
    const base::Ref<UserData> owner = march->OwnerUser.Lock();
    const ComponentRef frame = Find(Layout::PATH_MARCH_POPUP_FRAME);
    // Own fleets are told apart by the timer's user id, others by the alliance of the march's
    // owner.
    frame->SetColor(own ? Colors::USER : Game().user->IsAlly(owner) ? Colors::FRIEND : Colors::ENEMY);
    frame->SetRaycastTarget(false);
    Find(Layout::PATH_POPUP_NAME)->SetText(owner ? owner->FullName() : std::string());

    const char* variant = TASK_VARIANTS[0];
    const auto deployed = Find<ButtonComponent>(Layout::PATH_POPUP_ICON_RIGHT);
    if (own) {
        deployed->SubscribeOnPressEvent(
            this, [this] { CallNextPanel(PaxUINames::DEPLOYED_TROOPS, ControllerParameters::Empty()); });
        // Cancelling is tested before the speed-up, since its bar offers both. A timer that can be
        // cancelled and sped up gets Task_CF, one that can just be sped up gets Task_F, and a
        // fleet of another player keeps the plain Task.
        variant = timer->CanBeCanceled()            ? TASK_VARIANTS[2]
                  : !timer->SpeedUpAction().empty() ? TASK_VARIANTS[1]
                                                    : TASK_VARIANTS[0];
    } else {
        deployed->Hide();
    }
    Find(Layout::PATH_POPUP_ICON_LEFT)->Hide();

    Find(Layout::PATH_ACTION_TEXT)->SetText(LM::_(GetActionText(*march, tileData)));
    const ComponentRef target = Find(Layout::PATH_TARGET_TEXT);
    if (march->Returning) {
        target->Hide();
    } else {
        // An outward ENCAMP_OUTWARD march gets a fixed text instead of a name taken from the tile.
        // A returning fleet has no target line at all.
        target->SetText(march->marchType == MarchType::ENCAMP_OUTWARD ? LM::_("OPEN_SEA")
                                                                      : TextUtils::GetOwnerTileOrTileName(tileData));
    }

    for (const char* name : TASK_VARIANTS) {
        const ComponentRef bar = Find(Layout::PATH_POPUP_WINDOW)->GetChild(name);
        // The string_view makes this a comparison of the text and not of two pointers.
        bar->SetVisible(name == std::string_view(variant));
    }
    task = Find(Layout::PATH_POPUP_WINDOW)->GetChild(variant);
    const auto bar = task.As<TaskComponent>();
    // The bar picks its timer by id. The id is captured by value, so the test does not need this
    // controller, while the state callback does and is therefore Guarded.
    bar->InitTimer([id = timerId](const base::Ref<TimerCalv>& candidate) { return candidate->TimerId() == id; },
                   Guarded([this] { OnTaskState(); }));
    bar->SetSingleLineText();
    UI().OnButtonPressed.Add(this, &MarchPopupController::OnHudInteraction);
}

// Runs on changes of the task bar. It only closes the popup; the camera is released by Destroy.
void MarchPopupController::OnTaskState() {
    if (!task.As<TaskComponent>()->State()) {
        UI().Close();
    }
}

void MarchPopupController::CloseMarchPopup() {
    UI().Close();
    if (const base::Ref<KingdomCamera> camera = KingdomCamera::Instance()) {
        camera->UnFollowTarget();
    }
}

// Show keeps the HUD visible, so its buttons can be pressed while the popup is open. A press there
// closes the popup; presses on buttons elsewhere, including the popup's own, are ignored.
void MarchPopupController::OnHudInteraction(const base::Ref<ButtonComponent>& button) {
    if (button && button->IsComponentOf<HUDController>()) {
        CloseMarchPopup();
    }
}

void MarchPopupController::Destroy() {
    BreadcrumbsController::Destroy();
    // Releasing the camera here covers closings that do not go through CloseMarchPopup, such as a
    // finished timer.
    if (const base::Ref<KingdomCamera> camera = KingdomCamera::Instance()) {
        camera->UnFollowTarget();
    }
    UI().OnButtonPressed.Remove(this, &MarchPopupController::OnHudInteraction);
}

}  // namespace tidecrown
