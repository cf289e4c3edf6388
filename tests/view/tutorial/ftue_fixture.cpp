/*
 * Gives the tutorial tests their managers, starts a tutorial from graph texts and reads back its
 * progress. SetUp creates the managers that the other methods use.
 */
#include "view/tutorial/ftue_fixture.h"

#include "model/game/game_loader_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "view/tutorial/ftue_graph.h"

namespace tidecrown {

void FtueTest::SetUp() {
    PlayerPrefsManager::Instance().Init("me");
    Game().CreateManagers();
}

FTUEManager& FtueTest::Start(const std::vector<std::string>& graphs, bool warm) {
    std::vector<base::Ref<Ftue>> scenarios;
    for (const std::string& text : graphs) {
        // The name follows from the count so far: with none yet it is "A", with one "B".
        scenarios.push_back(Ftue::Parse(std::string(1, static_cast<char>('A' + scenarios.size())), text));
    }
    Tutorial().UseScenarios(std::move(scenarios));
    // Init builds the steps from the scenarios, so they must be handed over first.
    Tutorial().Init();
    if (warm) {
        Game().gameLoader->onInitEvent.Raise();
    }
    return Tutorial();
}

std::string FtueTest::Saved() {
    return PlayerPrefsManager::GetString(FTUEManager::KEY_STEPS).value_or("none");
}

int FtueTest::State(const std::string& stepId) {
    return Tutorial().GetStepState(stepId);
}

}  // namespace tidecrown
