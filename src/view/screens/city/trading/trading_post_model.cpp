/*
 * Keeps the chosen amount of each resource within one shared capacity and derives freight, arrival
 * and travel time from them. Init has to come first: it looks up the member, reads rate and
 * capacity from the market's level and resets the amounts. Init and ChangeSelectedResourceAmount
 * raise OnUpdate last, so listeners see finished numbers. The getters compute on each call, so no
 * total can go stale.
 */
#include "view/screens/city/trading/trading_post_model.h"

#include <cmath>

#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/marches/march_planning.h"
#include "model/network/messages/alliance_data.h"
#include "model/social/alliance/alliance_manager.h"

namespace tidecrown {
namespace {

base::Ref<MemberData> FindMember(const std::string& userId) {
    const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance();
    return alliance && alliance->IsInAlliance() ? alliance->GetMemberById(userId) : nullptr;
}

}  // namespace

void TradingPostModel::Init(const std::string& userId) {
    _userId = userId;
    memberData = FindMember(userId);
    // This order also decides which resources give way first when the capacity is exceeded.
    resourceIdList = {RSS::RESOURCE1, RSS::RESOURCE2, RSS::RESOURCE3, RSS::RESOURCE4};
    if (const auto market = Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDMARKETPLACE)) {
        const base::Ref<BuildingLevel> level =
            Design().buildingData->GetBuildingLevel(market->building_code, market->level);
        taxRate = level ? level->GetAtribute<float>(BuildingsOtherAtrributes::MARKETTAX) : 0;
        resourceCapacity = level ? level->GetAtribute<int>(BuildingsOtherAtrributes::RESOURCECAPACITY) : 0;
    } else {
        taxRate = 0;
    }
    for (const std::string& resource : resourceIdList) {
        selectedResources[resource] = 0;
        // With a capacity of 5000 and a stock of 800, 800 can be chosen; with a stock of 9000,
        // 5000.
        availableResources[resource] = std::min(static_cast<float>(resourceCapacity),
                                                static_cast<float>(Game().resources->GetCurrentStorageFor(resource)));
    }
    OnUpdate.Raise();
}

void TradingPostModel::ChangeSelectedResourceAmount(const std::string& resource, float amount) {
    const float total = GetTotalSelectedResourcesAmount();
    const float present = GetSelectedResourceAmount(resource);
    if (total - present + amount > static_cast<float>(resourceCapacity)) {
        // Example: capacity 1000, the first two resources at 200 and 300, the third now set to
        // 800. The excess is 300; the first drops to 0 and leaves 100, the second drops to 200,
        // and the total is 1000 again.
        float excess = total - present + amount - static_cast<float>(resourceCapacity);
        for (const std::string& other : resourceIdList) {
            if (excess == 0) {
                break;
            }
            float& chosen = selectedResources[other];
            if (other == resource || chosen <= 0) {
                continue;
            }
            // The old amount is kept because `chosen` is overwritten before the excess is reduced
            // by it.
            const float former = chosen;
            chosen = std::max(chosen - excess, 0.0F);
            excess = std::max(excess - former, 0.0F);
        }
    }
    // Stored as given. The limit for a single resource is the slider's maximum, which comes from
    // GetAvailableResourceAmount.
    selectedResources[resource] = amount;
    OnUpdate.Raise();
}

float TradingPostModel::GetTotalSelectedResourcesAmount() const {
    float total = 0;
    for (const auto& [resource, amount] : selectedResources) {
        total += amount;
    }
    return total;
}

float TradingPostModel::GetSelectedResourceAmount(const std::string& resource) const {
    return selectedResources.ValueOr(resource);
}

float TradingPostModel::GetAvailableResourceAmount(const std::string& resource) const {
    return availableResources.ValueOr(resource);
}

std::string TradingPostModel::GetMaxSelectedResourceId() const {
    std::string largest;
    float most = 0;
    for (const auto& [resource, amount] : selectedResources) {
        // The strict comparison keeps the first of equals. The test for empty admits the first
        // entry even at 0, so with nothing chosen the first id is returned.
        if (largest.empty() || amount > most) {
            largest = resource;
            most = amount;
        }
    }
    return largest;
}

int TradingPostModel::GetTotalTaxedResourceAmount() const {
    // At a rate of 0.25, a total of 101 costs 25.25, which becomes 26; 75 arrive.
    return static_cast<int>(std::ceil(GetTotalSelectedResourcesAmount() * taxRate));
}

int TradingPostModel::GetOnboardedResourceAmount() const {
    return static_cast<int>(GetTotalSelectedResourcesAmount()) - GetTotalTaxedResourceAmount();
}

// Before the member's shipping data has come, the member's own entry of the alliance stands in for it.
std::string TradingPostModel::GetUsername() const {
    if (memberData && memberData->limits && !memberData->limits->username.empty()) {
        return memberData->limits->username;
    }
    return memberData ? memberData->name : "";
}

// Not const, since it remembers the tile. Without a member the last known tile is used, which is 1
// at the start.
float TradingPostModel::GetTravelDuration() {
    if (memberData && memberData->limits) {
        _tileIndex = memberData->limits->maptile_id;
    } else if (memberData) {
        _tileIndex = memberData->maptile_id;
    }
    return MarchPlanning::GetEconomicMarchTime(Game().user->tileIndex(), _tileIndex);
}

bool TradingPostModel::IsUserInAnotherKingdom() const {
    // Until the member's limits are there the answer is false, so an unknown kingdom does not stop
    // a shipment.
    return memberData && memberData->limits && memberData->limits->kingdom_id != Game().user->KingdomId();
}

bool TradingPostModel::IsUserStillInAlliance() const {
    // Looks the member up again, because `memberData` dates from Init and would outlast a
    // departure.
    return !_userId.empty() && static_cast<bool>(FindMember(_userId));
}

base::OrderedMap<std::string, std::int64_t> TradingPostModel::GetResourcesToSend() const {
    base::OrderedMap<std::string, std::int64_t> resources;
    for (const auto& [resource, amount] : selectedResources) {
        // The cast drops fractions: 500 chosen with 320.7 left sends 320. A result of 0 is left
        // out of the map altogether.
        const auto whole = static_cast<std::int64_t>(
            std::min(static_cast<double>(amount), Game().resources->GetCurrentStorageFor(resource)));
        if (whole >= 1) {
            resources[resource] = whole;
        }
    }
    return resources;
}

}  // namespace tidecrown
