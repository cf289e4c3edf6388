/*
 * Declares a screen controller that looks its buttons up once in InitObjects and then adapts them
 * to the player's rank each time PopulateListCell runs.
 */
#pragma once

#include "model/social/alliance/alliance_manager.h"
#include "view/screens/alliance/base_alliance_controller.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

/// The alliance's administration, by the player's rank: applications, privileges, settings, hand-over,
/// and leaving or, for the leader, disbanding.
class ManageAllianceController final : public BaseAllianceController {
public:
    // Ties the start of the leave request to its completion in the input controller, so both calls
    // must use it.
    static constexpr const char* LEAVE_REQUEST = "leave_alliance";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void PopulateListCell(const base::Ref<AllianceData>& alliance);
    void Refresh();
    void OnDisband();
    void OnLeave();
    void OnMembershipEnded(AllianceManager::AllianceAction action, const base::Ref<AllianceData>& alliance);
    void OnRoleChange(const base::Ref<MemberData>& member, MemberType previous);
    void OnAllianceUpdated(const base::Ref<AllianceData>& alliance);

    base::Ref<BaseAllianceModel> _model;
    ButtonRef _acceptMembersButton;
    ButtonRef _blockButton;
    ButtonRef _unblockButton;
    ButtonRef _privilegesButton;
    ButtonRef _editSettingsButton;
    ButtonRef _transferLeadershipButton;
    ButtonRef _disbandAllianceButton;
    // Stays TRIAL until PopulateListCell has read the player's role from the alliance.
    MemberType _memberType = MemberType::TRIAL;
};

}  // namespace tidecrown
