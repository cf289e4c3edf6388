/*
 * Clears process-wide state between runs of the game, stopping tasks before the globals, frame
 * work and deferred objects are dropped.
 */
#include "support/run_state.h"

#include "base/frame_queue.h"
#include "base/globals.h"
#include "base/task.h"
#include "platform/http.h"
#include "platform/preferences.h"

namespace test {

void DropRunState() {
    base::tasks::StopEverything();
    base::ResetGlobals();
    base::FrameQueue::Clear();
    base::ReleaseDeferredObjects();
    platform::Http::Shutdown();
    platform::Preferences::Unload();
}

}  // namespace test
