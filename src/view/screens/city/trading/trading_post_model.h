#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"

namespace tidecrown {

class MemberData;

/// A shipment to a member of the player's alliance: an amount of each resource, within what the trading post
/// carries at once. The harbour keeps a share of the cargo as freight. Amounts and the rate are single precision.
class TradingPostModel final : public base::Object {
public:
    void Init(const std::string& userId);
    /// The amount just set wins; what the capacity cannot hold is taken from the other resources in order.
    void ChangeSelectedResourceAmount(const std::string& resource, float amount);

    [[nodiscard]] float GetTotalSelectedResourcesAmount() const;
    [[nodiscard]] float GetSelectedResourceAmount(const std::string& resource) const;
    [[nodiscard]] float GetAvailableResourceAmount(const std::string& resource) const;
    /// The first of the largest.
    [[nodiscard]] std::string GetMaxSelectedResourceId() const;
    /// The freight, rounded up.
    [[nodiscard]] int GetTotalTaxedResourceAmount() const;
    /// What arrives.
    [[nodiscard]] int GetOnboardedResourceAmount() const;
    [[nodiscard]] std::string GetUsername() const;
    /// Seconds from the player's port to the recipient's.
    [[nodiscard]] float GetTravelDuration();
    [[nodiscard]] bool IsUserInAnotherKingdom() const;
    [[nodiscard]] bool IsUserStillInAlliance() const;
    /// What the player still has of each chosen amount, in whole units; nothing below 1.
    [[nodiscard]] base::OrderedMap<std::string, std::int64_t> GetResourcesToSend() const;

    [[nodiscard]] const std::vector<std::string>& ResourceIdList() const { return resourceIdList; }
    [[nodiscard]] float TasRate() const { return taxRate; }
    [[nodiscard]] const std::string& UserId() const { return _userId; }

    base::Event<> OnUpdate;

private:
    float taxRate = 0;
    int resourceCapacity = 0;
    std::vector<std::string> resourceIdList;
    base::OrderedMap<std::string, float> selectedResources;
    base::OrderedMap<std::string, float> availableResources;
    std::string _userId;
    base::Ref<MemberData> memberData;
    int _tileIndex = 1;
};

}  // namespace tidecrown
