/*
 * Starts the game in a window against a sandbox world and plays it with a list of steps.
 * WindowedLaunch prepares the world, the data folder and the options of a launch. PlayThrough then
 * runs the loop and calls the current step at the end of each frame, until the list is done or
 * time is up. Pause and MeasureLoad build steps that keep their start inside the closure, so each
 * such step serves for one use.
 */
#include "windowed.h"

#include "app/flow/game_flow.h"
#include "engine/loop/loop.h"
#include "measure.h"
#include "model/network/online_constants.h"
#include "platform/folders.h"
#include "platform/preferences.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"
#include "view/input/interaction_delay.h"

namespace bench {

tidecrown::ApplicationOptions WindowedLaunch(test::Sandbox& sandbox) {
    // No banner of the rating prompt or of a game event comes between the player and the city.
    sandbox.Control("world", R"({"patch": {"rate_prompt_answered": true, "quests_judged": false, "game_events": []}})");
    const std::filesystem::path dataDir = test::TempDir() / "data";
    platform::Folders::UseDataDir(dataDir);
    platform::Preferences::SetInt(tidecrown::OnlineConstants::TERMS_AND_CONDITIONS, 1);
    return {.settingsFile = sandbox.SettingsFile(),
            .dataDir = dataDir,
            .size = engine::IVec2(720, 1280),
            .mode = engine::LoopMode::Window,
            .echo = tidecrown::LogEcho::Nothing};
}

bool IsPlaying() {
    const tidecrown::GameFlow& flow = tidecrown::GameFlow::Instance();
    return flow.IsInPlayingState() && !flow.IsRestarting() && tidecrown::InteractionDelay::SecondsLeft() == 0;
}

bool PlayThrough(engine::Loop& loop, test::Sandbox* sandbox, std::vector<Step> steps, double timeout) {
    const Stopwatch stopwatch;
    size_t next = 0;
    // The listener refers to locals of this function, so it is removed again before the return.
    const base::ListenerId listener = engine::Loop::Events().OnEndOfFrame.Add([&] {
        if (sandbox) {
            sandbox->SyncClock();
        }
        // One step at most is finished in a frame. A step that returns false is called again in
        // the next frame.
        if (next < steps.size() && steps[next]()) {
            ++next;
        }
        // Checked before the timeout, so a last step that finishes in a late frame still counts.
        if (next == steps.size()) {
            engine::Loop::Quit();
        } else if (stopwatch.Seconds() > timeout) {
            engine::Loop::Quit();
        }
    });
    loop.Run();
    engine::Loop::Events().OnEndOfFrame.Remove(listener);
    return next == steps.size();
}

Step Pause(double seconds) {
    // The stopwatch starts at the first call, not when the step is built, so the time of earlier
    // steps is not counted.
    return [seconds, since = std::optional<Stopwatch>()]() mutable {
        if (!since) {
            since.emplace();
        }
        return since->Seconds() >= seconds;
    };
}

Step MeasureLoad(double seconds, Load& load) {
    return [seconds, &load, since = std::optional<Stopwatch>(), cpu = 0.0, frames = 0]() mutable {
        if (!since) {
            since.emplace();
            cpu = ProcessCpuSeconds();
            return false;
        }
        ++frames;
        const double elapsed = since->Seconds();
        if (elapsed < seconds) {
            return false;
        }
        // With 3 s of CPU time and 120 frames in 2 s, this gives 150 percent and 60 frames per
        // second; several busy threads can pass 100.
        load = {.percent = 100 * (ProcessCpuSeconds() - cpu) / elapsed, .framesPerSecond = frames / elapsed};
        return true;
    };
}

Step Until(std::function<bool()> condition) {
    return condition;
}

}  // namespace bench
