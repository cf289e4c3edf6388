/*
 * Declares the menu, hero level and zoom families, each beside the payload it fills. Ids and names
 * travel as text, counts and levels as int that start at 0, so a number a family does not fill
 * stays 0. The menu family keeps its memory private, while the zoom family's working values are
 * public and change with each state change, camera report and update.
 */
#pragma once

#include <optional>
#include <string>

#include "base/enum_names.h"
#include "model/game/controller_parameters.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"
#include "model/tracking/tracking_types.h"

namespace tidecrown {

class ControllerType;
class HeroData;
class HeroPreset;
// A scoped enum declared this way has int as its underlying type, so handlers can take it by value
// here; the full definition must keep that type.
enum class GameFlowState;

struct MenuFlowTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(MenuFlowTrackEventData);

    TrackText Menu_flow_id;
    TrackText Previous_menu;
    TrackText Current_menu;
    TrackText Previous_menu_type;
    TrackText Current_menu_type;
};
JSON_DERIVED_FIELDS(MenuFlowTrackEventData, SimpleTrackEventData, Menu_flow_id, Previous_menu, Current_menu,
                    Previous_menu_type, Current_menu_type);

/// The player's way through the main menus and views, one record at each new one.
class MenuFlowTrackEvent final : public BaseTrackEvent {
public:
    // The spelling of these names goes into the records through EnumName, so a rename changes the
    // data. As an argument, Unknown also means that the type is to be looked up.
    NAMED_MEMBER_ENUM(MenuTypes, Shortcut, Bottom_bar, Top_bar, View, Unknown);

    void TrackMenuFlowEvent(MenuNames menu, MenuTypes type);
    [[nodiscard]] static bool IsValidControllerType(const ControllerType& type);
    [[nodiscard]] static MenuTypes GetMenuType(MenuNames menu);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnPanelOpened(const ControllerType& type, const std::string& layout, const ParametersRef& parameters);
    void OnPanelClosed(const ControllerType& type, const std::string& layout, const ParametersRef& parameters);
    void OnMoreOpened(const ControllerType& type, const std::string& layout, const ParametersRef& parameters);
    void OnStateChange(GameFlowState state);

    // Empty until the first record, then always set together with prevMenuType.
    std::optional<std::string> prevMenu;
    std::optional<std::string> prevMenuType;
};

struct HeroLevelTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(HeroLevelTrackEventData);

    TrackText Hero_level_id;
    TrackText Hero_name;
    TrackText Hero_type;
    int Level_reached = 0;
    // Stays 0 in records from TrackHeroLevelFTUE, as does Shardes_requierd.
    int Skill_points_gained = 0;
    int Total_skill_points_gained = 0;
    int Shardes_requierd = 0;
    int Shards_available = 0;
};
JSON_DERIVED_FIELDS(HeroLevelTrackEventData, SimpleTrackEventData, Hero_level_id, Hero_name, Hero_type, Level_reached,
                    Skill_points_gained, Total_skill_points_gained, Shardes_requierd, Shards_available);

/// Every level that a hero reaches, and the choice of the city's leader.
class HeroLevelTrackEvent final : public BaseTrackEvent {
public:
    // Also the handler that OnInit subscribes, so its parameters must match the level-up signal.
    void TrackHeroLevelEvent(const base::Ref<HeroData>& hero, int levelReached, int shardsLeft, int skillPoints);
    void TrackHeroLevelFTUE(const HeroPreset& preset);

protected:
    void OnInit() override;
    void OnUninit() override;
};

struct ZoomUsedTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(ZoomUsedTrackEventData);

    TrackText Zoom_id;
    TrackText Zoom_area;
    // In a sent record exactly one of this and Zoom_out_used is 1.
    int Zoom_in_used = 0;
    int Zoom_out_used = 0;
    int Zoom_magnitude = 0;
};
JSON_DERIVED_FIELDS(ZoomUsedTrackEventData, SimpleTrackEventData, Zoom_id, Zoom_area, Zoom_in_used, Zoom_out_used,
                    Zoom_magnitude);

/// How the player zooms in the city and on the sea map: a record for every zoom that has rested for a second.
class ZoomTrackEvent final : public BaseTrackEvent {
public:
    // Written to the record in lower case, as "city" or "kingdom".
    NAMED_MEMBER_ENUM(ZoomingArea, CITY, KINGDOM);

    void TrackZoomEvent(float zoom);
    void OnUpdate(float deltaTime) override;
    void OnStateChange(GameFlowState state);

    int zoomInUses = 0;
    int zoomOutUses = 0;
    float zoomingTime = 1.0f;  // seconds that a zoom must rest
    // Above 0 while a zoom may still be moving; at 0 or below it counts as rested.
    float currentZoomingTime = 0;
    float defaultZoom = 0;
    float newZoom = 0;
    float lastZoom = 0;
    // Taken from the city camera; a zoom whose whole part equals it is not recorded.
    float buildingFocusZoom = 0;
    // Both bounds are inclusive and are replaced on entering an area, before the first zoom is
    // judged.
    float maxZoom = 0;
    float minZoom = 0;
    ZoomingArea currentArea = ZoomingArea::CITY;

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void SendData();
};

}  // namespace tidecrown
