/*
 * Keeps a list of objects to clear on a restart. The list and its items point at each other, so
 * whichever ends first unhooks itself from the other.
 */
#include "model/game/restart_manager.h"

#include <algorithm>

#include "base/globals.h"

namespace tidecrown {

IClearable::~IClearable() {
    if (_registry) {
        _registry->Remove(this);
    }
}

RestartManager& RestartManager::Instance() {
    return base::Global<RestartManager>();
}

RestartManager::~RestartManager() {
    // Items that outlive the list must not call back into it from their destructors.
    for (IClearable* item : _clearables) {
        item->_registry = nullptr;
    }
}

void RestartManager::Add(IClearable* item) {
    // A second `Add` of the same item changes nothing.
    if (std::ranges::count(_clearables, item) == 0) {
        item->_registry = this;
        _clearables.push_back(item);
    }
}

void RestartManager::Remove(IClearable* item) {
    if (std::erase(_clearables, item) > 0) {
        item->_registry = nullptr;
    }
}

void RestartManager::Reset() {
    // Walks a copy, since `Clear` may change the list; items added meanwhile wait for the next
    // reset.
    for (IClearable* item : std::vector(_clearables)) {
        // Clearing one item may have ended another.
        if (std::ranges::count(_clearables, item) == 0) {
            continue;
        }
        bool removeOnClear = false;
        item->Clear(removeOnClear);
        if (removeOnClear) {
            Remove(item);
        }
    }
}

}  // namespace tidecrown
