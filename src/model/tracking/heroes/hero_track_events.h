#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/enum_names.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/heroes/boost_track_events.h"
#include "model/tracking/track_event_data.h"
#include "model/tracking/tracking_types.h"

namespace tidecrown {

class HeroData;
class HeroPreset;
class HeroSkillData;
struct HeroSupportRequestData;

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
JSON_DERIVED_FIELDS(HeroEquipmentEventData, SimpleTrackEventData, Equipment_id, Hero_name, Action, Is_main_hero, Weapon,
                    Weapon_gems, Weapon_rarity, Helmet, Helmet_gems, Helmet_rarity, Body_armor, Body_armor_gems,
                    Body_armor_rarity, Footwear, Footwear_gems, Footwear_rarity, Accessory1, Accessory1_gems,
                    Accessory1_rarity, Accessory2, Accessory2_gems, Accessory2_rarity);

struct EquipmentBoostsTrackEventData : BoostsTrackEventsData {
    TRACK_PAYLOAD(EquipmentBoostsTrackEventData);

    TrackText Equipment_id;
};
JSON_DERIVED_FIELDS(EquipmentBoostsTrackEventData, BoostsTrackEventsData, Equipment_id);

struct HeroSupportTrackEventData final : EquipmentBoostsTrackEventData {
    TRACK_PAYLOAD(HeroSupportTrackEventData);

    TrackText Support_hero_id;
    TrackText Hero_name;
    TrackText Action;
};
JSON_DERIVED_FIELDS(HeroSupportTrackEventData, EquipmentBoostsTrackEventData, Support_hero_id, Hero_name, Action);

struct HeroSkillsTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(HeroSkillsTrackEventData);

    TrackText Hero_skill_id;
    TrackText Hero_name;
    int Hero_level = 0;
    TrackText Hero_type;
    TrackText Skill_name;
    int Skill_level_reached = 0;
    TrackText Total_bonus;
    int Skill_points_remaining = 0;
    int Skill_points_invested = 0;
    int Total_skill_points_gained = 0;
};
JSON_DERIVED_FIELDS(HeroSkillsTrackEventData, SimpleTrackEventData, Hero_skill_id, Hero_name, Hero_level, Hero_type,
                    Skill_name, Skill_level_reached, Total_bonus, Skill_points_remaining, Skill_points_invested,
                    Total_skill_points_gained);

/// One skill point as the skill popup shows it once the point is assigned.
struct AssignedSkillPoint {
    base::Ref<HeroPreset> preset;
    base::Ref<HeroData> hero;
    base::Ref<HeroSkillData> skill;
    int level = 0;            // the skill's level on screen
    int pointsRemaining = 0;  // the preset's points less those assigned on screen
};

/// Each skill point that the player assigns in the skill popup, which adds this to its own event while it is open.
class HeroSkillsTrackEvent final : public BaseTrackEvent {
public:
    void TrackHeroSkillEvent(const AssignedSkillPoint& point);

    /// The skill-point currency of the first heroes, by their names.
    const std::map<std::string, std::string> heroesSkillPoints = {
        {"hector", "HECTOR_SKILL_POINT"}, {"artemis", "ARTEMIS_SKILL_POINT"}, {"poseidon", "POSEIDON_SKILL_POINT"}};
};

/// What each preset wears, at every change of its equipment and of the active preset, and the modifiers of what the
/// active preset wears.
class HeroEquipmentEvent final : public BaseTrackEvent {
public:
    NAMED_MEMBER_ENUM(SlotType, Helmet, Weapon, Armor, Feet, Accessory);

    void TrackHeroEquipment(const std::string& presetId, HeroEquipmentAction action);
    void OnActiveHeroChange(const base::Ref<HeroPreset>& preset);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void FindEventInfo(const std::string& presetId, HeroEquipmentAction action);
    void SendEquipmentBoostsEvent() const;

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
