#pragma once

#include <array>
#include <string>

#include "base/event.h"
#include "model/network/messages/alliance_types.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class SpoilerComponent;

/// Which alliance the member list shows, and for what.
class MemberListModel final : public base::Object {
public:
    using MemberListContext = tidecrown::MemberListContext;

    void SetAllianceId(std::string id) { allianceId = std::move(id); }
    /// Fetches the alliance; the player's own is fetched into the cache.
    void GetUserAlliance();
    void RaiseOnAllianceInfoUpdated() { OnAllianceInfoUpdated.Raise(); }

    MemberListContext context = MemberListContext::Default;
    base::Event<> OnAllianceInfoUpdated;
    base::Ref<AllianceData> allianceInfo;
    std::string allianceId;  // empty for none
};

/// The members of an alliance by rank, each with one button: the member's options, sending resources,
/// reinforcing, or handing over the leadership.
class MemberListController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAM_MEMBERS_CONTEXT = MEMBER_LIST_CONTEXT_PARAM;
    static constexpr const char* PARAM_ALLIANCE_ID = "allianceId";
    static constexpr const char* PARAM_BUILDING_DATA = "BuildingData";
    static constexpr const char* PARAM_LEADER = "LEADER";
    static constexpr const char* CUSTOM_DATA_USER_ID = "userId";
    static constexpr const char* CUSTOM_DATA_TILE_ID = "tileId";
    static constexpr const char* SPOILER_RANK = "RankSpoiler";
    static constexpr const char* PLAYER_ROW = "PlayerRow";
    static constexpr const char* BUTTON_INFO = "info_icon";
    static constexpr const char* BUTTON_OPTIONS = "OptionsButton";
    static constexpr const char* BUTTON_PLAYER = "PlayerIcon";
    static constexpr const char* ROW_PLAYER_NAME = "PlayerName";
    static constexpr const char* ROW_PLAYER_POWER = "Number";
    static constexpr const char* USER_ID = "user_id";
    static constexpr int RANKS = 5;

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void PopulateList();
    void AddMember(const base::Ref<MemberData>& member, const std::string& prefix, bool transferMode);
    void OnInfo();
    void OnButtonOptions(const ButtonRef& button);
    void OnSendResources(const ButtonRef& button);
    void OnReinforce(const ButtonRef& button);
    void OnTransferButtonPressed(const ButtonRef& button);
    void OnMembersChanged(AllianceManager::AllianceAction action, const base::Ref<MemberData>& member);
    void OnRoleChange(const base::Ref<MemberData>& member, MemberType previous);
    void OnLeave(AllianceManager::AllianceAction action, const base::Ref<AllianceData>& alliance);

    std::array<base::Ref<ListComponent>, RANKS> _memberListParent;
    std::array<base::Ref<SpoilerComponent>, RANKS> _rankList;
    ComponentRef _vgroup;
    base::Ref<MemberListModel> _model;
};

/// What the player may do about one member: the profile, a mail and the privileges for all; rank and
/// kick by rank, in the player's own alliance.
class MemberListPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_MEMBER_INFO = "MemberInfo";
    static constexpr const char* PARAM_ALLIANCE_ID = "AllianceId";
    static constexpr const char* PARAM_PLAYER_RANK = "RankNumber";
    static constexpr const char* PARAM_PROFILE_ACTION = "ProfileAction";
    static constexpr const char* PARAM_PRIVILAGES_ACTION = "PrivilagesAction";

    static void Show(int rank, const std::string& allianceId, const base::Ref<MemberData>& member,
                     base::Action<const base::Ref<MemberData>&> profileAction, base::Action<> privilegesAction);

    void InitObjects() override;

private:
    void OnProfile();
    void OnPrivileges();
    void OnPopupButtonKickOut();

    base::Ref<MemberData> _member;
};

}  // namespace tidecrown
