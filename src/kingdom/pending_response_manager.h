#pragma once

#include <set>
#include <string>

#include "core/base_manager.h"

namespace tidecrown {

/// The cancels and recalls that the server has not answered yet, so that no screen offers them twice.
class PendingResponseManager final : public BaseManager {
public:
    void AddCancelTask(const std::string& timerId) { _canceledTasks.insert(timerId); }
    void RemoveCancelTask(const std::string& timerId) { _canceledTasks.erase(timerId); }
    [[nodiscard]] bool IsTaskCanceled(const std::string& timerId) const { return _canceledTasks.contains(timerId); }

    void AddRecalledMarch(int tileIndex) { _recalledMarches.insert(tileIndex); }
    void RemoveRecalledMarch(int tileIndex) { _recalledMarches.erase(tileIndex); }
    [[nodiscard]] bool IsMarchRecalled(int tileIndex) const { return _recalledMarches.contains(tileIndex); }

private:
    std::set<std::string> _canceledTasks;
    std::set<int> _recalledMarches;
};

}  // namespace tidecrown
