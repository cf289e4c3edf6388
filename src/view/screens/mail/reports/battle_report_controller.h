#pragma once

#include "view/screens/mail/reports/base_report_controller.h"

namespace tidecrown {

class BattleReportModel;
class ListComponent;
struct Loots;
struct PlayerInfoBattleReport;

/// One battle from the viewer's side: the outcome, the two leaders, the troops and their losses, the loot and
/// both sides' armies. Without a battle it gives the reason; to an attacker who lost every troop it hides what
/// the enemy had.
class BattleReportController final : public BaseReportController {
public:
    /// An enemy's figure that an attacker who lost everything does not learn.
    static constexpr const char* UNKNOWN = "???";
    static constexpr const char* PLAYERS_NAMES = "{PlayersNames}";
    static constexpr const char* NAMES = "{Names}";
    static constexpr const char* SPACE_BLOCK_ = "SpaceBlock_";
    static constexpr const char* SPACE_BLOCK = "SpaceBlock";

    void PrepareModel() override;
    void InitObjects() override;

private:
    void ShowStatusBar();
    void ShowHeader();
    void ShowPlayerCells();
    void ShowFailure();
    void HideDetails();
    void ShowTroops();
    void ShowMoreStats();
    void ShowLoot();
    void ShowSides();
    void ShowSide(std::string_view listPath, const std::vector<PlayerInfoBattleReport>& side,
                  const PlayerInfoBattleReport* mainPlayer, bool isEnemy);
    void ShowBoosts();
    [[nodiscard]] std::string EnemyValue(std::int64_t value) const;
    [[nodiscard]] std::optional<Loots> LootBundle() const;

    base::Ref<BattleReportModel> model;
};

}  // namespace tidecrown
