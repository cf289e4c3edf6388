/*
 * Turns menu moves, hero levels and camera zooms into tracking records. The families subscribe to
 * game signals in OnInit; a handler filters what it hears, fills a payload with an id from NextId
 * and hands it to SendEvent. The menu family remembers the last menu, which lets it drop repeats
 * and name the predecessor. The zoom family works in two stages: camera reports restart a
 * countdown, and OnUpdate calls SendData once that has run out.
 */
#include "model/tracking/player/flow_track_events.h"

#include <cmath>

#include "base/text.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/controller_parameters.h"
#include "model/game/controller_settings.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/screen_journal.h"
#include "model/game/zoom_source.h"
#include "model/text/lm.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {

// Menu flow

void MenuFlowTrackEvent::OnInit() {
    // All four handlers end in TrackMenuFlowEvent, so its one check for repeats covers panels, the
    // popup and views alike.
    Screens().OnPanelClosed.Add(this, &MenuFlowTrackEvent::OnPanelClosed);
    Screens().OnPanelOpened.Add(this, &MenuFlowTrackEvent::OnPanelOpened);
    Screens().OnPopupOpened.Add(this, &MenuFlowTrackEvent::OnMoreOpened);
    Flow().OnStateChangeEvent.Add(this, &MenuFlowTrackEvent::OnStateChange);
}

void MenuFlowTrackEvent::OnUninit() {
    Screens().OnPanelClosed.Remove(this, &MenuFlowTrackEvent::OnPanelClosed);
    Screens().OnPanelOpened.Remove(this, &MenuFlowTrackEvent::OnPanelOpened);
    Screens().OnPopupOpened.Remove(this, &MenuFlowTrackEvent::OnMoreOpened);
    Flow().OnStateChangeEvent.Remove(this, &MenuFlowTrackEvent::OnStateChange);
}

// Asked at opening and at closing. Without it, closing the welcome panel would report the view
// beneath as a new step.
bool MenuFlowTrackEvent::IsValidControllerType(const ControllerType& type) {
    return type.Name() != "WelcomePanelController";
}

// Kingdom and Village fall to Unknown here, which is why OnStateChange passes View itself.
MenuFlowTrackEvent::MenuTypes MenuFlowTrackEvent::GetMenuType(MenuNames menu) {
    switch (menu) {
        case MenuNames::Mail:
        case MenuNames::Alliance:
        case MenuNames::More:
        case MenuNames::Quest:
        case MenuNames::Customization:
        case MenuNames::Chat:
            return MenuTypes::Bottom_bar;
        case MenuNames::Rally:
        case MenuNames::Boost:
        case MenuNames::Fleet:
        case MenuNames::Reward:
        case MenuNames::Secondary_shop:
        case MenuNames::Heal:
        case MenuNames::Incoming_march:
            return MenuTypes::Shortcut;
        case MenuNames::Resources:
        case MenuNames::Primary_shop:
        case MenuNames::Player_profile:
            return MenuTypes::Top_bar;
        default:
            return MenuTypes::Unknown;
    }
}

void MenuFlowTrackEvent::OnPanelOpened(const ControllerType& type, const std::string& /*layout*/,
                                       const ParametersRef& /*parameters*/) {
    // Looks at the journal's current parameters, not at those handed in. An opening whose current
    // parameters hold PREVIOUS_PARAMETERS leaves no record; null parameters go on to the lookup.
    const ParametersRef current = Screens().CurrentParameters();
    if (current && current->HasObject(ControllerParameters::PREVIOUS_PARAMETERS)) {
        return;
    }
    const auto& table = tracking().LastMenuDictionary;
    const auto found = table.find(type.Name());
    if (found != table.end() && IsValidControllerType(type)) {
        // Unknown asks TrackMenuFlowEvent to find the type through GetMenuType.
        TrackMenuFlowEvent(found->second, MenuTypes::Unknown);
    }
}

void MenuFlowTrackEvent::OnMoreOpened(const ControllerType& /*type*/, const std::string& layout,
                                      const ParametersRef& /*parameters*/) {
    // The popup is told by its layout name; any other popup is ignored.
    if (layout == "ExtendedMenuPopup") {
        TrackMenuFlowEvent(MenuNames::More, MenuTypes::Bottom_bar);
    }
}

// The village counts only once some menu has been recorded, so arriving there first leaves no
// record; the kingdom counts even then. Other states are ignored.
void MenuFlowTrackEvent::OnStateChange(GameFlowState state) {
    if (state == GameFlowState::KINGDOM) {
        TrackMenuFlowEvent(MenuNames::Kingdom, MenuTypes::View);
    } else if (state == GameFlowState::VILLAGE && prevMenu) {
        TrackMenuFlowEvent(MenuNames::Village, MenuTypes::View);
    }
}

void MenuFlowTrackEvent::OnPanelClosed(const ControllerType& type, const std::string& /*layout*/,
                                       const ParametersRef& /*parameters*/) {
    // While panels are still queued, the player is not yet back in a view. When Mail closes over
    // the village with an empty queue, the current state is replayed and gives a Village record
    // with Mail as its previous menu.
    if (Screens().CurrentShowPanelQueueLength() == 0 && IsValidControllerType(type)) {
        OnStateChange(Flow().CurrentState());
    }
}

void MenuFlowTrackEvent::TrackMenuFlowEvent(MenuNames menu, MenuTypes type) {
    const std::string name(base::EnumName(menu));
    // An empty optional equals no string, so the first menu passes. The test stands before NextId,
    // so a repeat uses up no id.
    if (prevMenu == name) {
        return;
    }
    if (type == MenuTypes::Unknown) {
        type = GetMenuType(menu);
    }
    auto data = std::make_unique<MenuFlowTrackEventData>();
    data->Menu_flow_id = NextId(MENU_FLOW_ID, saved().menuFlowId);
    data->Current_menu = name;
    data->Current_menu_type = std::string(base::EnumName(type));
    data->Previous_menu = prevMenu.value_or("-");
    data->Previous_menu_type = prevMenuType.value_or("-");
    prevMenu = name;
    // Reads the text out of the payload, so this must stay before the move below.
    prevMenuType = *data->Current_menu_type;
    SendEvent(std::move(data));
}

// Hero levels

void HeroLevelTrackEvent::OnInit() {
    // The heroes manager must exist by now; OnUninit allows for its being gone.
    Game().heroes->SubscribeToHeroLevelUp(this, &HeroLevelTrackEvent::TrackHeroLevelEvent);
}

void HeroLevelTrackEvent::OnUninit() {
    if (Game().heroes) {
        Game().heroes->UnsubscribeFromHeroLevelUp(this, &HeroLevelTrackEvent::TrackHeroLevelEvent);
    }
}

void HeroLevelTrackEvent::TrackHeroLevelEvent(const base::Ref<HeroData>& hero, int levelReached, int shardsLeft,
                                              int skillPoints) {
    auto data = std::make_unique<HeroLevelTrackEventData>();
    data->Hero_level_id = NextId(HERO_LEVEL_ID, saved().heroLevelId);
    data->Hero_name = hero->name_loc_key;
    data->Hero_type = LM::_(hero->kin);
    data->Level_reached = levelReached;
    data->Skill_points_gained = skillPoints;
    const base::Ref<Hero> owned = Game().heroes->GetHero(hero->hero_id);
    // The signal brings static hero data, so the running total comes from the player's own hero,
    // or is 0 when GetHero finds none.
    data->Total_skill_points_gained = owned ? owned->skillPoints : 0;
    // Asks for the level just reached: with levelReached 4 it is GetRequirements(4), not the cost
    // of level 5.
    data->Shardes_requierd = hero->GetRequirements(levelReached);
    data->Shards_available = shardsLeft;
    SendEvent(std::move(data));
}

// Draws its ids from the same counter as the level-ups, so both kinds share one sequence. The
// preset must have a hero; without heroData the name falls back to the hero's type and the kin to
// "-".
void HeroLevelTrackEvent::TrackHeroLevelFTUE(const HeroPreset& preset) {
    const Hero& hero = *preset.hero;
    auto data = std::make_unique<HeroLevelTrackEventData>();
    data->Hero_level_id = NextId(HERO_LEVEL_ID, saved().heroLevelId);
    data->Hero_name = hero.heroData ? hero.heroData->name_loc_key : hero.type;
    data->Hero_type = hero.heroData ? LM::_(hero.heroData->kin) : "-";
    data->Level_reached = hero.level;
    data->Total_skill_points_gained = hero.skillPoints;
    data->Shards_available = preset.GetAvailablePoints();
    SendEvent(std::move(data));
}

void ZoomTrackEvent::OnInit() {
    Flow().OnStateChangeEvent.Add(this, &ZoomTrackEvent::OnStateChange);
}

void ZoomTrackEvent::OnUninit() {
    Flow().OnStateChangeEvent.Remove(this, &ZoomTrackEvent::OnStateChange);
}

void ZoomTrackEvent::OnStateChange(GameFlowState state) {
    ZoomSource* camera = nullptr;
    if (state == GameFlowState::KINGDOM) {
        camera = ZoomSource::Of(ZoomSource::Scene::Sea);
        if (!camera) {
            return;
        }
        currentArea = ZoomingArea::KINGDOM;
        // The kingdom's bounds lose their fraction: a maximum of 12.7 becomes 12, and a report of
        // 12.3 is then refused by TrackZoomEvent. The city keeps its exact bounds.
        maxZoom = std::trunc(camera->MaxRubberBandZoom());
        minZoom = std::trunc(camera->MinRubberBandZoom());
    } else if (state == GameFlowState::VILLAGE) {
        camera = ZoomSource::Of(ZoomSource::Scene::City);
        if (!camera) {
            return;
        }
        currentArea = ZoomingArea::CITY;
        buildingFocusZoom = camera->FocusTargetZoom();
        maxZoom = camera->MaxRubberBandZoom();
        minZoom = camera->MinRubberBandZoom();
    }
    // 0 marks that nothing has been sent for this area; SendData then measures from defaultZoom.
    lastZoom = 0;
    if (!camera) {
        return;
    }
    // The area's own default and bounds judge the zoom that the camera reports at once; none of the area left counts.
    defaultZoom = camera->DefaultCameraZoom();
    // Drops a zoom still pending from the area left.
    newZoom = 0;
    // Removing first keeps a second visit to the same camera from leaving two subscriptions.
    camera->ZoomChanges().Remove(this, &ZoomTrackEvent::TrackZoomEvent);
    camera->ZoomChanges().Add(this, &ZoomTrackEvent::TrackZoomEvent);
    TrackZoomEvent(camera->CameraZoom());
}

// A report outside the bounds is dropped whole: it neither replaces newZoom nor restarts the
// countdown. One exactly on a bound counts.
void ZoomTrackEvent::TrackZoomEvent(float zoom) {
    if (zoom > maxZoom || zoom < minZoom) {
        return;
    }
    newZoom = zoom;
    currentZoomingTime = zoomingTime;
}

// With updates of 0.4 s, a countdown of 1.0 goes to 0.6, 0.2 and -0.2, and the fourth update calls
// SendData. From then on each update calls it again until a new zoom arrives, so SendData must
// stay quiet when nothing has changed.
void ZoomTrackEvent::OnUpdate(float deltaTime) {
    if (currentZoomingTime > 0) {
        currentZoomingTime -= deltaTime;
    } else if (initialized) {
        SendData();
    }
}

void ZoomTrackEvent::SendData() {
    if (lastZoom == 0) {
        lastZoom = defaultZoom;
    }
    // Whole parts are compared, so going from 7.2 to 7.9 sends nothing, while 7.2 to 8.1 does. A
    // newZoom of 0 means no report has been accepted since the area was entered.
    if (newZoom == 0 || std::trunc(newZoom) == buildingFocusZoom || std::trunc(newZoom) == std::trunc(lastZoom)) {
        return;
    }
    // A larger value is further out: from 6.5 to 9.2 gives Zoom_out_used 1, Zoom_in_used 0 and a
    // magnitude of 9.
    const bool out = newZoom > lastZoom;
    zoomInUses = out ? 0 : 1;
    zoomOutUses = out ? 1 : 0;
    auto data = std::make_unique<ZoomUsedTrackEventData>();
    data->Zoom_id = NextId(ZOOM_ID, saved().zoomId);
    data->Zoom_area = base::ToLower(base::EnumName(currentArea));
    data->Zoom_in_used = zoomInUses;
    data->Zoom_out_used = zoomOutUses;
    data->Zoom_magnitude = static_cast<int>(newZoom);
    SendEvent(std::move(data));
    zoomInUses = zoomOutUses = 0;
    // Moves only when a record goes out; after that the whole parts match and the repeated calls
    // from OnUpdate stop at the check above.
    lastZoom = newZoom;
}

}  // namespace tidecrown
