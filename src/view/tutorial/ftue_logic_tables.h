#pragma once

#include <map>
#include <string>

#include "base/ref.h"

namespace tidecrown {

class FTUELogicBase;
class FTUEManager;
class FTUENode;

using LogicMaker = base::Ref<FTUELogicBase> (*)(FTUEManager& manager, FTUENode& node);
/// By full class name, such as "Ftue.Trigger.AutoTriggerLogic".
using LogicTable = std::map<std::string, LogicMaker, std::less<>>;

/// The two families of tutorial logics, each in one explicit table.
const LogicTable& TriggerLogicTable();
const LogicTable& ActionLogicTable();

template <class Logic>
base::Ref<FTUELogicBase> MakeLogic(FTUEManager& manager, FTUENode& node) {
    return base::Make<Logic>(manager, node);
}

}  // namespace tidecrown
