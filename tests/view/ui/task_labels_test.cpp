#include "view/ui/hud/task_labels.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "model/economy/timers/timer_calv.h"
#include "support/ui_stage.h"

namespace tidecrown {
namespace {

// A march's row joins what the fleet does and where it goes into one line, so the second row goes on the sentence
// that the first begins.
TEST(TaskLabels, AMarchsTwoRowsReadAsOneSentenceWhenJoined) {
    const test::UiStage stage;  // with the English texts
    for (const char* name : {"march:rally_attack", "march:encamp_outward", "march:rally_join", "march:reinforce",
                             "march:resource", "march:return_march", "march:rally_wait", "march:rally_late_wait"}) {
        const TimerCalv timer({.user_id = "me", ._id = "t1", .name = name, .kwargs = "{}"});
        const auto [doing, destination] = TaskLabels::Title(timer, false, false);
        ASSERT_FALSE(destination.empty()) << name;
        EXPECT_EQ(destination.front(), base::ToLower(destination).front())
            << name << ": \"" << doing << ' ' << destination << '"';
    }
}

}  // namespace
}  // namespace tidecrown
