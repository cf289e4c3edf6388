#pragma once

namespace tidecrown {

enum class BuildingId;
enum class UnitType;

/// Some buildings cannot be demolished while their work runs.
class DemolitionRules {
public:
    /// True, after a message to the player, when buildings of that kind are needed now.
    static bool ExplainRefusal(BuildingId code);
    [[nodiscard]] static bool IsUnitTraingInProgress(UnitType type);

private:
    static void ShowTaskInProgressMessage(const char* taskKey);
};

}  // namespace tidecrown
