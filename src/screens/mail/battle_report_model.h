#pragma once

#include "base/log.h"
#include "base/ref.h"
#include "kingdom/map/map_types.h"
#include "network/messages/report_messages.h"

namespace tidecrown {

/// What the open battle report shows.
class BattleReportModel final : public base::Object {
public:
    [[nodiscard]] BattleResult GetResult() const {
        NotBuiltYet("BattleReportModel::GetResult");
        return BattleResult::FAILED;
    }
    [[nodiscard]] MapElementType GetTargetTileType() const {
        NotBuiltYet("BattleReportModel::GetTargetTileType");
        return MapElementType::NONE;
    }
    /// The viewer attacked and lost every ship.
    [[nodiscard]] bool AllTroopsLost() const {
        NotBuiltYet("BattleReportModel::AllTroopsLost");
        return false;
    }
};

}  // namespace tidecrown
