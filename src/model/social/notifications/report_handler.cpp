/*
 * Applies an incoming report to the player's rewards, troops or reinforcements, then files it and
 * announces it. Handle decodes the event, picks at most one of these updates by the kind of
 * report, and finishes in CreateReportNotification, so the model is up to date before the banner
 * is made. A city fight against an NPC leaves early and is handed to cityRaiders without being
 * applied or filed here.
 */
#include "model/social/notifications/report_handler.h"

#include "model/city/city_raiders.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/network/messages/report_messages.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/notifications.h"

namespace tidecrown {
namespace {

void Claim(const std::optional<Loots>& loots) {
    if (loots) {
        Game().rewards->ClaimRewards(*loots);
    }
}

void ApplyBattle(const ReportResponseData& report) {
    // Without an army of the player's own in the battle there is neither loot to claim nor losses
    // to apply, and the report is just filed.
    if (const PlayerInfoBattleReport* army = report.GetMyInfoBattle()) {
        Claim(army->loots);
        Game().troops->UpdateFromReport(army->army_id, report.IsAttacker(), army->lost_troops, army->injured_troops);
    }
}

// Tile and user id together identify the reinforcement. A FAILED result removes it; any other
// result replaces its troops with those in the report.
void ApplyReinforcement(const ReportResponseData& report) {
    const int tile = report.data.target.maptile_id;
    if (report.data.result == ReportData::FAILED) {
        Game().kingdom->ReinforceController->RemoveReinforcement(tile, report.user_id);
    } else {
        Game().kingdom->ReinforceController->UpdateTroops(tile, report.user_id, report.data.info.army.troops);
    }
}

}  // namespace

void ReportActionHandler::CreateReportNotification(const base::Ref<ReportResponseData>& report) {
    // The mailbox receives each report passed in, while the banner is limited to the types that
    // the mailbox can handle.
    Game().mail->AddReport(report);
    if (Game().mail->IsReportTypeImplemented(*report)) {
        Game().notifications->CreateNotification(base::Make<ReportNotification>(report));
    }
}

void ReportActionHandler::Handle(const OnlineEventData& data) {
    const auto report = data.GetMessageBody<base::Ref<ReportResponseData>>({"_id", "type", "data"});
    const MarchType subtype = report->ReportSubtype();
    if (subtype == MarchType::NONE && report->IsAttackOnNPC()) {
        // A fight in the city plays out there before its report is filed.
        Game().cityRaiders->AddReport(report);
        return;
    }
    // The branches exclude each other, so loot is claimed once at most: from the player's army
    // entry after a battle, or from the report's info after a gathering.
    if (report->IsAttackReport()) {
        ApplyBattle(*report);
    } else if (subtype == MarchType::REINFORCE) {
        ApplyReinforcement(*report);
    } else if (subtype == MarchType::GATHER_STATIC) {
        Claim(report->data.info.loots);
    }
    CreateReportNotification(report);
}

}  // namespace tidecrown
