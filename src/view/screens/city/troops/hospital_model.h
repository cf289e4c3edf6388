#pragma once

#include <string>

#include "base/event.h"
#include "model/economy/resources/rss.h"
#include "model/network/messages/troop_records.h"
#include "view/screens/city/buildings/base_price_model.h"

namespace tidecrown {

class UnitsContext;

/// The injured chosen for healing, with the price, the time and the gold that heals them at once. Unlike
/// training, the choice has no capacity of its own: each slider stops at the injured of its kind.
class HospitalModel final : public BasePriceModel {
public:
    HospitalModel();

    void Init() override;
    void OnDestroy() override;
    [[nodiscard]] int GetInstantAmount() const override;

    [[nodiscard]] int GetQueuedCount(std::string_view code) const;
    [[nodiscard]] int GetQueuedCount() const;
    [[nodiscard]] const TroopTable& GetQueuedTroops() const { return troopsQueue; }
    /// Prices the empty choice as well, so that no screen goes on showing what was sent.
    void ClearTroopsQueue();
    void SetTroopsQueue(const std::string& code, int value);
    void UpdateCost();
    /// A heal of first-tier units alone is granted at once, and costs no gold.
    [[nodiscard]] bool IsInstantHeal() const;
    /// Tells the open panel that a heal over time was granted.
    void TryTroopsUpdate();

    [[nodiscard]] bool TroopsEnoughRSSToHeal() const;
    [[nodiscard]] bool TroopsEnoughHCToHeal() const;
    [[nodiscard]] const base::Ref<UnitsContext>& Context() const { return unitsContext; }

    int TroopsInstantHealCost = 0;
    float TroopsHealTime = 0;  // seconds
    ResourceAmounts TroopsHealCost;

    base::Event<> OnTroopsCountChanged;

private:
    void PublishPrices();

    TroopTable troopsQueue;
    base::Ref<UnitsContext> unitsContext;
};

}  // namespace tidecrown
