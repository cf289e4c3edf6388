/*
 * Shows the profile of the alliance held by the model and adapts its buttons to the player's
 * relation to it. Draw fills the header at once from the model, then starts two requests: one
 * brings the figures for the four tables, the other the player's own alliance, which decides the
 * buttons. The answers are independent, so OnProfile and DrawButtons may run in either order.
 * Updates of the player's own alliance pass through the model and bring Draw back.
 */
#include "view/screens/alliance/alliance_profile_controller.h"

#include "engine/canvas/layout/layout.h"
#include "engine/canvas/text.h"
#include "layouts/AllianceProfile.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "view/screens/alliance/alliance_create_controller.h"
#include "view/screens/alliance/alliance_mail.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_AllianceProfile;

// Takes the list by value, so the caller's order is untouched. The largest figure comes first and
// equal ones keep their incoming order: 5, 9, 5 becomes 9, 5, 5 with the two fives as they were.
// The member pointer picks the figure to compare.
std::vector<MembersStatistics> SortedBy(std::vector<MembersStatistics> members,
                                        std::int64_t MembersStatistics::* figure) {
    std::ranges::stable_sort(members, std::greater{}, figure);
    return members;
}

}  // namespace

void AllianceProfileController::PrepareModel() {
    BaseAllianceController::PrepareModel();
    _model = GetAllianceModel<BaseAllianceModel>();
}

void AllianceProfileController::InitObjects() {
    BaseAllianceController::InitObjects();
    SetTitle("Alliance profile");
    Find<ButtonComponent>(Layout::PATH_MEMBERS_BUTTON)
        ->SubscribeOnPressEvent(this, &AllianceProfileController::OnMembers);
    Find<ButtonComponent>(Layout::PATH_LEADER_BUTTON)
        ->SubscribeOnPressEvent(this, &AllianceProfileController::OnLeader);
    // The handlers below copy this lambda, which holds only this, so it does not matter that the
    // local one ends with the method.
    const auto openSettings = [this](AllianceCreateController::AllianceSettingsType type) {
        CallNextPanel(PaxUINames::ALLIANCE_CREATE,
                      ControllerParameters::Empty()->AddParameter(AllianceCreateController::TYPE_PARAMETER, type));
    };
    Find<ButtonComponent>(Layout::PATH_PAX_EDIT_ICON)->SubscribeOnPressEvent(this, [openSettings] {
        openSettings(AllianceCreateController::AllianceSettingsType::MOTTO);
    });
    Find<ButtonComponent>(Layout::PATH_EDIT_DESCRIPTION)->SubscribeOnPressEvent(this, [openSettings] {
        openSettings(AllianceCreateController::AllianceSettingsType::DESCRIPTION);
    });
    _powerList = Find<ListComponent>(Layout::PATH_MEMBERS_POWER_RANKING_EXTANDABLE);
    _killsList = Find<ListComponent>(Layout::PATH_MEMBERS_KILLS_RANKING_EXTANDABLE);
    _statsList = Find<ListComponent>(Layout::PATH_ALLIANCE_STATS_EXTANDABLE);
    _rankingList = Find<ListComponent>(Layout::PATH_ALLIANCE_RANKING_EXTANDABLE);
    // The tables start empty and stay so until OnProfile brings figures.
    for (const base::Ref<ListComponent>& list : {_powerList, _killsList, _statsList, _rankingList}) {
        list->ClearRows();
    }
    for (const char* spoiler : {Layout::PATH_MEMBERS_POWER_RANKING_SPOILER, Layout::PATH_MEMBERS_KILLS_RANKING_SPOILER,
                                Layout::PATH_ALLIANCE_STATS_SPOILER, Layout::PATH_ALLIANCE_RANKING_SPOILER}) {
        Find<SpoilerComponent>(spoiler)->SetShown(false);
    }

    AllianceManager& alliances = *Game().alliance;
    alliances.onUserJoinAlliance.Add(this, &AllianceProfileController::OnMembership);
    alliances.onUserLeaveAlliance.Add(this, &AllianceProfileController::OnMembership);
    alliances.onLeaveAlliance.Add(this, &AllianceProfileController::OnLeave);
    alliances.onAllianceDataUpdated.Add(this, &AllianceProfileController::OnOwnAllianceFetched);
    // The first drawing is a direct call on the data the model already holds, which must therefore
    // be set by now. The listener added afterwards serves later resets.
    Draw(_model->AllianceData());
    _model->OnAllianceDataReset.Add(this, &AllianceProfileController::Draw);
}

void AllianceProfileController::Destroy() {
    BaseAllianceController::Destroy();
    // The manager is tested because it may be gone before the panel is; the model's listener is
    // removed in either case.
    if (const base::Ref<AllianceManager> alliances = Game().alliance) {
        alliances->onUserJoinAlliance.RemoveAll(this);
        alliances->onUserLeaveAlliance.RemoveAll(this);
        alliances->onLeaveAlliance.RemoveAll(this);
        alliances->onAllianceDataUpdated.RemoveAll(this);
    }
    _model->OnAllianceDataReset.RemoveAll(this);
}

// The argument is ignored and the model read instead, so the direct call from InitObjects and the
// reset event behave alike.
void AllianceProfileController::Draw(const base::Ref<AllianceData>& /*reset*/) {
    const base::Ref<AllianceData>& alliance = _model->AllianceData();
    // Without an alliance that passes this test no figures are requested, and the tables keep what
    // they hold.
    if (alliance->IsInAlliance()) {
        Game().alliance->UpdateAllianceProfileData(
            alliance->id, Guarded([this](const AllianceProfileResponseData& profile) { OnProfile(profile); }));
    }
    Find(Layout::PATH_ALLIANCE_ICON)->SetImage(alliance->Icon());
    Find(Layout::PATH_MOTTO_TEXT)->SetText(alliance->Motto());
    // The tag is added only when there is one: tag "ABC" and name "Reef" give "[ABC] Reef", no
    // tags give "Reef".
    Find(Layout::PATH_TITLE)
        ->SetText(alliance->tags.empty() ? alliance->name : fmt::format("[{}] {}", alliance->Tag(), alliance->name));
    Find("Root/AllianceOverviewHeader/HeaderItem1/TextList")->SetText(alliance->LeaderName());
    Find("Root/AllianceOverviewHeader/HeaderItem3/TextList")
        ->SetText(Formatter::FormatNumberWithSeparators(alliance->alliance_global_power));
    Find(Layout::PATH_HEADER_ITEM4)->Hide();
    DrawDescription(alliance->description);
    DrawMemberCount();
    // Which buttons to show depends on the player's own alliance, not the one on display, so they
    // wait for this answer.
    Game().alliance->GetAllianceData(Guarded([this](const base::Ref<AllianceData>& own) { DrawButtons(own); }));
}

// Sizes the area around the description to fit its text. The height of one line is the preferred
// height divided by the line count, and the area gets one line more: three lines of 60 in all make
// 20 each, so the area becomes 80.
void AllianceProfileController::DrawDescription(const std::string& description) {
    const ComponentRef text = Find(Layout::PATH_DESCRIPTION);
    text->SetText(description);
    const ComponentRef area = Find(Layout::PATH_PUBLIC_DESCRIPTION_EXTANDABLE);
    engine::Text* graphic = text->FindComponent<engine::Text>();
    if (!graphic) {
        return;
    }
    // The new text has to be laid out first, since the line count and height read below depend on
    // it.
    engine::Layout::RebuildNow(text->GetRect());
    // One spare line below the text; an empty one keeps the height of a line.
    const int lines = std::max(1, graphic->LineCount());
    // An empty text has no height to divide, so a sample letter is measured. With the count held
    // at 1 or more, the division cannot be by zero and an empty description gets two lines of
    // height.
    const float lineHeight =
        description.empty() ? graphic->Measure("A").y : graphic->PreferredHeight() / static_cast<float>(lines);
    const float height = lineHeight * static_cast<float>(lines + 1);
    area->GetRect().SetSize(engine::VERTICAL, height);
    // The layout element carries the same height as the rect, so that a layout pass that goes by
    // preferred heights agrees with it.
    if (auto* element = area->GetNode().GetRaw<engine::LayoutElement>()) {
        element->SetPreferredHeight(height);
    }
}

void AllianceProfileController::DrawMemberCount() {
    Find("Root/AllianceOverviewHeader/HeaderItem2/TextList")
        ->SetText(fmt::format("{} / {}", _model->AllianceData()->members.size(), 100));
}

// A null alliance, or one that the player is not in, counts as not own. The member and leader
// buttons are then shown and the edit buttons hidden.
void AllianceProfileController::DrawButtons(const base::Ref<AllianceData>& own) {
    const base::Ref<AllianceData>& shown = _model->AllianceData();
    const bool isOwn = own && own->IsInAlliance() && own->Tag() == shown->Tag();
    for (const char* path : {Layout::PATH_MEMBERS_BLOCK, Layout::PATH_MEMBERS_BUTTON, Layout::PATH_LEADER_BUTTON}) {
        Find(path)->SetVisible(!isOwn);
    }
    ButtonComponent::TrySetEnabled(Find<ButtonComponent>(Layout::PATH_MEMBERS_BUTTON), !isOwn);
    ButtonComponent::TrySetEnabled(Find<ButtonComponent>(Layout::PATH_LEADER_BUTTON), !isOwn);
    const std::string& self = Game().user->serverUserId();
    // The role is looked up only after membership is confirmed, and the rank has to be above
    // ELDER; an elder may not edit.
    const bool officer = isOwn && own->UserIsInAlliance(self) && own->GetMemberRole(self) > MemberType::ELDER;
    for (const char* path : {Layout::PATH_PAX_EDIT_ICON, Layout::PATH_EDIT_DESCRIPTION}) {
        Find(path)->SetVisible(officer);
        ButtonComponent::TrySetEnabled(Find<ButtonComponent>(path), officer);
    }
}

void AllianceProfileController::AddRow(ListComponent& list, const std::string& name, std::int64_t value) {
    const ComponentRef row = list.AddRow();
    row->Find(ROW_COLUMN_1)->SetText(name);
    row->Find(ROW_COLUMN_2)->SetText(Formatter::FormatNumberWithSeparators(static_cast<double>(value)));
}

void AllianceProfileController::OnProfile(const AllianceProfileResponseData& profile) {
    // Each Draw may request the figures again, so all four tables are emptied before filling;
    // otherwise the rows would pile up.
    for (const base::Ref<ListComponent>& list : {_powerList, _killsList, _statsList, _rankingList}) {
        list->ClearRows();
    }
    // The same statistics feed two tables, each sorted by its own figure, so a member can stand at
    // different places in them.
    for (const MembersStatistics& member : SortedBy(profile.members_stats, &MembersStatistics::global_power)) {
        AddRow(*_powerList, member.user_name, member.global_power);
    }
    for (const MembersStatistics& member : SortedBy(profile.members_stats, &MembersStatistics::enemy_power_destroyed)) {
        AddRow(*_killsList, member.user_name, member.enemy_power_destroyed);
    }
    AddRow(*_statsList, LM::_("TroopStatPower"), profile.alliance_stats.alliance_global_power);
    AddRow(*_rankingList, LM::_("TroopStatPower"), profile.alliance_ranking.alliance_global_power);
    // The group's height changes with the number of rows, so it is laid out again after the last
    // one.
    Find(Layout::PATH_V_GROUP)->MarkForRebuild();
}

void AllianceProfileController::OnMembers() {
    CallNextPanel(PaxUINames::MEMBER_LIST,
                  ControllerParameters::Empty()->AddParameter("allianceId", _model->AllianceData()->id));
}

void AllianceProfileController::OnLeader() {
    // The leader is looked up at the press, so a change in the model's data since the last Draw
    // counts.
    const base::Ref<MemberData> leader = _model->AllianceData()->GetLeaderData();
    if (!leader) {
        return;  // an alliance may be without a leader for a moment
    }
    OpenMailTo(leader->name, leader->user_id);
}

void AllianceProfileController::OnMembership(AllianceManager::AllianceAction /*action*/,
                                             const base::Ref<MemberData>& /*member*/) {
    // Only the count is rewritten, from the model's member list; the event's arguments are not
    // used.
    DrawMemberCount();
}

void AllianceProfileController::OnLeave(AllianceManager::AllianceAction /*action*/,
                                        const base::Ref<AllianceData>& /*alliance*/) {
    UI().ShowPanel(PaxUINames::ALLIANCE_CREATE, ControllerParameters::Empty());
}

void AllianceProfileController::OnOwnAllianceFetched(const base::Ref<AllianceData>& alliance) {
    // Only while the player's own alliance is shown: another alliance's profile stays as it is.
    if (alliance && alliance->IsInAlliance() && alliance->id == _model->AllianceData()->id) {
        // Goes through the model, so that its reset event redraws the whole panel rather than
        // single fields.
        _model->SetData(alliance);
    }
}

}  // namespace tidecrown
