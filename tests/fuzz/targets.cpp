/*
 * Looks fuzz targets up by name and keeps one input from affecting the next. PrepareProcess runs
 * first and sets what lasts for the whole process: manager recipe, data folder, log. Each FreshRun
 * then restarts clock and generator, and its destructor drops the run's state before emptying that
 * data folder.
 */
#include "fuzz/targets.h"

#include "app/game_log.h"
#include "app/manager_recipe.h"
#include "base/clock.h"
#include "base/log.h"
#include "base/random.h"
#include "fuzz/target_list.h"
#include "model/game/game_manager.h"
#include "platform/folders.h"
#include "support/run_state.h"

namespace test::fuzz {

const std::vector<NamedTarget>& Targets() {
    static const std::vector<NamedTarget> targets = {
        {"answer", Answer},
        {"event", PushedEvent},
        {"chat", ChatBody},
        {"stanza", Stanza},
        {"preferences", PreferenceFiles},
        {"design", DesignTable},
        {"bundle", Bundle},
        {"layout", Layout},
    };
    return targets;
}

Target FindTarget(std::string_view name) {
    for (const NamedTarget& target : Targets()) {
        if (target.name == name) {
            return target.run;
        }
    }
    return nullptr;
}

void PrepareProcess(const std::filesystem::path& dataDir) {
    tidecrown::GameManager::UseRecipe(tidecrown::GameManagerRecipe());
    platform::Folders::UseDataDir(dataDir);
    // What outside input makes the game log goes through the writer of the game's own file.
    static const auto log = base::Make<tidecrown::GameLog>(
        dataDir.parent_path() / (dataDir.filename().string() + "-logs"), tidecrown::LogEcho::Nothing);
    // The lambda can use log without a capture because log is static. A second call with another
    // folder would keep the first log.
    base::Log::SetDeviceLog([](base::LogType type, const std::string& message) { log->Write(message, "", type); });
    base::Log::SetObserver(nullptr);
}

FreshRun::FreshRun() {
    base::Clock::Reset();
    base::Clock::Simulate(1'800'000'000);
    base::Random::Seed(1);
}

FreshRun::~FreshRun() {
    DropRunState();
    std::error_code ignored;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(platform::Folders::Data(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace test::fuzz
