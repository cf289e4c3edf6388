/*
 * Declares the panel of the player's own alliance, with the data it last drew and the state it
 * needs to attach its listeners once and detach them again.
 */
#pragma once

#include "model/social/alliance/alliance_manager.h"
#include "view/screens/alliance/base_alliance_controller.h"
#include "view/screens/alliance/base_rallies_controller.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

class TabGroupComponent;

/// The home of the player's own alliance.
class AllianceOverviewController final : public BaseRalliesController {
public:
    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void Draw(const base::Ref<AllianceData>& alliance);
    void BindOnce();
    void OnRow(const ButtonRef& button);
    void OnPowerChanged();
    void OnAllianceUpdated(const base::Ref<AllianceData>& alliance);
    void OnLeave(AllianceManager::AllianceAction action, const base::Ref<AllianceData>& alliance);

    // Null until the first Draw, then replaced by a new copy on each one.
    base::Ref<AllianceData> _userAlliance;
    base::Ref<BaseAllianceModel> _model;
    // Weak, so that the panel does not keep the alliance alive merely to unsubscribe from it.
    base::Weak<AllianceData> _powerSource;
    bool _bound = false;
};

}  // namespace tidecrown
