#pragma once

#include "model/network/messages/alliance_messages.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/screens/alliance/base_alliance_controller.h"

namespace tidecrown {

class ListComponent;

/// Any alliance's face: header, motto, description and four tables of figures. Its own officers may edit
/// the motto and the description; another alliance offers its members and a mail to its leader.
class AllianceProfileController final : public BaseAllianceController {
public:
    static constexpr const char* OVERVIEW_HEADER = "AllianceOverviewHeader";
    static constexpr const char* ROW_COLUMN_1 = "Column1";
    static constexpr const char* ROW_COLUMN_2 = "Column2";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void Draw(const base::Ref<AllianceData>& alliance);
    void DrawDescription(const std::string& description);
    void DrawMemberCount();
    void DrawButtons(const base::Ref<AllianceData>& own);
    void OnProfile(const AllianceProfileResponseData& profile);
    static void AddRow(ListComponent& list, const std::string& name, std::int64_t value);

    void OnMembers();
    void OnLeader();
    void OnMembership(AllianceManager::AllianceAction action, const base::Ref<MemberData>& member);
    void OnLeave(AllianceManager::AllianceAction action, const base::Ref<AllianceData>& alliance);
    void OnOwnAllianceFetched(const base::Ref<AllianceData>& alliance);

    base::Ref<BaseAllianceModel> _model;
    base::Ref<ListComponent> _powerList;
    base::Ref<ListComponent> _killsList;
    base::Ref<ListComponent> _statsList;
    base::Ref<ListComponent> _rankingList;
};

}  // namespace tidecrown
