/*
 * Feeds messages to a DeviceLog and checks which of them it keeps as crashes, and in what layout.
 */
#include <gmock/gmock.h>

#include "app/devtools/device_log.h"
#include "engine/loop/loop.h"
#include "engine/scene/node.h"

namespace tidecrown {
namespace {

TEST(DeviceLog, KeepsEachErrorOnceAndNoWarning) {
    engine::Loop loop;
    const auto log = engine::Node::Create()->Add<DeviceLog>();
    log->Log("lost", "at Frame()", base::LogType::Error);
    log->Log("lost", "at Frame()", base::LogType::Error);
    // The same text under another type counts as a new entry: two equal errors make one, this
    // exception the second, and the warning none.
    log->Log("lost", "at Frame()", base::LogType::Exception);
    log->Log("slow", "", base::LogType::Warning);
    ASSERT_EQ(log->Crashes().size(), 2U);
    EXPECT_EQ(log->Crashes()[0],
              "-----------------------ERROR-----------------------\nError\tlost\nat Frame()\n"
              "---------------------------------------------------");
}

}  // namespace
}  // namespace tidecrown
