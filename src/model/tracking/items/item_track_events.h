/*
 * Declares the records for shards, merges, chests, shortcuts and boosts, together with the event
 * classes that fill and send them. A record is a plain structure whose fields are listed again for
 * JSON, and its first field is the id that the sending class takes from a saved counter. The
 * handlers are public, while subscribing and unsubscribing stay protected behind the base class's
 * OnInit and OnUninit.
 */
#pragma once

#include <memory>
#include <string>

#include "base/enum_names.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

class ItemData;
class ReportResponseData;
class ShortcutInfo;
struct CargoQuestItem;
struct Loots;
// Declared without their values, these enums have int as underlying type and can be passed by
// value in the signatures below. Code that names a value needs the full definition.
enum class CargoType;
enum class QuestStatus;
struct TimedGiftEndpointData;

struct HeroShardsTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(HeroShardsTrackEventData);

    TrackText Hero_shards_id;
    // Id of the quest, the battle or the item use that brought the shards.
    TrackText Source;
    TrackText Hero_name;
    int Amount = 0;
};
// Fields are named here by hand, so one added to the structure has to be added to this list too.
JSON_DERIVED_FIELDS(HeroShardsTrackEventData, SimpleTrackEventData, Hero_shards_id, Source, Hero_name, Amount);

struct MergingTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(MergingTrackEventData);

    TrackText Merging_id;
    TrackText Object_type;
    // The material's lirra_key, or its code if the design data does not know it.
    TrackText Object_name;
    // The rarity that the merge produced, not the one it used up.
    int Object_rarity = 0;
};
JSON_DERIVED_FIELDS(MergingTrackEventData, SimpleTrackEventData, Merging_id, Object_type, Object_name, Object_rarity);

struct ChestOpenedTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(ChestOpenedTrackEventData);

    TrackText Chest_id;
    // How many chests the gift held, from 0 to 2.
    int Chest_number = 0;
};
JSON_DERIVED_FIELDS(ChestOpenedTrackEventData, SimpleTrackEventData, Chest_id, Chest_number);

struct CustomizationUsedTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(CustomizationUsedTrackEventData);

    TrackText Customization_id;
    TrackText View;
    // Either "top" or "right", from ShortcutPositions in lower case.
    TrackText Customization_area;
    int Customization_position = 0;
    // A shortcut's LirraKey, or "empty" for a cleared slot. Previous_menu holds the name that the
    // change event passed in.
    TrackText New_menu;
    TrackText Previous_menu;
};
JSON_DERIVED_FIELDS(CustomizationUsedTrackEventData, SimpleTrackEventData, Customization_id, View, Customization_area,
                    Customization_position, New_menu, Previous_menu);

struct TemporaryBoostsTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(TemporaryBoostsTrackEventData);

    TrackText Temporary_boost_id;
    TrackText Boost_name;
    int Boost_duration = 0;
};
JSON_DERIVED_FIELDS(TemporaryBoostsTrackEventData, SimpleTrackEventData, Temporary_boost_id, Boost_name,
                    Boost_duration);

/// Hero shards that battles and chests bring.
class HeroShardsTrackEvent final : public BaseTrackEvent {
public:
    // Takes only the player's own loot from the report.
    void OnReportAdded(const ReportResponseData& report);
    /// `rewards` is null when the action brought none.
    void OnItemAction(const Loots* rewards);
    // Acts on claimed quests with shard rewards; the cargo type is not used.
    void OnHeroShardsEvent(const CargoQuestItem& quest, QuestStatus status, CargoType cargoType);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void Send(const std::string& source, const std::string& hero, int amount);
};

/// Materials merged into a better rarity.
class MergingTrackEvent final : public BaseTrackEvent {
public:
    NAMED_MEMBER_ENUM(MergingItemTypes, Materials, Gem);

    // Cost and result are not used here; InventoryTrackEvent reports them from the same merge.
    void OnMerge(const std::string& code, int newRarity, int cost, int result);

protected:
    void OnInit() override;
    void OnUninit() override;
};

/// The chests of the timed gift, once claimed.
class ChestOpenedTrackEvent final : public BaseTrackEvent {
public:
    void OnChestClaimed(const TimedGiftEndpointData& gift);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    // The last record sent, null until the first claim. It is owned here, and the copy that was
    // sent is separate.
    std::unique_ptr<ChestOpenedTrackEventData> data;
};

/// Changes of the HUD's shortcuts.
class CustomizationUsedTrackEvent final : public BaseTrackEvent {
public:
    NAMED_MEMBER_ENUM(ShortcutPositions, TOP, RIGHT);

    // `previous` is the name of the former content, and a call in which it equals the new one
    // sends nothing.
    void TrackCustomizationUsedEvent(const base::Ref<ShortcutInfo>& slot, const std::string& previous);

protected:
    void OnInit() override;
    void OnUninit() override;
};

/// Boost items that start to work.
class TemporaryBoostsTrackEvent final : public BaseTrackEvent {
public:
    void OnTemporaryBoost(const std::string& itemCode);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    // Null until the first boost, then the last one reported.
    std::unique_ptr<TemporaryBoostsTrackEventData> data;
};

}  // namespace tidecrown
