#include "model/game/game_manager.h"

#include <stdexcept>

#include "base/globals.h"
#include "model/game/base_manager.h"

namespace tidecrown {
namespace {

struct CurrentRegistry {
    base::Ref<GameManager> instance;
};

/// The program's, not a run's: it outlives every registry.
ManagerRecipe& Recipe() {
    static ManagerRecipe recipe;
    return recipe;
}

}  // namespace

GameManager& GameManager::Instance() {
    base::Ref<GameManager>& instance = base::Global<CurrentRegistry>().instance;
    if (!instance) {
        if (!Recipe().makeFirst || !Recipe().makeRest) {
            throw std::logic_error("The game's managers were asked for before the program named them");
        }
        // Stored first, so that the managers can reach the registry while they are made.
        instance = base::Make<GameManager>();
        Recipe().makeFirst(*instance);
    }
    return *instance;
}

void GameManager::UseRecipe(const ManagerRecipe& recipe) {
    Recipe() = recipe;
}

void GameManager::CreateManagers() {
    Recipe().makeRest(*this);
}

void GameManager::Reset() {
    Broadcast(&BaseManager::Reset);
    // Only now: a manager's reset may still need the others.
    for (const base::Ref<BaseManager>& manager : _managers) {
        manager->MarkDestroyed();
    }
    MarkDestroyed();
    base::Global<CurrentRegistry>().instance = nullptr;
}

void GameManager::Close() {
    Broadcast(&BaseManager::Close);
}

void GameManager::GameDataLoaded() {
    Broadcast(&BaseManager::GameDataLoaded);
}

void GameManager::Broadcast(void (BaseManager::*operation)()) {
    for (const base::Ref<BaseManager>& manager : _managers) {
        (*manager.*operation)();
    }
}

}  // namespace tidecrown
