/*
 * Gives access to the one shared pool manager and empties both its tables.
 */
#include "view/scene/pool_manager.h"

#include "base/globals.h"

namespace tidecrown {

PoolManager& PoolManager::Instance() {
    return base::Global<PoolManager>();
}

void PoolManager::Clear() {
    _poolList.clear();
    _gameObjectList.clear();
}

}  // namespace tidecrown
