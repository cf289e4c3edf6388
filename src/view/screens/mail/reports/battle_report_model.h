#pragma once

#include "model/network/messages/report_messages.h"

namespace tidecrown {

class ColorConfiguration;
class SpriteConfig;

/// One battle from the viewer's side. The screen manager keeps one, so that the tutorial can read the report
/// on screen.
class BattleReportModel final : public base::Object {
public:
    static constexpr const char* FAILURE = "failed";

    void SetBattleReport(const base::Ref<ReportResponseData>& report);

    [[nodiscard]] int countAttackers() const { return static_cast<int>(battleReport->data.info.attackers.size()); }
    [[nodiscard]] int countDefenders() const { return static_cast<int>(battleReport->data.info.defenders.size()); }
    [[nodiscard]] bool isRally() const { return marchType == MarchType::RALLY_ATTACK; }
    [[nodiscard]] bool isAllianceBattle() const {
        return marchType == MarchType::RALLY_ATTACK || marchType == MarchType::REINFORCE;
    }
    /// The viewer attacked and lost every troop.
    [[nodiscard]] bool AllTroopsLost() const;
    [[nodiscard]] BattleResult GetResult() const;
    /// Null when no attacker is the one the report is about.
    [[nodiscard]] PlayerInfoBattleReport* GetMainAttacker() const;
    /// A raider's entry takes the raider's name. Null when no defender is the main one.
    [[nodiscard]] PlayerInfoBattleReport* GetMainDefeder() const;
    [[nodiscard]] const ColorConfiguration* UserColour() const;
    [[nodiscard]] const SpriteConfig* AttackerAllianceFlag() const;
    [[nodiscard]] const SpriteConfig* DefenceAllianceFlag() const;
    [[nodiscard]] FailureReason GetFailureReason() const { return battleReport->GetFailureReason(); }
    [[nodiscard]] int GetTargetTileType() const { return battleReport->data.target.wio_type; }

    base::Ref<ReportResponseData> battleReport;
    bool isAttacker = false;
    MarchType marchType = MarchType::NONE;
};

}  // namespace tidecrown
