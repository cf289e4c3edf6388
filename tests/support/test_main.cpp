#include "support/test_support.h"

#if defined(TIDECROWN_GAME_TESTS)
#include "app/manager_recipe.h"
#include "model/game/game_manager.h"
#elif defined(TIDECROWN_MODEL_TESTS)
#include "model/game/game_manager.h"
#include "support/model_managers.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
#if defined(TIDECROWN_GAME_TESTS)
    tidecrown::GameManager::UseRecipe(tidecrown::GameManagerRecipe());
#elif defined(TIDECROWN_MODEL_TESTS)
    tidecrown::GameManager::UseRecipe(test::ModelManagerRecipe());
#endif
    testing::UnitTest::GetInstance()->listeners().Append(test::NewEnvironmentListener());
    return RUN_ALL_TESTS();
}

/// Keeps every library loaded. The graphics driver holds a few blocks in its own statics, which
/// would be reported as leaks once it is unloaded.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

/// What the leak checker lets pass, as in the game's own program: the message bus's library, which a window on a
/// display starts, keeps a buffer in its statics to the end. Only the system's library is named.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
