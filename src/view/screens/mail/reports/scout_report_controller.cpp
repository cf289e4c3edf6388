/*
 * Shows one scouting report to either the scouter or the scouted, with the model's isAttacker flag
 * choosing most of the wording. PrepareModel builds the model, and InitObjects then looks up the
 * components, works out which troop groups are hidden and fills the parts common to all reports.
 * The report's reportInfoType finally selects the full report, a short troop report or a single
 * sentence. The hide flags, component references and resourcesDict are shared state that must be
 * set before those last steps run. Tables of troops and buildings all go through AddTable.
 */
#include "view/screens/mail/reports/scout_report_controller.h"

#include "base/text.h"
#include "layouts/ScoutReport.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/registry/colors.h"
#include "view/screens/mail/mail_texts.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ScoutReport;

// Compared directly with the report's integer wio_type, so the numbers must match the data and not
// be reordered. A value outside the list reaches the default branches.
enum WioType { OPEN_SEA = 0, PORT = 1, NPC = 2, FLEET = 3, RESOURCE_TILE = 4 };

// Hidden means that the group or its unit list is absent. A list that is present but empty is not
// hidden. A false result guarantees that both the group and troops_codes can be dereferenced.
bool IsHidden(const std::optional<GenericTroops>& group) {
    return !group || !group->troops_codes;
}

// Copies a group into the general type, so that one set of helpers serves the defending,
// reinforcing and rallied groups. An absent group stays absent.
template <class Group>
std::optional<GenericTroops> Widen(const std::optional<Group>& group) {
    return group ? std::optional<GenericTroops>(*group) : std::nullopt;
}

/// Keys in the order they first come, each with every value it comes with.
std::vector<ScoutReportEntry> Grouped(const std::vector<ScoutReportEntry>& entries) {
    // Values are gathered, not summed, and equal ones are kept. The entries A 1, B 2, A 3 come out
    // as A 1, A 3, B 2.
    base::OrderedMap<std::string, std::vector<std::string>> byKey;
    for (const ScoutReportEntry& entry : entries) {
        byKey[entry.key].push_back(entry.value);
    }
    std::vector<ScoutReportEntry> grouped;
    for (const auto& [key, values] : byKey) {
        for (const std::string& value : values) {
            grouped.push_back({key, value});
        }
    }
    return grouped;
}

// The design data is searched with the upper-case code. A building it lacks is shown by its code
// exactly as received.
std::string BuildingName(const std::string& code) {
    const base::Ref<BuildingData> building = Design().buildingData->GetBuildingData(base::ToUpper(code));
    return building ? LM::_(building->name) : code;
}

}  // namespace

// The viewer counts as the attacker when the report's user_id is their own. The data must not be
// null, and the other methods of the model rely on this having run.
void ScoutReportModel::SetReport(const base::Ref<ReportResponseData>& data) {
    report = data;
    isAttacker = Game().user->IsPlayer(data->user_id);
    marchType = data->ReportSubtype();
}

// Any result text other than "success" counts as a failure. The same successful scouting gives
// SUCCESS to the scouter and YOUVE_BEEN_SCOUTED to the target, and a failed one gives FAILED and
// AVOIDED.
ReportResult ScoutReportModel::GetResult() const {
    const bool success = report->data.result == SUCCESS;
    if (isAttacker) {
        return success ? ReportResult::SUCCESS : ReportResult::FAILED;
    }
    return success ? ReportResult::YOUVE_BEEN_SCOUTED : ReportResult::AVOIDED;
}

// Changes nothing in the model; it only parses the reason. Upper-casing lets a reason such as
// target_shielded match TARGET_SHIELDED.
std::optional<ScoutFailCases> ScoutReportModel::SetFailCase() const {
    return base::ParseEnum<ScoutFailCases>(base::ToUpper(report->data.info.reason));
}

// InitObjects() reads the model from its first lines on, so it must be made and filled here.
void ScoutReportController::PrepareModel() {
    BaseReportController::PrepareModel();
    model = base::Make<ScoutReportModel>();
    model->SetReport(Report());
}

void ScoutReportController::InitObjects() {
    BaseReportController::InitObjects();
    const ReportInfo& info = Report()->data.info;
    screenName->SetText(LM::_(model->isAttacker ? "REPORT_SCOUT" : "REPORT_SCOUTED"));
    scoutCellList = Find<ListComponent>(Layout::PATH_SCOUT_CELL_LIST);
    troops = Find(Layout::PATH_TROOPS);

    // These flags are needed for the row visibility just below and again by ShowExtendedReport()
    // and simpleReportType(), where they guard the access to the unit lists.
    hideDefendingTroops = IsHidden(Widen(info.defending_troops));
    hideReinforcingTroops = IsHidden(Widen(info.reinforcing_troops));
    hideRalliesTroopsTroops = IsHidden(Widen(info.rallied_troops));
    troopsRow1 = Find(Layout::PATH_ROW1);
    troopsTextRow1Col2 = troopsRow1->GetChild("Column2");
    troopsRow2 = Find(Layout::PATH_ROW2);
    troopsTextRow2Col1 = troopsRow2->GetChild("Column1");
    troopsTextRow2Col2 = troopsRow2->GetChild("Column2");
    troopsRow3 = Find(Layout::PATH_ROW3);
    troopsTextRow3Col2 = troopsRow3->GetChild("Column2");
    // Tests whether the report mentions the hero at all, not the answer. A known "false" keeps the
    // row visible and later reads as no.
    troopsRow1->SetVisible(info.hero_available.has_value());
    troopsRow2->SetVisible(!hideDefendingTroops);
    troopsRow3->SetVisible(!hideReinforcingTroops);
    // Rallied troops have no row in this block, so they do not keep it visible.
    troops->SetVisible(info.hero_available.has_value() || !hideDefendingTroops || !hideReinforcingTroops);

    resourcesSpoiler = Find(Layout::PATH_RESOURCES_SPOILER);
    resources = Find(Layout::PATH_RESOURCES);
    // Resource1 to Resource4 start with a question mark, which stays unless a later step writes an
    // amount.
    for (int i = 1; i <= 4; ++i) {
        resources->GetChild(fmt::format("{}{}", RESOURCE_KEY, i))->GetChild("Amount")->SetText("?");
    }
    emptyCellContent = Find(Layout::PATH_EMPTY_CELL_CONTENT);
    textBoxCell = Find(Layout::PATH_TEXT_BOX_CELL);
    buttomBlockTwoButtons = Find(Layout::PATH_BOTTOM_BLOCK_TWO_BUTTONS);
    buttomBlockOneButton = Find(Layout::PATH_BOTTOM_BLOCK_ONE_BUTTON);
    // Each of the two bottom blocks has its own delete button. Which block is seen depends on the
    // report type, so both buttons need the handler.
    Find<ButtonComponent>(Layout::PATH_BUTTON_DELETE)
        ->SubscribeOnPressEvent(this, &ScoutReportController::OnButtonDelete);
    Find<ButtonComponent>(Layout::PATH_ROOT_SCROLLVIEW_VGGROUP_BOTTOMBLOCKONEBUTTON_BUTTONDELETE)
        ->SubscribeOnPressEvent(this, &ScoutReportController::OnButtonDelete);
    BindHiddenSave(Layout::PATH_BUTTON_SAVE);

    ShowStatus();
    ShowHeader();
    ShowPlayerCells();
    // Must be filled before the switch below, since ShowExtendedReport() walks this map. A
    // resource type without a cell in the layout is left out and so is never written to.
    for (const char* type : RSS::RESOURCE_TYPES) {
        if (const ComponentRef cell = resources->TryGetChild(type)) {
            resourcesDict[type] = cell->GetChild("Amount");
        }
    }
    // Any other type shows only the status, header and player cells set above.
    switch (Report()->reportInfoType) {
        case ScoutReportInfoType::SUCCESSFUL:
            ShowExtendedReport();
            break;
        case ScoutReportInfoType::SUCCESS_RSS_ANCH:
            simpleReportType(false);
            break;
        case ScoutReportInfoType::FAIL_SCOUTED_AVOIDED:
            simpleReportType(true);
            break;
        default:
            break;
    }
    vgroup->MarkForRebuild();
    Game().mail->ReadReportData(Report()->_id);
}

// Picks the status sentence from the kind of tile and the viewer's side. Open sea uses the same
// sentence for both sides.
void ScoutReportController::ShowStatus() {
    const int wio = Report()->data.target.wio_type;
    const bool scouter = model->isAttacker;
    switch (wio) {
        case OPEN_SEA:
            statusBarStatus = "REPORT_YOU_SENT_SCOUT_NO_ENEMY";
            break;
        case PORT:
            statusBarStatus = scouter ? "REPORT_YOU_SENT_SCOUT_ENEMY_CITY" : "REPORT_ENEMY_SENT_SCOUT";
            break;
        case NPC:
            statusBarStatus = scouter ? "REPORT_YOU_SENT_MYTHICAL_BEING" : "";
            break;
        case FLEET:
            statusBarStatus = scouter ? "REPORT_YOU_SENT_SCOUT_ANCHORED_FLEET" : "REPORT_ENEMY_SENT_SCOUT";
            break;
        case RESOURCE_TILE:
            // The scouter's sentence depends on whether a defending hero is named. Without one the
            // tile is reported as having no enemy, even though it is a resource spot.
            statusBarStatus = !scouter                                            ? "REPORT_ENEMY_SENT_SCOUT"
                              : Report()->data.info.main_defender_hero_id.empty() ? "REPORT_YOU_SENT_SCOUT_NO_ENEMY"
                                                                                  : "REPORT_YOU_SENT_SCOUT_FLEET_ONRSS";
            break;
        default:
            statusBarStatus.clear();
            break;
    }
    ShowDate();
    statusBarText->SetText(LM::_(statusBarStatus));
}

void ScoutReportController::ShowHeader() {
    struct Look {
        const SpriteConfig* bar;
        const char* status;
        const SpriteConfig* header;
    };
    // The starting look is the one for YOUVE_BEEN_SCOUTED, so that result needs no case and falls
    // through to the default.
    Look look{Sprites::RedFlagBg, "REPORT_YOUVE_BEEN_SCOUTED", Sprites::MAIL_YOUVE_BEEN_SCOUTED};
    switch (model->GetResult()) {
        case ReportResult::SUCCESS:
            look = {Sprites::GreenFlagBg, "REPORT_SCOUT_SUCCESS", Sprites::MAIL_SCOUT_SUCCESS};
            break;
        case ReportResult::FAILED:
            look = {Sprites::RedFlagBg, "REPORT_SCOUT_FAIL", Sprites::MAIL_SCOUT_FAIL};
            break;
        case ReportResult::AVOIDED:
            look = {Sprites::RedFlagBg, "REPORT_SCOUT_AVOIDED", Sprites::MAIL_SCOUT_AVOIDED};
            break;
        default:
            break;
    }
    Find(Layout::PATH_VICTORY_BAR)->SetImage(look.bar);
    Find(Layout::PATH_STATUS)->SetText(LM::_(look.status));
    Find(Layout::PATH_HEADER)->SetImage(look.header);
    BindHiddenSave(Layout::PATH_ICON);

    const ReportInfo& info = Report()->data.info;
    const TargetDetails& details = Report()->data.target.details;
    Find(Layout::PATH_BORDER_PLAYER1)->SetColor(Colors::GREEN3);
    Find(Layout::PATH_BORDER_PLAYER2)->SetColor(Colors::RED3);
    Find(Layout::PATH_PLAYER_ICON1)->SetImage(MailTexts::HeroPortrait(info.main_attacker_hero_id));
    // A named defender supplies the second portrait and ends the method. The code after this block
    // deals only with targets that have no hero.
    if (!info.main_defender_hero_id.empty()) {
        Find(Layout::PATH_PLAYER_ICON2)->SetImage(MailTexts::HeroPortrait(info.main_defender_hero_id));
        return;
    }
    Find(Layout::PATH_BORDER_PLAYER2)->Hide();
    // A report without a spot code skips the lookup. An unknown spot and a spot without an icon
    // both end with the sea tile picture.
    const base::Ref<ResourceTileData> spot =
        details.code.empty() ? nullptr : Design().gatheringData->GetResourceData(details.code, details.level);
    const SpriteConfig* icon = spot ? spot->GetIcon() : nullptr;
    Find(Layout::PATH_PLAYER_ICON2)->SetImage(icon ? icon : Sprites::SeaTile_Icon);
}

// The first cell is the viewer and the second the other side, whichever of them did the scouting.
// Only the role labels swap.
void ScoutReportController::ShowPlayerCells() {
    const ReportResponseData& report = *Report();
    const bool scouter = model->isAttacker;
    const ComponentRef own = Find(Layout::PATH_PLAYER1);
    own->Find("TypePlayer")->SetText(LM::_(scouter ? "REPORT_SCOUTER" : "REPORT_TARGET"));
    own->Find("PlayerContainer")->SetColor(Colors::GREEN3);
    own->Find("PlayerContainer/PlayerName")
        ->SetText(scouter ? report.data.info.report_owner_username : Game().user->villageName());
    BindPin(Layout::PATH_SMALL_PIN_ICON, Game().user->tileIndex());

    const ComponentRef other = Find(Layout::PATH_PLAYER2);
    other->Find("TypePlayer")->SetText(LM::_(scouter ? "REPORT_TARGET" : "REPORT_SCOUTER"));
    other->Find("PlayerContainer")
        ->SetColor(report.data.info.main_defender_hero_id.empty() ? Colors::PaxDARKBGR : Colors::RED3);
    other->Find("PlayerContainer/PlayerName")->SetText(TargetName());
    // The scouter's pin leads to the target tile. The scouted sees the scouter's village instead,
    // and the tile is -1 when the kingdom has no data for that user or their village.
    int tile = report.data.target.maptile_id;
    if (!scouter) {
        const base::Ref<UserData> user = Game().kingdom->GetUserData(report.user_id);
        tile = user && user->village ? user->village->TileIndex() : -1;
    }
    BindPin(Layout::PATH_ROOT_SCROLLVIEW_VGGROUP_HEADER_PLAYERCELL_PLAYER2_SMALLPINICON, tile);
}

// Gives the name for the second cell, so for a scouted viewer without a failure reason it is the
// scouter's name. Once there is a reason, the reason alone decides.
std::string ScoutReportController::TargetName() const {
    const ReportResponseData& report = *Report();
    const TargetDetails& details = report.data.target.details;
    if (report.data.info.reason.empty()) {
        return model->isAttacker ? details.user_name : report.data.info.report_owner_username;
    }
    switch (report.GetFailureReason()) {
        case FailureReason::target_shielded:
            return details.user_name;
        case FailureReason::invalid_destination_tile:
            return LM::_("UITilePopUpSeaTitle");
        case FailureReason::no_target: {
            const std::string name = MailTexts::ResourceTileName(details.code, details.level);
            // Tests the design data itself rather than the name. A known spot of level 3 reads as
            // the short level word, 3 and the spot's name; an unknown one is called sea.
            const bool known = Design().gatheringData->GetResourceData(details.code, details.level) != nullptr;
            return known ? fmt::format("{} {} {}", LM::_("LevelShort"), details.level, name)
                         : LM::_("UITilePopUpSeaTitle");
        }
        default:
            return {};
    }
}

// Inexact counts get a tilde, but zero does not: 250 becomes "~250" and 0 stays "0".
std::string ScoutReportController::CountText(int count) const {
    const std::string text = Formatter::FormatNumberWithSeparators(count);
    return !Report()->data.info.is_troops_count_accurate && count != 0 ? "~" + text : text;
}

// Works on finished text, so building levels are told apart by the short level word they contain
// and stay without a tilde. Empty text also stays empty, which keeps the blank lines of AddTable()
// blank.
std::string ScoutReportController::ValueText(const std::string& text) const {
    const bool approximate =
        !Report()->data.info.is_troops_count_accurate && !text.empty() && !base::Contains(text, LM::_("LevelShort"));
    return approximate ? "~" + text : text;
}

void ScoutReportController::ShowExtendedReport() {
    const ReportInfo& info = Report()->data.info;
    troopsTextRow1Col2->SetText(LM::_(info.hero_available.value_or(false) ? "YES_BUTTON" : "NO_BUTTON"));
    troopsTextRow2Col2->SetText(info.defending_troops ? CountText(info.defending_troops->troops_count) : "0");
    troopsTextRow3Col2->SetText(info.reinforcing_troops ? CountText(info.reinforcing_troops->troops_count) : "0");

    // Affects only the heading. A report listing a resource with amount 0 gets the "none" heading,
    // while the resource's cell still shows its zero.
    const bool anyResource = std::ranges::any_of(info.resources, [](const auto& entry) { return entry.second >= 1; });
    resourcesSpoiler->Find("SpoilerText")->SetText(LM::_(anyResource ? "REPORT_RSS" : "REPORT_RSS_NONE"));
    for (const auto& [type, amount] : resourcesDict) {
        // A resource missing from the report stays unknown and shows a question mark, which is
        // different from a known amount of zero.
        const int* seen = info.resources.Find(type);
        amount->SetText(seen ? Formatter::FormatResourceAmount(*seen, 999) : "?");
    }

    // An absent group gets no table at all. A group that is present but hidden still gets one,
    // with its total and no unit lines. The hidden test must come before troops_codes is
    // dereferenced.
    const auto addGroup = [&](const std::optional<GenericTroops>& group, bool hidden, const char* key) {
        if (!group) {
            return;
        }
        std::vector<ScoutReportEntry> entries;
        if (!hidden) {
            for (const auto& [unit, count] : *group->troops_codes) {
                entries.push_back({unit, std::to_string(count)});
            }
        }
        // With a count below 1 the key gains a suffix, for example REPORT_RALLIED_TROOPS_NONE, so
        // each key passed in needs such a partner among the texts.
        const std::string title = group->troops_count < 1 ? std::string(key) + "_NONE" : key;
        AddTable(LM::_(title), entries, group->troops_count, CellType::cellWithTotal, SpoilerType::spoiler);
    };
    addGroup(Widen(info.defending_troops), hideDefendingTroops, "REPORT_DEFEND_HOMETROOPS");
    addGroup(Widen(info.reinforcing_troops), hideReinforcingTroops, "REPORT_REINFORCING_TROOPS");
    addGroup(Widen(info.rallied_troops), hideRalliesTroopsTroops, "REPORT_RALLIED_TROOPS");
    if (info.buildings) {
        std::vector<ScoutReportEntry> entries;
        for (const ScoutedBuildingsInfo& building : *info.buildings) {
            entries.push_back({building.code, std::to_string(building.level)});
        }
        // The count of 0 has no effect here, because a table without a total never reads it.
        AddTable(LM::_("REPORT_BUILDINGS_TAB"), entries, 0, CellType::cellWithoutTotal, SpoilerType::spoiler);
    }
    textBoxCell->Hide();
    buttomBlockOneButton->Hide();
    emptyCellContent->Hide();
}

// When active, one sentence replaces the troop block and the one-button block is shown. Otherwise
// the hero and defender rows stay, with one table of defending units below and the two-button
// block.
void ScoutReportController::simpleReportType(bool active) {
    const ReportInfo& info = Report()->data.info;
    if (active) {
        troops->Hide();
        textBoxCell->Show()->SetText(TextBoxSentence());
    } else {
        troopsTextRow1Col2->SetText(LM::_(info.hero_available.value_or(false) ? "YES_BUTTON" : "NO_BUTTON"));
        troopsTextRow2Col1->SetText(LM::_("REPORT_TROOPS_NO_DOTS"));
        const int count = info.defending_troops ? info.defending_troops->troops_count : 0;
        troopsTextRow2Col2->SetText(std::to_string(count));
        troopsRow3->Hide();
        textBoxCell->Hide();
        std::vector<ScoutReportEntry> entries;
        // The flag being false proves that both the defending group and its unit list exist, so
        // neither is tested again.
        if (!hideDefendingTroops) {
            for (const auto& [unit, units] : *info.defending_troops->troops_codes) {
                entries.push_back({unit, std::to_string(units)});
            }
        }
        AddTable(LM::_("REPORT_TROOPS_DETAILS"), entries, count, CellType::cellWithTotal, SpoilerType::titleBar);
    }
    buttomBlockOneButton->SetVisible(active);
    buttomBlockTwoButtons->SetVisible(!active);
    resourcesSpoiler->Hide();
    resources->Hide();
    emptyCellContent->Hide();
}

std::string ScoutReportController::TextBoxSentence() const {
    const ReportResponseData& report = *Report();
    if (model->isAttacker) {
        const TextParameters name = {{PLAYER_NAME_KEY, report.data.target.details.user_name}};
        // A reason that names no case is treated as NO_TARGET. That case and the remaining ones,
        // such as RESOURCES_DEPLETED, share the default sentence.
        switch (model->SetFailCase().value_or(ScoutFailCases::NO_TARGET)) {
            case ScoutFailCases::TARGET_SHIELDED:
                return LM::_("REPORT_SCOUT_UNABLE_SHIELD", name);
            case ScoutFailCases::TARGET_HAS_ANTISCOUT:
                return LM::_("REPORT_SCOUT_UNABLE_ANTISCOUT", name);
            default:
                return LM::_("REPORT_SCOUT_UNABLE_NOTARGET");
        }
    }
    const TextParameters scouter = {{PLAYER_NAME_KEY, report.data.info.report_owner_username}};
    // From here on the viewer is the one scouted. A scouting that did not succeed is told as
    // prevented, and the kind of tile matters only for one that did.
    if (report.data.result != ScoutReportModel::SUCCESS) {
        return LM::_("REPORT_ANTISCOUT_PREVENT", scouter);
    }
    switch (report.data.target.wio_type) {
        case RESOURCE_TILE:
            return LM::_("REPORT_NPC_SCOUTED_YOUR_RSS_FLEET", scouter);
        case FLEET:
            return LM::_("REPORT_NPC_SCOUTED_YOUR_ANCHORED_FLEET", scouter);
        default:
            return LM::_("REPORT_NPC_SCOUTED_YOUR_CITY", scouter);
    }
}

// Adds one row to scoutCellList, made of a pressable heading and a content list with a single cell
// that holds the lines. The count is the total as reported and is not checked against the entries.
void ScoutReportController::AddTable(const std::string& title, const std::vector<ScoutReportEntry>& entries, int count,
                                     CellType cellType, SpoilerType spoilerType) {
    const std::vector<ScoutReportEntry> grouped = Grouped(entries);
    const ComponentRef table = scoutCellList->AddRow();
    const auto spoiler = table->Find<SpoilerComponent>("Spoiler");
    spoiler->SubscribeOnPressEvent(
        SpoilerComponent::SpoilerPressedDelegate(Guarded([this](bool shown) { OnSpoilerClick(shown); })));
    spoiler->Find("SpoilerText")->SetText(title);
    const auto content = table->Find<ListComponent>("Content");
    content->ClearRows();
    const ComponentRef cell = content->AddRow();
    cell->Find("Player")->Hide();
    const auto lines = cell->Find<ListComponent>("TableList");
    lines->ClearRows();
    // Every value passes through ValueText(). In an inexact report a unit count of 40 is shown as
    // "~40", while a building level stays as it is.
    const auto addLine = [&](const std::string& name, const std::string& value) {
        const ComponentRef line = lines->AddRow();
        line->Find("Column1")->SetText(name);
        line->Find("Column2")->SetText(ValueText(value));
    };
    if (cellType == CellType::cellWithoutTotal) {
        // An empty building list still gets one blank line, so the table is never without a row.
        if (grouped.empty()) {
            addLine("", "");
        }
        for (const ScoutReportEntry& entry : grouped) {
            addLine(BuildingName(entry.key), LM::_("LevelShort") + " " + entry.value);
        }
    } else {
        // A total of zero gives a blank line in place of the total. Unit lines are added after it
        // in either case.
        if (count == 0) {
            addLine("", "");
        } else {
            addLine(LM::_("PRG_TOTAL"), std::to_string(count));
        }
        for (const ScoutReportEntry& entry : grouped) {
            addLine(MailTexts::UnitName(entry.key), entry.value);
        }
    }
    // A title bar is a fixed heading. Turning off its raycast target keeps presses from reaching
    // it, so the table cannot be folded.
    if (spoilerType == SpoilerType::titleBar) {
        spoiler->SetImage(Sprites::PaxTopBar);
        spoiler->SetRaycastTarget(false);
    }
    table->MarkForRebuild();
}

// Folding or unfolding changes the table's height, so the list and then the group around it are
// laid out again. The new state does not matter, as both directions need the same work.
void ScoutReportController::OnSpoilerClick(bool /*shown*/) {
    scoutCellList->MarkForRebuild();
    vgroup->MarkForRebuild();
}

}  // namespace tidecrown
