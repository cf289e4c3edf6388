#pragma once

#include <set>
#include <string>

#include "model/game/base_manager.h"

namespace tidecrown {

/// The cancels and recalls that the server has not answered yet, so that no screen offers them twice.
class PendingResponseManager final : public BaseManager {
public:
    void AddCancelTask(const std::string& timerId) { _taskCanceled.insert(timerId); }
    void RemoveCancelTask(const std::string& timerId) { _taskCanceled.erase(timerId); }
    [[nodiscard]] bool IsTaskCanceled(const std::string& timerId) const { return _taskCanceled.contains(timerId); }

    void AddRecalledMarch(int tileIndex) { _marchesCanceledWithTileId.insert(tileIndex); }
    void RemoveRecalledMarch(int tileIndex) { _marchesCanceledWithTileId.erase(tileIndex); }
    [[nodiscard]] bool IsMarchRecalled(int tileIndex) const { return _marchesCanceledWithTileId.contains(tileIndex); }

private:
    std::set<std::string> _taskCanceled;
    std::set<int> _marchesCanceledWithTileId;
};

}  // namespace tidecrown
