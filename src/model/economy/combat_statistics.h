#pragma once

namespace tidecrown {

class ReportResponseData;
struct CombatStatisticsData;

/// Counts a beaten raider, a battle or a scouting trip, from the player's side of the report.
void AddToCombatStatistics(CombatStatisticsData& combat, const ReportResponseData& report);

}  // namespace tidecrown
