#pragma once

namespace tidecrown {

class ActionHandlerTable;

/// Names the handler of every subject that the server pushes.
void AddActionHandlers(ActionHandlerTable& table);

}  // namespace tidecrown
