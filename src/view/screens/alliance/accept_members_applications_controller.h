/*
 * Declares a screen that lists applications to an alliance and lets each be accepted or denied.
 * The base controller holds the tab group, and the final controller adds a list component, the
 * alliance data and a model. The model keeps the applications in a vector next to an event for
 * populating the list, so the controller can answer and redraw without storing applications
 * itself.
 */
#pragma once

#include <vector>

#include "model/network/messages/alliance_data.h"
#include "model/network/messages/alliance_messages.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class TabGroupComponent;

/// The tabs above the applications: only the first has a screen.
class BaseAcceptMembersController : public BreadcrumbsController {
public:
    static constexpr const char* CUSTOM_PARAM_TAB = "tab";
    // Count comes last, so it equals the number of real tabs, here 3; a new tab belongs before it.
    NAMED_MEMBER_ENUM(AcceptMembersTabs, ApplicationsTab, PendingTab, InviteTab, Count);

    void InitObjects() override;

protected:
    void SelectTab(const ButtonRef& tab);

    base::Ref<TabGroupComponent> tabs3Group;
};

/// The pending applications to the player's alliance.
class AcceptMembersAplicationsModel final : public base::Object {
public:
    void GetApplications(const std::string& allianceId);
    // Positions in listOfApplications shift when an earlier entry goes, whereas RemoveAnswered
    // starts from an application id, which does not.
    void RemoveApplication(size_t position);

    base::Event<> onPopulateList;
    std::vector<ApplicationData> listOfApplications;
};

/// Accepts or denies each application, after a confirmation.
class AcceptMembersApplicationsController final : public BaseAcceptMembersController {
public:
    static constexpr const char* ACCEPT = "accept";
    static constexpr const char* REJECT = "deny";
    static constexpr const char* CUSTOM_DATA_USER_ID = "userId";
    static constexpr const char* CUSTOM_DATA_APPLICATION_ID = "applicationId";
    static constexpr const char* CUSTOM_DATA_APPLICATION_INDEX = "applicationIndex";
    static constexpr const char* CUSTOM_DATA_OPOSITE_BUTTON = "oposite_button";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void Draw();
    void OnAccept(const ButtonRef& button);
    void OnDeny(const ButtonRef& button);
    void Answer(const ButtonRef& button, const std::string& answer);
    void RemoveAnswered(const std::string& applicationId);

    base::Ref<AllianceData> _allianceData;
    base::Ref<ListComponent> _list;
    base::Ref<AcceptMembersAplicationsModel> _model;
};

}  // namespace tidecrown
