// The rules that turn a report into the three texts, the colours and the tap target of its mailbox row.

#include "base/text.h"
#include "model/game/game_manager.h"
#include "model/game/helpers/utils.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/registry/colors.h"
#include "model/text/lm.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/screens/mail/mail_panel_controller.h"
#include "view/screens/mail/mail_texts.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

constexpr const char* RESULT_SUCCESS = "success";

// The kinds of place a march can target, as numbered in a report's wio_type. The enum is unscoped
// so that its names compare directly with that int and serve as case labels. The scout range check
// in SetReportRow relies on OPEN_SEA being the lowest value and RESOURCE_TILE the highest.
enum WioType { OPEN_SEA = 0, PORT = 1, NPC = 2, FLEET = 3, RESOURCE_TILE = 4 };

/// "Lv. 3 Marble"; it ends in a blank when the design data lacks the spot.
std::string TileText(const ReportResponseData& report) {
    const TargetDetails& details = report.data.target.details;
    return fmt::format("{} {} {}", LM::_("LevelShort"), details.level,
                       MailTexts::ResourceTileName(details.code, details.level));
}

}  // namespace

// Chooses the row's texts by report type first and by march kind second. The results go into the
// members action, enemyName, result, statusColour and reportInfoType, which the helpers below also
// write. Nothing is reset here, and some paths set no text at all, so the members must hold their
// defaults before the call.
void MailPanelController::SetReportRow(const ReportResponseData& report, const Row& row) {
    using enum MarchType;
    const ReportType type = report.ReportType();
    const BattleResult outcome = report.GetResult();
    // Makes the row tappable: the screen's name is stored on the row itself, because the
    // reportScreen member is overwritten by the next row, while a tap comes later. A path that
    // never calls this leaves the row without a click handler.
    const auto opens = [&](const char* screen) {
        reportScreen = screen;
        row->SetCustomParameter(MailTexts::REPORT_SCREEN, reportScreen);
        row->SubscribeToClick(this, &MailPanelController::OnReportRowClicked);
    };

    if (type == ReportType::SHIELD) {
        opens(PaxUINames::SHIELD_REPORT);
        action = LM::_("MAIL_LIST_SHIELD_ALERT");
        // A status outside 0 to 2 still gets the tap target and the action text, but leaves
        // enemyName and result as they were.
        switch (report.data.info.status) {
            case 0:
                enemyName = LM::_("MAIL_LIST_YOU_ACTIVATED_SHIELD");
                result = LM::_("MAIL_LIST_CITY_IS_PROTECTED");
                break;
            case 1:
                enemyName = LM::_("MAIL_LIST_YOU_CANCELLED_SHIELD");
                result = LM::_("MAIL_LIST_CITY_IS_UNPROTECTED");
                break;
            case 2:
                enemyName = LM::_("REPORT_SHIELD_EXPIRED");
                result = LM::_("MAIL_LIST_CITY_IS_UNPROTECTED");
                break;
            default:
                break;
        }
        return;
    }
    if (type == ReportType::GATHER) {
        opens(PaxUINames::GATHERING_REPORT);
        action = LM::_("MAIL_LIST_YOU_GATHERED_ON");
        enemyName = TileText(report);
        result = LM::_("MAIL_LIST_TROOPS_RETURNED_GOODS");
        return;
    }
    const MarchType kind = MailTexts::MarchKind(report);
    // A city report counts as a fight only when its type has no march part. With a march part,
    // kind is something other than NONE and the row gets a tap target but no texts.
    const bool isCityFight = type == ReportType::VILLAGE && kind == NONE;
    if (type == ReportType::VILLAGE && !isCityFight) {
        opens(PaxUINames::BATTLE_REPORT);  // a city report of a march kind has no texts of its own
        return;
    }
    // Past this point the report is either a march or a fight in the city; the rest, such as types
    // unknown here, stays blank and cannot be opened.
    if (type != ReportType::MARCH && !isCityFight) {
        return;
    }

    if (isCityFight || kind == ATTACK) {
        opens(PaxUINames::BATTLE_REPORT);
        // FAILED means that the attack came to no battle. A lost battle does not come this way: it
        // goes to SetMailBatleSuccess, which tells victory, draw and defeat apart by the winners.
        if (outcome == BattleResult::FAILED) {
            SetFailed(report, row, LM::_("MAIL_LIST_ATTACK_ATTEMPT_AGAINST"));
            // SetFailed leaves result alone, since an attack and a rally word their failure
            // differently; each caller adds its own.
            result = LM::_("MAIL_LIST_ATTACK_FAIL");
        } else {
            SetMailBatleSuccess(report, row, LM::_("MAIL_LIST_BATTLE_AGAINST"), Colors::MAIL_VICTORY,
                                Colors::VICTORY_TEXT);
        }
        return;
    }
    switch (kind) {
        case SCOUT:
            // A scout on a raider, or on what scouts do not reach, has nothing to say and nothing to open.
            if (const int wio = report.data.target.wio_type; wio != NPC && wio >= OPEN_SEA && wio <= RESOURCE_TILE) {
                // The targets let through are 0, 1, 3 and 4, the same ones for which SetScoutRow
                // has texts. Keep the two tests in step, or a row could open without texts or show
                // texts without opening.
                opens(PaxUINames::SCOUT_REPORT);
            }
            SetScoutRow(report);
            break;
        case REINFORCE:
            opens(MailTexts::MESSAGE);
            action = LM::_("REPORT_REINFORCING_TITLE");
            // Only SUCCESS counts as arrived here, so any other outcome reads as a failure. The
            // anchorage case below is the other way round: only FAILED reads as a failure.
            enemyName = LM::_(outcome == BattleResult::SUCCESS ? "REPORT_REINFORCEMENTS_ARRIVED"
                                                               : "REPORT_YOUR_TROOPS_FAILED_REINFORCE");
            result = LM::_("NO_IMPLEMENTED");
            break;
        case RALLY_ATTACK:
            opens(PaxUINames::BATTLE_REPORT);
            if (report.data.result == ReportData::FAILED) {
                SetFailed(report, row, LM::_("MAIL_LIST_RALLY_CANCELED"));
                result = LM::_("MAIL_LIST_TROOPS_RETURNED");
            } else {
                SetMailBatleSuccess(report, row, LM::_("MAIL_LIST_ALLIANCE_BATTLE_AGAINST"), Colors::MAIL_DRAW,
                                    Colors::DRAW_TEXT);
            }
            break;
        case GATHER_OUTWARD: {
            opens(PaxUINames::GATHERING_REPORT);
            action = LM::_("MAIL_LIST_GATHERING_ATTEMPT_ON");
            const FailureReason reason = report.GetFailureReason();
            // Both reasons mean that there is no spot left to name, so the depleted text takes the
            // place of the tile's level and name.
            const bool depleted =
                reason == FailureReason::invalid_destination_tile || reason == FailureReason::resources_depleted;
            enemyName = depleted ? LM::_("REPORT_FAILURE_TILE_DEPLETED") : TileText(report);
            result = LM::_("REPORT_GATHERING_FAILURE");
            break;
        }
        case ENCAMP_OUTWARD: {
            opens(MailTexts::MESSAGE);
            action = LM::_("REPORT_YOUSENT_FLEET_ANCHORAGE");
            const bool failed = outcome == BattleResult::FAILED;
            enemyName = LM::_(failed ? "march_invalid_destination_tile" : "OPEN_SEA");
            result = LM::_(failed ? "REPORT_ANCHORAGE_FAILURE" : "REPORT_ANCHORAGE_SUCCESS");
            break;
        }
        default:
            break;
    }
}

// Fills the row for a battle that took place, whatever its end. The two colours passed in are used
// only when the player won; a draw and a defeat have fixed colours.
void MailPanelController::SetMailBatleSuccess(const ReportResponseData& report, const Row& row,
                                              const std::string& actionText, const ColorConfiguration* rowColour,
                                              const ColorConfiguration* winningStatusColour) {
    // This test must come first: with no winners at all, IsBattleWinner could not tell a draw from
    // a defeat.
    if (report.data.info.winners.empty()) {
        row->SetColor(Colors::MAIL_DRAW);
        statusColour = Colors::DRAW_TEXT;
        result = LM::_("MAIL_LIST_DRAW");
    } else if (report.IsBattleWinner()) {
        row->SetColor(rowColour);
        statusColour = winningStatusColour;
        result = LM::_("MAIL_LIST_VICTORY");
    } else {
        row->SetColor(Colors::MAIL_DEFEAT);
        statusColour = Colors::DEFEAT_TEXT;
        result = LM::_("MAIL_LIST_DEFEAT");
    }
    action = actionText;
    enemyName = SetEnemyName(report);
}

// Covers marches that ended without a battle. Only the status text is coloured; the row keeps the
// background it has.
void MailPanelController::SetFailed(const ReportResponseData& report, const Row& /*row*/,
                                    const std::string& actionText) {
    statusColour = Colors::RED;
    action = actionText;
    enemyName = SetEnemyName(report);
}

// Names the other side from the player's point of view, which depends on whose march the report
// describes. An empty string is a valid answer when the report names nobody.
std::string MailPanelController::SetEnemyName(const ReportResponseData& report) const {
    const ReportInfo& info = report.data.info;
    const Target& target = report.data.target;
    // Somebody else's march: the player is on the receiving end, so the other side is the attacker
    // whose id the report carries. If player A reads a report with the user_id of B, the name is
    // B's entry among the attackers, or empty if B is not listed.
    if (report.user_id != userId) {
        const auto attacker = std::ranges::find(info.attackers, report.user_id, &PlayerInfoBattleReport::user_id);
        return attacker != info.attackers.end() ? attacker->user_name : std::string();
    }
    // This has to precede the switch, because a target that was no longer valid has no opponent to
    // name, whatever its kind.
    if (report.GetFailureReason() == FailureReason::invalid_destination_tile) {
        return LM::_("march_invalid_destination_tile");
    }
    switch (target.wio_type) {
        case OPEN_SEA:
            return LM::_("OPEN_SEA");
        case NPC:
            return NPCVisualData::GetNPCName(target.details.code, target.details.level, false);
        case RESOURCE_TILE:
            // A resource spot has no owner of its own, so the opponent is the first defender found
            // there; an unoccupied spot gives an empty name.
            return info.defenders.empty() ? std::string() : info.defenders.front().user_name;
        default:
            return target.details.user_name;
    }
}

// Sets the three texts and reportInfoType for a scout report, seen either by the one who sent the
// scout or by the one who was scouted. Targets that scouts do not reach leave everything
// untouched.
void MailPanelController::SetScoutRow(const ReportResponseData& report) {
    const int wio = report.data.target.wio_type;
    const bool own = report.user_id == userId;
    const bool success = report.data.result == RESULT_SUCCESS;
    const auto set = [this](const char* actionKey, std::string name, const char* statusKey, ScoutReportInfoType kind) {
        action = LM::_(actionKey);
        enemyName = std::move(name);
        result = LM::_(statusKey);
        reportInfoType = kind;
    };
    using enum ScoutReportInfoType;
    if (wio == OPEN_SEA) {
        set("MAIL_LIST_SCOUT_ATTEMPT_AGAINST", LM::_("UITilePopUpSeaTitle"), "MAIL_LIST_SCOUT_FAIL",
            FAIL_SCOUTED_AVOIDED);
        return;
    }
    if (wio != PORT && wio != FLEET && wio != RESOURCE_TILE) {
        return;  // a raider, or a kind that scouts do not reach
    }
    // The player was the target, so the row names the scout's owner. The info type is the same
    // whether the enemy succeeded or not; only the status text differs.
    if (!own) {
        set("MAIL_LIST_BEEN_SCOUTED_BY", report.data.info.report_owner_username,
            success ? "MAIL_LIST_ENEMY_SCOUT_SUCCESS" : "MAIL_LIST_ENEMY_FAILED_SCOUT", FAIL_SCOUTED_AVOIDED);
        return;
    }
    std::string name = report.data.target.details.user_name;
    // A fleet or a gatherer may have left before the scout arrived, and then there is no player to
    // name. A port stays where it is, so it keeps its owner's name.
    if (wio != PORT && report.GetFailureReason() == FailureReason::no_target) {
        // The map decides what to show instead: if the tile is still a gathering spot, its level
        // and name, for example "Lv. 3 Marble", otherwise the open sea title. Without a map
        // controller the tile cannot be checked, and the sea title is used too.
        const bool spotStillShown = Game().kingdom->MapController &&
                                    Game().kingdom->MapController->GetMapElementType(report.data.target.maptile_id) ==
                                        MapElementType::GATHERING;
        name = spotStillShown ? TileText(report) : LM::_("UITilePopUpSeaTitle");
    }
    // A success splits by target: a port gives SUCCESSFUL, a fleet or a resource spot
    // SUCCESS_RSS_ANCH.
    if (success) {
        set("MAIL_LIST_YOU_SCOUTED", name, "MAIL_LIST_SUCCESS", wio == PORT ? SUCCESSFUL : SUCCESS_RSS_ANCH);
    } else {
        set("MAIL_LIST_SCOUT_ATTEMPT_AGAINST", name, "MAIL_LIST_SCOUT_FAIL", FAIL_SCOUTED_AVOIDED);
    }
}

}  // namespace tidecrown
