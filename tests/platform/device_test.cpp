#include "platform/device.h"

#include <poll.h>

#include "base/files.h"
#include "base/frame_queue.h"
#include "platform/folders.h"
#include "platform/preferences.h"
#include "platform/process.h"
#include "support/test_support.h"

namespace platform {
namespace {

TEST(Preferences, SavedValuesReturnAndUnsavedOnesDoNot) {
    Preferences::SetInt("level", 3);
    Preferences::SetString("name", "Ναυσικά");
    ASSERT_TRUE(Preferences::Save());
    Preferences::DeleteKey("level");
    Preferences::Unload();

    EXPECT_EQ(Preferences::GetInt("level"), 3);
    EXPECT_EQ(Preferences::GetString("name"), "Ναυσικά");
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
}

TEST(Preferences, ADamagedFileIsSetAsideAndAFailedSaveIsReported) {
    base::WriteFile(Folders::Data() / "preferences.json", R"({"level":)");
    EXPECT_FALSE(Preferences::HasKey("level"));
    EXPECT_EQ(base::ReadFile(Folders::Data() / "preferences.damaged"), R"({"level":)");

    std::filesystem::create_directory(Folders::Data() / "preferences.json");
    Preferences::SetInt("level", 1);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(test::Logged(base::LogType::Warning).size(), 2);
}

TEST(Device, TheIdBelongsToTheDataFolder) {
    const std::string id = Device::UniqueId();
    EXPECT_EQ(Device::UniqueId(), id);
    Folders::UseDataDir(test::TempDir() / "other");
    EXPECT_NE(Device::UniqueId(), id);
}

TEST(Device, OpensOnlyWebAndMailAddresses) {
    EXPECT_TRUE(OpenUrl("https://127.0.0.1/terms"));
    for (const char* url : {"file:///etc/passwd", "--help", "https://a\nb", ""}) {
        EXPECT_FALSE(OpenUrl(url)) << url;
    }
}

TEST(Process, ArgumentsPassWithoutAShellAndAMissingProgramIsAnError) {
    Process echo({.arguments = {"echo", "$HOME; false"}, .captureOutput = true});
    EXPECT_EQ(echo.ReadLine(60), "$HOME; false");
    EXPECT_EQ(echo.Wait(60), 0);
    EXPECT_THROW(Process({.arguments = {"no-such-program"}}), std::system_error);
    EXPECT_FALSE(Process::Launch({"no-such-program"}));
}

TEST(Process, ALaunchedProgramThatFailsAtOnceIsReportedOnTheMainThread) {
    std::optional<int> failed;
    std::optional<int> succeeded;
    ASSERT_TRUE(Process::Launch({"sh", "-c", "echo nothing to see >&2; exit 3"}, [&](int status) { failed = status; }));
    ASSERT_TRUE(Process::Launch({"true"}, [&](int status) { succeeded = status; }));
    for (int frame = 0; frame < 10'000 && !failed; ++frame) {
        base::RunBareFrame(0);
        poll(nullptr, 0, 1);
    }
    for (int frame = 0; frame < 100; ++frame) {
        base::RunBareFrame(0);
    }
    EXPECT_EQ(failed, 3);
    EXPECT_EQ(succeeded, std::nullopt);
}

}  // namespace
}  // namespace platform
