/*
 * Keeps the player's stocks, vault amounts and shard counts in memory. The constructor creates the
 * stocks, Init fills them, and Update then moves them frame by frame at rates that
 * RecalcResourcesGeneration sums over the city's buildings. A change to a building or to the
 * modifiers in the building context triggers that sum again. Server records replace the amounts
 * through SetResources, while rewards and refunds add to them through AddResources. Listeners hear
 * of changes either per stock or through anyResourceEvent.
 */
#include "model/economy/resources/resources_manager.h"

#include <algorithm>

#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/modifiers/building_context.h"
#include "model/economy/sea_queries.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/report_messages.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

namespace {

// Init fills the vault for these names alone; a name absent from its argument is entered as 0.
constexpr std::array VAULT_RESOURCES = {RSS::RESOURCE1, RSS::RESOURCE2, RSS::RESOURCE3, RSS::RESOURCE4};

/// The record's keys are the names of the resources.
void ForEachAmount(const UserResourcesData& record, auto visit) {
    // Amounts arrive as 64-bit integers and are widened to double, because the stocks hold
    // fractions of a unit between frames.
    base::json::ForEachField<std::int64_t>(
        record, [&](std::string_view name, std::int64_t amount) { visit(name, static_cast<double>(amount)); });
}

}  // namespace

// The stocks are created here and no other method adds one, so the lookups with at() rely on the
// name being in RSS::RESOURCE_TYPES. The building manager must already exist.
ResourcesManager::ResourcesManager() {
    for (const char* name : RSS::RESOURCE_TYPES) {
        _resources.TryAdd(name, {});
    }
    Game().buildings->SubscribeToBuildingUpdates(this, &ResourcesManager::OnBuildingEvent);
}

// The context has to exist before the first recalculation, which returns early without it.
// Capacities and rates are thus in place before the first amounts are set. The shards are added to
// what is held, so the totals match the argument when the storage starts out empty.
void ResourcesManager::Init(const UserResourcesData& resources, const ShardCounts& shards,
                            const ResourceAmounts& protectedResources) {
    _buildingContext = base::Make<BuildingContext>(true, true);
    _buildingContext->contextModifiedEvent.Add(this, &ResourcesManager::RecalcResourcesGeneration);
    RecalcResourcesGeneration();

    ForEachAmount(resources, [this](std::string_view name, double amount) { SetResource(name, amount); });
    for (const char* name : VAULT_RESOURCES) {
        SetResourceInVault(name, protectedResources.ValueOr(name));
    }
    AddShards(shards);
}

void ResourcesManager::Update(float frameSeconds, const ResourceAmounts& upkeep) {
    for (auto& [name, resource] : _resources) {
        // With a generator of 7200 per hour, a frame of 0.5 seconds yields 0.5 * 7200 / 3600 = 1
        // unit. If 0.25 is due as upkeep, the stock moves by 0.75; if 3 is due, it moves by -2.
        const double produced = frameSeconds * resource.generator / RSS::SECONDS_IN_HOUR;
        // Troops eat only of what the city produces.
        if (produced > 0 && resource.Produce(produced - upkeep.ValueOr(name))) {
            anyResourceEvent.Raise();
        }
    }
}

void ResourcesManager::Reset() {
    Game().buildings->UnsubscribeFromBuildingUpdates(this, &ResourcesManager::OnBuildingEvent);
    // The context is missing if Init has not run.
    if (_buildingContext) {
        _buildingContext->contextModifiedEvent.RemoveAll(this);
    }
}

double ResourcesManager::GetCurrentStorageFor(std::string_view name) const {
    const Resource* resource = _resources.Find(name);
    return resource ? std::max(resource->currentStorage, 0.0) : 0;
}

double ResourcesManager::GetMaxStorehouseFor(std::string_view name) const {
    const Resource* resource = _resources.Find(name);
    return resource ? resource->maxStorage : 0;
}

double ResourcesManager::GetGlobalResPerHour(std::string_view name) const {
    const Resource* resource = _resources.Find(name);
    return resource ? resource->generator : 0;
}

double ResourcesManager::GetResourceGeneratedAmount(std::string_view name) const {
    // Unlike the three getters above, this one and the next need a name that the constructor
    // added.
    return _resources.at(name).generatedResources;
}

bool ResourcesManager::HasResourceReachedCapacity(std::string_view name) const {
    return _resources.at(name).reachedMaxCapacity;
}

// Resource1 gives 0, hard_currency 6 and alliance_currency 7.
int ResourcesManager::GetResourceIndex(std::string_view name) {
    const auto found = std::find(RSS::RESOURCE_TYPES.begin(), RSS::RESOURCE_TYPES.end(), name);
    return found == RSS::RESOURCE_TYPES.end() ? -1 : static_cast<int>(found - RSS::RESOURCE_TYPES.begin());
}

// An unknown name counts as a stock of 0, so a positive amount of it cannot be met. An empty list
// is met. The hard currency is checked here, unlike in CalculateMissingRes.
bool ResourcesManager::IfResourcesAvailable(const ResourceAmounts& required) const {
    return std::ranges::none_of(required,
                                [this](const auto& entry) { return GetCurrentStorageFor(entry.first) < entry.second; });
}

std::optional<ResourceAmounts> ResourcesManager::CalculateMissingRes(const ResourceAmounts& costs) const {
    ResourceAmounts missing;
    for (const auto& [name, cost] : costs) {
        // A cost of 500 against a stock of 320 is reported as 180; a stock that exactly covers its
        // cost is left out.
        if (const double shortfall = cost - GetCurrentStorageFor(name); shortfall > 0 && !IsHC(name)) {
            missing[name] = shortfall;
        }
    }
    return missing.empty() ? std::nullopt : std::optional(std::move(missing));
}

void ResourcesManager::SetResource(std::string_view name, double amount) {
    // The comparison comes before the write, so listeners still read the old amount. Both sides
    // are raised to at least 0, so a change from one negative amount to another does not count as
    // spending.
    if (IsHC(name) && std::max(amount, 0.0) < GetCurrentStorageFor(name)) {
        onHardCurrencySpent.Raise();
    }
    _resources.at(name).SetStorage(amount);
}

void ResourcesManager::SetResources(const UserResourcesData& record) {
    ForEachAmount(record, [this](std::string_view name, double amount) {
        if (amount >= 0) {
            SetResource(name, amount);
        }
    });
    // Raised once for the whole record, even if no amount differs from before.
    anyResourceEvent.Raise();
}

bool ResourcesManager::AddResources(std::string_view name, double amount, bool isFromReward) {
    if (amount <= 0) {
        return false;
    }
    Resource& resource = _resources.at(name);
    const bool changed = resource.SetStorage(resource.currentStorage + amount);
    // A reward raises the event even when the whole number of units stays the same. Callers that
    // pass false have to raise it themselves if they need it, as the overload below does.
    if (isFromReward) {
        anyResourceEvent.Raise();
    }
    return changed;
}

void ResourcesManager::AddResources(const ResourceAmounts& amounts) {
    bool changed = false;
    for (const auto& [name, amount] : amounts) {
        // The |= operator evaluates the call for each entry. A short-circuiting || would stop
        // adding stocks after the first change.
        changed |= AddResources(name, amount, false);
    }
    if (changed) {
        anyResourceEvent.Raise();
    }
}

void ResourcesManager::SyncResourcesWithServer(base::Action<> onSynced) {
    Requests().GetResources(Guarded([this, onSynced = std::move(onSynced)](const GetResourcesResponseData& response) {
        // An answer without resources leaves the stocks alone, but the callback still runs.
        if (response.resources) {
            SetResources(*response.resources);
        }
        base::CallIfSet(onSynced);
    }));
}

void ResourcesManager::SetResourceInVault(const std::string& name, double amount) {
    _resourceInVault[name] = amount;
    vaultResourcesUpdatedEvent.Raise();
}

void ResourcesManager::SetResourcesInVault(const ResourceAmounts& amounts) {
    for (const auto& [name, amount] : amounts) {
        SetResourceInVault(name, amount);
    }
}

void ResourcesManager::AddShards(const std::string& shardId, int quantity) {
    // An id not seen before starts from 0. The sum is stored before the event is raised, so 10
    // held plus 5 sends 15 and GetShards agrees.
    shardUpdatedEvent.Raise(shardId, _shardStorage[shardId] += quantity);
}

void ResourcesManager::AddShards(const ShardCounts& shards) {
    for (const auto& [shardId, quantity] : shards) {
        AddShards(shardId, quantity);
    }
}

void ResourcesManager::RecalcResourcesGeneration() {
    // At login the city is built before the stocks arrive.
    if (!_buildingContext) {
        return;
    }
    _protectedStorage = 0;
    // The sums are rebuilt from 0, since AddOutputOf adds to them; without this, each building
    // event would count the whole city again.
    for (auto& [name, resource] : _resources) {
        resource.maxStorage = 0;
        resource.generator = 0;
    }
    _buildingContext->SetGeneralStatus();
    for (const auto& [slot, building] : Game().buildings->availableBuildings) {
        AddOutputOf(*building);
    }
    // Checked once the sums are complete. With a stock of 1500 and two buildings of 1000 capacity
    // each, a check after the first building would find the stock full.
    for (auto& [name, resource] : _resources) {
        resource.CheckCapacity();
    }
}

void ResourcesManager::AddOutputOf(const BuildingInfo& building) {
    const base::Ref<BuildingData> data = Design().buildingData->GetBuildingData(building.building_code);
    const base::Ref<BuildingLevel> level = data ? data->GetLevel(building.level) : nullptr;
    // A code or level that the design data lacks contributes nothing.
    if (!level) {
        return;
    }
    // Protection is taken straight from the level and counts even for a building that produces no
    // stock, whereas capacity and production pass through the context.
    _protectedStorage += level->GetAtribute<double>(BuildingsOtherAtrributes::RESOURCEPROTECTION);
    if (Resource* resource = _resources.Find(data->produces)) {
        // One context serves all the buildings, so it is pointed at this one before its values are
        // read.
        _buildingContext->SetBuilding(data, level);
        resource->maxStorage += _buildingContext->GetFinalValue("CAPACITY");
        resource->generator += _buildingContext->GetFinalValue("PRODUCTIONPERHOUR");
    }
}

void ResourcesManager::OnBuildingEvent(const base::Ref<BuildingInfo>&, BuildAction action, BuildEvent event) {
    // Deconstruction counts at any stage, other work when it has finished.
    if (action == BuildAction::Deconstruct || BuildingsManager::ConstructorOrUpdateFinised(action, event)) {
        RecalcResourcesGeneration();
    }
}

void ResourcesManager::OnReportAdded(const base::Ref<ReportResponseData>& report) {
    const MarchType subtype = report->ReportSubtype();
    const base::Ref<SeaQueries> sea = SeaQueries::Current();
    // The sea is tested before it is used, as it may be null.
    if (report->ReportType() == ReportType::MARCH && (subtype == MarchType::RESOURCE || subtype == MarchType::ATTACK) &&
        sea && Game().user->IsPlayer(sea->GetUserIdByTile(report->data.target.maptile_id))) {
        SyncBecauseOf(report);
    }
}

void ResourcesManager::SyncBecauseOf(base::Ref<base::Object> cause) {
    // The callback holds the cause until the answer comes.
    SyncResourcesWithServer(Guarded([this, cause = std::move(cause)] { OnServerSync.Raise(cause); }));
}

}  // namespace tidecrown
