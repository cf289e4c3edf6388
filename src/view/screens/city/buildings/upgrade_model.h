#pragma once

#include "view/screens/city/buildings/base_price_model.h"

namespace tidecrown {

/// The price of a building's next level, and the request that buys it.
class UpgradeModel final : public BasePriceModel {
public:
    /// At the last level the prices stay as they were.
    void SetData(const base::Ref<BuildingInfo>& building) override;
    [[nodiscard]] int GetInstantAmount() const override { return BuildingInstantUpgradeCost(); }

    /// One request at a time, whichever panel sent it.
    [[nodiscard]] bool PendingRequest() const { return _pendingRequest; }
    void SetPendingRequest(bool isPending);

    /// These two do nothing while a request is pending. The city changes even if the panel closes meanwhile.
    void StartBuilding(base::Action<> onStarted);
    void BuildInstantly();

    base::Event<> OnRequestFinished;
    bool IsRewardShown = true;
    bool IsReqShown = true;

private:
    void SendRequest(bool instant, base::Action<> onSuccess);

    bool _pendingRequest = false;
};

}  // namespace tidecrown
