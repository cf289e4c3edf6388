/*
 * Derives a handler's class name from an event's action and makes the handler registered under
 * that name.
 */
#include "model/network/events/action_handlers.h"

#include "base/text.h"

namespace tidecrown {

std::string ActionHandlerName(OnlineEventAction action) {
    std::string name;
    for (const std::string& word : base::Split(base::EnumName(action), "_")) {
        // Each word keeps its first letter and has the rest lowered. An empty word would make
        // substr(1) throw.
        name += word.substr(0, 1) + base::ToLower(word.substr(1));
    }
    return name + "ActionHandler";
}

std::unique_ptr<BaseActionHandler> ActionHandlerTable::Create(std::string_view className) const {
    const auto found = _makers.find(className);
    return found == _makers.end() ? nullptr : found->second();
}

}  // namespace tidecrown
