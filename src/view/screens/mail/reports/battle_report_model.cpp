/*
 * Answers, from one stored report, who the viewer was in the battle, how it ended and who led each
 * side. SetBattleReport must come first, because the other methods read the report, isAttacker or
 * marchType that it sets. The answers are worked out again on each call, and GetMainDefeder also
 * writes to the report.
 */
#include "view/screens/mail/reports/battle_report_model.h"

#include "base/text.h"
#include "model/game/game_manager.h"
#include "model/game/helpers/utils.h"
#include "model/game/user_manager.h"
#include "model/registry/colors.h"
#include "model/registry/sprites.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/screens/mail/mail_texts.h"

namespace tidecrown {

void BattleReportModel::SetBattleReport(const base::Ref<ReportResponseData>& report) {
    battleReport = report;
    const std::string& viewer = Game().user->serverUserId();
    // Anyone not among the attackers is treated as a defender.
    isAttacker = std::ranges::count(report->data.info.attackers, viewer, &PlayerInfoBattleReport::user_id) > 0;
    marchType = MailTexts::MarchKind(*report);
}

// Compares totals for the whole attacking side, so a rally member with losses of 100 out of 100
// still gets false if an ally kept troops. For a defender it is false.
bool BattleReportModel::AllTroopsLost() const {
    const ReportInfo& info = battleReport->data.info;
    return isAttacker && info.GetAttackersArmyLostCount() == info.GetAttackersInitialTroops();
}

BattleResult BattleReportModel::GetResult() const {
    // Tested first, so a failed march is never read as a draw for having no winners.
    if (battleReport->data.result == FAILURE) {
        return BattleResult::FAILED;
    }
    if (battleReport->IsBattleWinner()) {
        return BattleResult::VICTORY;
    }
    return battleReport->data.info.winners.empty() ? BattleResult::DRAW : BattleResult::DEFEAT;
}

PlayerInfoBattleReport* BattleReportModel::GetMainAttacker() const {
    auto& attackers = battleReport->data.info.attackers;
    const auto found = std::ranges::find(attackers, battleReport->user_id, &PlayerInfoBattleReport::user_id);
    return found != attackers.end() ? &*found : nullptr;
}

PlayerInfoBattleReport* BattleReportModel::GetMainDefeder() const {
    ReportInfo& info = battleReport->data.info;
    const Target& target = battleReport->data.target;
    if (target.wio_type == 2) {
        if (info.defenders.empty()) {
            return nullptr;
        }
        // Changes the shared report although the method is const, so later readers of this army's
        // user_name see the NPC's name.
        info.defenders.front().user_name = NPCVisualData::GetNPCName(target.details.code, target.details.level, false);
        return &info.defenders.front();
    }
    auto found = std::ranges::find(info.defenders, info.main_defender_user_id, &PlayerInfoBattleReport::user_id);
    // An empty id could match an army that has no id either, so it falls back to the target's name
    // too.
    if (found == info.defenders.end() || info.main_defender_user_id.empty()) {
        found = std::ranges::find(info.defenders, target.details.user_name, &PlayerInfoBattleReport::user_name);
    }
    return found != info.defenders.end() ? &*found : nullptr;
}

const ColorConfiguration* BattleReportModel::UserColour() const {
    return marchType == MarchType::RALLY_JOIN ? Colors::BLUE3 : Colors::GREEN3;
}

const SpriteConfig* BattleReportModel::AttackerAllianceFlag() const {
    const std::string& icon = battleReport->data.info.attack_alliance_icon;
    const auto found =
        std::ranges::find_if(Sprites::ALLIANCE_ICONS, [&](const SpriteConfig* flag) { return flag->Path() == icon; });
    // Without a match the first icon is used, so the list must not be empty.
    return found != Sprites::ALLIANCE_ICONS.end() ? *found : Sprites::ALLIANCE_ICONS.front();
}

const SpriteConfig* BattleReportModel::DefenceAllianceFlag() const {
    const std::string& icon = battleReport->data.info.defence_alliance_icon;
    const auto found =
        std::ranges::find_if(Sprites::ALLIANCE_ICONS, [&](const SpriteConfig* flag) { return flag->Id() == icon; });
    return found != Sprites::ALLIANCE_ICONS.end() ? *found : Sprites::ALLIANCE_ICONS.front();
}

}  // namespace tidecrown
