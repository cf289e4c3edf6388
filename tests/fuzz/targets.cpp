#include "fuzz/targets.h"

#include "base/clock.h"
#include "base/frame_queue.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/random.h"
#include "base/task.h"
#include "fuzz/target_list.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/preferences.h"

namespace test::fuzz {

const std::vector<NamedTarget>& Targets() {
    static const std::vector<NamedTarget> targets = {
        {"answer", Answer},      {"event", PushedEvent}, {"chat", ChatBody}, {"preferences", PreferenceFiles},
        {"design", DesignTable}, {"bundle", Bundle},     {"layout", Layout},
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
    platform::Folders::UseDataDir(dataDir);
    base::Log::SetDeviceLog([](base::LogType, const std::string&) {});
    base::Log::SetObserver(nullptr);
}

FreshRun::FreshRun() {
    base::Clock::Reset();
    base::Clock::Simulate(1'800'000'000);
    base::Random::Seed(1);
}

FreshRun::~FreshRun() {
    base::tasks::StopEverything();
    base::ResetGlobals();
    base::FrameQueue::Clear();
    base::ReleaseDeferredObjects();
    platform::Http::Shutdown();
    platform::Preferences::Unload();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(platform::Folders::Data(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace test::fuzz
