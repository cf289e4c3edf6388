/*
 * Defines the payloads that describe hero equipment and support heroes, and the events that report
 * them. The payloads build on each other by inheritance, each adding its own fields to those of
 * its base. The event classes have public handlers for a change of equipment or support and for a
 * new active preset, and override the init and uninit hooks of their base.
 */
#pragma once

#include <memory>
#include <string>

#include "base/enum_names.h"
#include "tracking/base_track_event.h"
#include "tracking/heroes/boost_track_events.h"
#include "tracking/track_event_data.h"
#include "tracking/tracking_types.h"

namespace tidecrown {

class HeroPreset;
struct HeroSupportRequestData;

// One flat row with a name, a gem count and a rarity for each of six places. A place that is not
// filled in keeps its defaults, a dash and two zeros.
struct HeroEquipmentEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(HeroEquipmentEventData);

    TrackText Equipment_id;
    TrackText Hero_name = "-";
    TrackText Action;
    int Is_main_hero = 0;
    TrackText Weapon = "-";
    int Weapon_gems = 0;
    int Weapon_rarity = 0;
    TrackText Helmet = "-";
    int Helmet_gems = 0;
    int Helmet_rarity = 0;
    TrackText Body_armor = "-";
    int Body_armor_gems = 0;
    int Body_armor_rarity = 0;
    TrackText Footwear = "-";
    int Footwear_gems = 0;
    int Footwear_rarity = 0;
    TrackText Accessory1 = "-";
    int Accessory1_gems = 0;
    int Accessory1_rarity = 0;
    TrackText Accessory2 = "-";
    int Accessory2_gems = 0;
    int Accessory2_rarity = 0;
};
// The base is named as well, so that its fields are written along with these. A field added to the
// struct has to be added here too.
JSON_DERIVED_FIELDS(HeroEquipmentEventData, SimpleTrackEventData, Equipment_id, Hero_name, Action, Is_main_hero, Weapon,
                    Weapon_gems, Weapon_rarity, Helmet, Helmet_gems, Helmet_rarity, Body_armor, Body_armor_gems,
                    Body_armor_rarity, Footwear, Footwear_gems, Footwear_rarity, Accessory1, Accessory1_gems,
                    Accessory1_rarity, Accessory2, Accessory2_gems, Accessory2_rarity);

// Left open for inheritance, since the support payload below extends it.
struct EquipmentBoostsTrackEventData : BoostsTrackEventsData {
    TRACK_PAYLOAD(EquipmentBoostsTrackEventData);

    TrackText Equipment_id;
};
JSON_DERIVED_FIELDS(EquipmentBoostsTrackEventData, BoostsTrackEventsData, Equipment_id);

// Takes Equipment_id and the fields of the boosts payload from its bases, so one row holds both
// the support hero and the modifiers.
struct HeroSupportTrackEventData final : EquipmentBoostsTrackEventData {
    TRACK_PAYLOAD(HeroSupportTrackEventData);

    TrackText Support_hero_id;
    TrackText Hero_name;
    TrackText Action;
};
JSON_DERIVED_FIELDS(HeroSupportTrackEventData, EquipmentBoostsTrackEventData, Support_hero_id, Hero_name, Action);

/// What each preset wears, at every change of its equipment and of the active preset, and the modifiers of what the
/// active preset wears.
class HeroEquipmentEvent final : public BaseTrackEvent {
public:
    // There is one Accessory value but two accessory places in the payload, so the slot type alone
    // does not tell whether Accessory1 or Accessory2 is meant.
    NAMED_MEMBER_ENUM(SlotType, Helmet, Weapon, Armor, Feet, Accessory);

    void TrackHeroEquipment(const std::string& presetId, HeroEquipmentAction action);
    void OnActiveHeroChange(const base::Ref<HeroPreset>& preset);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void FindEventInfo(const std::string& presetId, HeroEquipmentAction action);
    // Const, so it cannot replace the payload held in `data`.
    void SendEquipmentBoostsEvent() const;

    // Null until a payload is stored, and freed together with the event.
    std::unique_ptr<HeroEquipmentEventData> data;
};

/// The support heroes of the active preset and their modifiers, at every change of them and of the active preset.
class HeroSupportTrackEvent final : public BaseTrackEvent {
public:
    void TrackHeroSupportEvent(const HeroSupportRequestData& request, HeroEquipmentAction action);
    void OnActiveHeroChange(const base::Ref<HeroPreset>& preset);

protected:
    void OnInit() override;
    void OnUninit() override;
};

}  // namespace tidecrown
