#pragma once

#include <string>
#include <vector>

#include "model/social/alliance/alliance_manager.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class ToggleComponent;

/// Gives a member of lower rank another rank. The list ends below the player's own rank; a leader or a
/// co-leader may give up to co-leader, since the leadership moves only by hand-over.
class EditRankPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_USER_ID = "userID";
    static constexpr const char* CUSTOM_ROLE_DATA = "roleData";

    /// The ranks that a player of this rank may give.
    [[nodiscard]] static std::vector<MemberType> RanksOffered(MemberType playerRank);

    void InitObjects() override;

private:
    void OnToggleAction(const base::Ref<ToggleComponent>& toggle);
    void OnChangeRole(const ButtonRef& button);

    std::string userId;
    base::Ref<ListComponent> list;
    int currentIndexToggle = 0;
    std::vector<base::Ref<ToggleComponent>> listOfToggle;
};

/// Which rank holds which privilege, as the design data has it.
class PriviledgesPanelController final : public BreadcrumbsController {
public:
    void InitObjects() override;
    void Destroy() override;

private:
    void OnLeave(AllianceManager::AllianceAction action, const base::Ref<AllianceData>& alliance);

    base::Ref<ListComponent> permissionsList;
};

}  // namespace tidecrown
