/*
 * Gives the shape of one economy record and of the tracker that fills it. EconomyTrackEventData is
 * a flat payload with four named resource slots plus HC and AC, each carrying an amount and a
 * balance. EconomyTrackEvent receives game actions through its handlers, describes an action in a
 * CustomData and keeps state between calls, such as the last known amounts, the current trainings
 * and the timers already reported. OnInit, OnUninit and OnPaused are overrides of the base event's
 * hooks.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/ref.h"
#include "model/network/messages/troop_records.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"
#include "model/tracking/tracking_types.h"

namespace tidecrown {

// Forward declarations are enough here because these types appear only by reference or inside a
// Ref. TroopTable differs: it is held by value in an optional, so its header has to be included.
class AllianceData;
class ReportResponseData;
class TimerCalv;
struct BuildingInfo;
struct ItemInstance;
struct NormalCraftingRequestData;
struct ResearchEventArgs;
struct TimedQuestsCollectResponseData;
class QuestInstanceData;
struct ExtendedPurchaseData;
struct Loots;
struct ResearchTimerData;
struct TimedGiftEndpointData;
// An enum class declared without an underlying type is an int, so the full definitions must not
// choose another one or the two declarations will clash.
enum class FlameState;
enum class QuestStatus;
enum class BuildAction;
enum class BuildEvent;
enum class CargoType;
enum class ShopItemAction;
enum class UnitType;

struct EconomyTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(EconomyTrackEventData);
    EconomyTrackEventData() = default;
    /// The common fields as the session events take them.
    explicit EconomyTrackEventData(const class TrackingManager& tracking);

    TrackText Action_type;
    TrackText Action_target;
    TrackText Item_code;
    TrackText Item_name;
    TrackText Source_id;
    TrackText Install_date;
    TrackText Economy_id;
    // Slot labels pair with the amount and balance of the same number: R2_name labels R2_amount
    // and R2_balance. HC and AC have no label field.
    TrackText R1_name = "Resource1";
    TrackText R2_name = "Resource2";
    TrackText R3_name = "Resource3";
    TrackText R4_name = "Resource4";
    // All start at zero, so a record that touches one currency reports 0 for the rest rather than
    // an indeterminate value.
    double R1_amount = 0, R2_amount = 0, R3_amount = 0, R4_amount = 0, HC_amount = 0, AC_amount = 0;
    double R1_balance = 0, R2_balance = 0, R3_balance = 0, R4_balance = 0, HC_balance = 0, AC_balance = 0;
};
// The names are listed by hand, since the macro sees only what it is given. A field added to the
// struct has to be added here too.
JSON_DERIVED_FIELDS(EconomyTrackEventData, SimpleTrackEventData, Action_type, Action_target, Item_code, Item_name,
                    Source_id, Install_date, Economy_id, R1_name, R2_name, R3_name, R4_name, R1_amount, R2_amount,
                    R3_amount, R4_amount, HC_amount, AC_amount, R1_balance, R2_balance, R3_balance, R4_balance,
                    HC_balance, AC_balance);

/// The player's stocks and currencies: a balance record of what production added, and a record for every action that
/// changed them, each with its amounts and balances.
class EconomyTrackEvent final : public BaseTrackEvent {
public:
    // What differs from one action to the next; the five strings correspond to Action_type,
    // Action_target, Item_code, Item_name and Source_id in the payload.
    struct CustomData {
        std::string actionType;
        std::string actionTarget;
        std::string itemCode;
        std::string itemName;
        std::string sourceId;
    };

    void EcoBallanceDataSetup(bool firstEvent);
    // Takes ownership of the payload, so the caller's pointer is null after the move and must not
    // be read again.
    void EcoActionDataSetup(std::unique_ptr<EconomyTrackEventData> data, const CustomData& custom);
    // Being const, it cannot move lastGeneratedRess or ressAmount forward; that update has to
    // happen in a non-const method.
    [[nodiscard]] double GetGeneratedRessAmount(const std::string& key, bool firstEvent) const;
    void SetRessAmount();
    void AlignLastActionToCurrent();
    void ResourcesBallance();
    void UpdateSpentAndGained(const std::string& key, double change);

    // Reported from screens and the tracking manager.
    void OnScout();
    void OnCargoChange(CargoType cargoType);
    void OnTroopsEvent(const TroopTable& troops, ActionType action, const std::string& timerId,
                       const std::string& armyId);

    std::map<std::string, double> ressAmount;
    std::map<std::string, double> lastGeneratedRess;
    // An empty optional means no table is held, which is distinct from holding a table without
    // troops.
    std::optional<TroopTable> currentTrainingNormalTroops;
    std::optional<TroopTable> currentTrainingMythicalTroops;
    std::optional<std::string> currentResearchCode;
    std::optional<std::string> currentItemCraftId;
    int buyAndUseCounter = 0;

protected:
    void OnInit() override;
    void OnUninit() override;
    void OnPaused() override;

private:
    void Send(const CustomData& custom);
    void OnConsumableAction(const std::string& itemCode, int count, ShopItemAction action, const std::string& timerId);
    // Receives a Ref, which can be null, whereas OnBuildEvent takes a plain reference and so needs
    // an existing building.
    void OnBuildStart(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void OnBuildEvent(const BuildingInfo& building, ActionType action, int id, bool instant);
    void OnResearchEnd(const ResearchEventArgs& args, bool instant, const std::string& timerId);
    void OnCollectReport(const base::Ref<ReportResponseData>& report);
    void OnTimerStart(const base::Ref<TimerCalv>& timer);
    void OnTimerCancel(const base::Ref<TimerCalv>& timer);
    void OnCargoCollected(const TimedQuestsCollectResponseData& cargo);
    /// Only a founding reaches here.
    void OnCreateAlliance(const base::Ref<AllianceData>& alliance);
    void OnHelpOffered();
    // The request is optional, so a craft reported without one passes nullopt; the item itself is
    // required.
    void OnItemsCraft(const std::optional<NormalCraftingRequestData>& request, const ItemInstance& item,
                      bool fromTimer);
    void OnResourcesSync(const base::Ref<base::Object>& data);
    void OnQuestCollect(const QuestInstanceData& quest, QuestStatus status);
    void onIAPEvent(const Loots& rewards, const ExtendedPurchaseData& purchase, const base::Action<>& finish);
    void OnFlameStateChange(FlameState state, int streak);
    void OnTimedGiftClaimed(const TimedGiftEndpointData& gift);
    void OnResearchTimerEvent(const ResearchTimerData& research, ActionType action);

    void SendOnTroopsEvent(ActionType actionType, ActionType target, UnitType unitType, bool fromTimer);
    void SendOnCraftEvent(const std::string& itemCode, const std::string& lirraKey, ActionType action, bool fromTimer);
    void SendOnResearchEvent(const std::string& researchCode, int level, ActionType action);
    void SendOnCusumableAction(const std::string& itemCode, ShopItemAction action);
    /// "From_Shop" for a purchase, "From_Inventory" for a use, empty otherwise.
    [[nodiscard]] static std::string GetItemActionType(ShopItemAction action);
    [[nodiscard]] static bool ReportHasRess(const ReportResponseData& report);

    // Keyed by timer id; being a set, it keeps an id inserted twice only once.
    std::set<std::string> _reportedTroopTimers;  // trainings and healings whose cost was told at their start
};

}  // namespace tidecrown
