/*
 * Pairs the model's own creation functions in one recipe of static lifetime, so the returned
 * reference stays valid throughout the run.
 */
#include "support/model_managers.h"

#include "model/assembly/model_managers.h"
#include "model/game/game_manager.h"

namespace test {

const tidecrown::ManagerRecipe& ModelManagerRecipe() {
    static constexpr tidecrown::ManagerRecipe RECIPE{
        .makeFirst = tidecrown::MakeFirstModelManagers,
        .makeRest = [](tidecrown::GameManager& game) { tidecrown::MakeModelManagers(game, {}); }};
    return RECIPE;
}

}  // namespace test
