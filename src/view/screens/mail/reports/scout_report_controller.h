#pragma once

#include <map>

#include "view/screens/mail/reports/base_report_controller.h"

namespace tidecrown {

class ListComponent;

NAMED_ENUM(ReportResult, SUCCESS, FAILED, AVOIDED, YOUVE_BEEN_SCOUTED);
NAMED_ENUM(ScoutFailCases, NO_TARGET, TARGET_SHIELDED, TARGET_HAS_ANTISCOUT, INVALID_DESTINATION_TILE,
           RESOURCES_DEPLETED, OCCUPIED_BY_ALLY);
NAMED_ENUM(CellType, cellWithTotal, cellWithoutTotal);
NAMED_ENUM(SpoilerType, spoiler, titleBar);

/// A scouting from the side of whoever looks at it: the scouter or the scouted. New for each screen.
class ScoutReportModel final : public base::Object {
public:
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* FAILED = "failed";

    void SetReport(const base::Ref<ReportResponseData>& data);
    [[nodiscard]] bool isScout() const { return marchType == MarchType::SCOUT; }
    [[nodiscard]] ReportResult GetResult() const;
    /// None when the reason names no case.
    [[nodiscard]] std::optional<ScoutFailCases> SetFailCase() const;

    base::Ref<ReportResponseData> report;
    bool isAttacker = false;
    MarchType marchType = MarchType::NONE;
};

/// One line of a table: a building and its level, or a unit and its count.
struct ScoutReportEntry {
    std::string key;
    std::string value;
};

/// What the scouts saw, or why they saw nothing; to the scouted, who came looking.
class ScoutReportController final : public BaseReportController {
public:
    static constexpr const char* RESOURCE_KEY = "Resource";
    static constexpr const char* PLAYER_NAME_KEY = "{PlayerName}";

    void PrepareModel() override;
    void InitObjects() override;

private:
    void ShowStatus();
    void ShowHeader();
    void ShowPlayerCells();
    [[nodiscard]] std::string TargetName() const;
    void ShowExtendedReport();
    void simpleReportType(bool active);
    [[nodiscard]] std::string TextBoxSentence() const;
    void AddTable(const std::string& title, const std::vector<ScoutReportEntry>& entries, int count, CellType cellType,
                  SpoilerType spoilerType);
    [[nodiscard]] std::string CountText(int count) const;
    [[nodiscard]] std::string ValueText(const std::string& text) const;
    void OnSpoilerClick(bool shown);

    base::Ref<ScoutReportModel> model;
    std::string statusBarStatus;
    bool hideDefendingTroops = true;
    bool hideReinforcingTroops = true;
    bool hideRalliesTroopsTroops = true;
    ComponentRef troops;
    ComponentRef troopsRow1;
    ComponentRef troopsTextRow1Col2;
    ComponentRef troopsRow2;
    ComponentRef troopsTextRow2Col1;
    ComponentRef troopsTextRow2Col2;
    ComponentRef troopsRow3;
    ComponentRef troopsTextRow3Col2;
    ComponentRef resourcesSpoiler;
    ComponentRef resources;
    std::map<std::string, ComponentRef> resourcesDict;
    base::Ref<ListComponent> scoutCellList;
    ComponentRef emptyCellContent;
    ComponentRef textBoxCell;
    ComponentRef buttomBlockTwoButtons;
    ComponentRef buttomBlockOneButton;
};

}  // namespace tidecrown
