#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/event.h"
#include "model/economy/resources/resource.h"
#include "model/economy/resources/rss.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class BuildingContext;
struct BuildingInfo;
class ReportResponseData;
enum class BuildAction;
enum class BuildEvent;

/// The player's eight stocks, the vault and the hero shards. Between the server's answers, each of which
/// overwrites them, the stocks grow by what the city produces less what the troops eat.
class ResourcesManager final : public BaseManager {
public:
    using ShardCounts = base::OrderedMap<std::string, int>;

    ResourcesManager();

    void Init(const UserResourcesData& resources, const ShardCounts& shards, const ResourceAmounts& protectedResources);
    /// `upkeep` is what is due for this frame.
    void Update(float frameSeconds, const ResourceAmounts& upkeep);
    void Reset() override;

    /// These three answer 0 for a name that is no resource; a stock never reads below 0.
    [[nodiscard]] double GetCurrentStorageFor(std::string_view name) const;
    [[nodiscard]] double GetMaxStorehouseFor(std::string_view name) const;
    [[nodiscard]] double GetGlobalResPerHour(std::string_view name) const;
    [[nodiscard]] double GetResourceGeneratedAmount(std::string_view name) const;
    [[nodiscard]] bool HasResourceReachedCapacity(std::string_view name) const;
    [[nodiscard]] static bool IsHC(std::string_view name) { return RSS::IsHC(name); }
    /// The position in `RSS::RESOURCE_TYPES`, or -1.
    [[nodiscard]] static int GetResourceIndex(std::string_view name);
    [[nodiscard]] bool IfResourcesAvailable(const ResourceAmounts& required) const;
    /// None when nothing is missing. The hard currency is not looked at.
    [[nodiscard]] std::optional<ResourceAmounts> CalculateMissingRes(const ResourceAmounts& costs) const;

    /// Does not raise `anyResourceEvent`.
    void SetResource(std::string_view name, double amount);
    /// A negative amount leaves its stock as it is.
    void SetResources(const UserResourcesData& record);
    /// May pass the capacity. True when the whole number of units changed.
    bool AddResources(std::string_view name, double amount, bool isFromReward);
    void AddResources(const ResourceAmounts& amounts);
    void SyncResourcesWithServer(base::Action<> onSynced);

    /// How much the vault can protect.
    [[nodiscard]] double GetProtectedStorage() const { return _protectedStorage; }
    [[nodiscard]] const ResourceAmounts& ResourceInVault() const { return _resourceInVault; }
    void SetResourceInVault(const std::string& name, double amount);
    void SetResourcesInVault(const ResourceAmounts& amounts);

    [[nodiscard]] int GetShards(std::string_view shardId) const { return _shardStorage.ValueOr(shardId); }
    void AddShards(const std::string& shardId, int quantity);
    void AddShards(const ShardCounts& shards);
    /// Raises no event: a level-up pays through this.
    void SetShards(const std::string& shardId, int value) { _shardStorage[shardId] = value; }

    /// Both forms call the listener at once.
    template <std::derived_from<base::Object> Owner>
    void SubscribeToResourceUpdates(Owner* owner, auto listener) {
        anyResourceEvent.Add(owner, listener);
        CallOnce<>(owner, listener);
    }
    void SubscribeToResourceUpdates(std::string_view name, auto* owner, auto listener) {
        _resources.at(name).amountChangedEvent.Add(owner, listener);
        CallOnce<double>(owner, listener, GetCurrentStorageFor(name));
    }
    void UnsubscribeFromResourceUpdates(auto* owner, auto method) { anyResourceEvent.Remove(owner, method); }
    void UnsubscribeFromResourceUpdates(std::string_view name, auto* owner, auto method) {
        _resources.at(name).amountChangedEvent.Remove(owner, method);
    }
    auto SubscribeToMaxCapacityReached(std::string_view name, auto... listener) {
        return _resources.at(name).maxCapacityReachedEvent.Add(listener...);
    }
    void UnsubscribeToMaxCapacityReached(std::string_view name, auto... listener) {
        _resources.at(name).maxCapacityReachedEvent.Remove(listener...);
    }
    auto SubscribeToAnyShardUpdates(auto... listener) { return shardUpdatedEvent.Add(listener...); }
    void UnSubscribeToAnyShardUpdates(auto... listener) { shardUpdatedEvent.Remove(listener...); }

    /// Raised in every frame, once for each stock that production has moved.
    base::Event<> anyResourceEvent;
    base::Event<> vaultResourcesUpdatedEvent;
    /// The shard id and its new total.
    base::Event<const std::string&, int> shardUpdatedEvent;
    /// Before a stock of the hard currency falls.
    base::Event<> onHardCurrencySpent;
    /// The stocks were fetched again because of this report or march.
    base::Event<const base::Ref<base::Object>&> OnServerSync;

    /// Fetches the stocks again, and then raises `OnServerSync` with the cause.
    void SyncBecauseOf(base::Ref<base::Object> cause);
    /// The mail, made after the stocks, is wired to this by the program: a shipment has arrived, or the city may have
    /// been plundered.
    void OnReportAdded(const base::Ref<ReportResponseData>& report);

private:
    template <class... Args>
    static void CallOnce(auto* owner, auto listener, Args... args) {
        base::Event<Args...> once;
        once.Add(owner, listener);
        once.Raise(args...);
    }

    void RecalcResourcesGeneration();
    void AddOutputOf(const BuildingInfo& building);
    void OnBuildingEvent(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);

    base::OrderedMap<std::string, Resource> _resources;
    double _protectedStorage = 0;
    ResourceAmounts _resourceInVault;
    ShardCounts _shardStorage;
    base::Ref<BuildingContext> _buildingContext;
};

}  // namespace tidecrown
