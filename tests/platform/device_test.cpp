/*
 * Checks saved preferences, the kept device id, the opening of addresses and the running of child
 * programs, with real files and real processes. The preference and id tests put damaged or older
 * contents under Folders::Data(), call the class, then compare its answer with what it left on
 * disk. Each call builds on the state left by the one before, so the order of statements within a
 * test matters.
 */
#include "platform/device.h"

#include <poll.h>

#include "base/files.h"
#include "base/frame_queue.h"
#include "base/text.h"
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
    // The deletion follows the save and Unload drops it, so the reads below must come from the
    // file, where level is still 3.
    Preferences::DeleteKey("level");
    Preferences::Unload();

    EXPECT_EQ(Preferences::GetInt("level"), 3);
    EXPECT_EQ(Preferences::GetString("name"), "Ναυσικά");
    // A string read as an int yields the caller's default, not a converted value.
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
}

TEST(Preferences, AChangeIsSavedOnceItIsASecondOldWithoutAPauseOrAQuit) {
    Preferences::SetInt("level", 3);
    for (int frame = 0; frame < 40; ++frame) {
        test::RunFrames(1);
        Preferences::SaveWhenDue();
    }
    Preferences::Unload();  // as a kill leaves it
    EXPECT_EQ(Preferences::GetInt("level"), 3);
}

TEST(Preferences, ADamagedFileIsSetAsideAndAFailedSaveIsReported) {
    // The JSON breaks off after the colon. HasKey is the first read to meet it, and moves the
    // bytes unchanged to preferences.damaged.
    base::WriteFile(Folders::Data() / "preferences.json", R"({"level":)");
    EXPECT_FALSE(Preferences::HasKey("level"));
    EXPECT_EQ(base::ReadFile(Folders::Data() / "preferences.damaged"), R"({"level":)");

    // A directory under the file's name gives Save something it cannot write over.
    std::filesystem::create_directory(Folders::Data() / "preferences.json");
    Preferences::SetInt("level", 1);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(test::Logged(base::LogType::Warning).size(), 2);
}

TEST(Device, TheIdBelongsToTheDataFolder) {
    const std::string id = Device::UniqueId();
    EXPECT_TRUE(Device::IsDeviceId(id));
    EXPECT_EQ(Device::UniqueId(), id);
    Folders::UseDataDir(test::TempDir() / "other");
    EXPECT_NE(Device::UniqueId(), id);
}

TEST(Device, ADamagedIdIsReportedAndSetAsideBeforeANewOneIsMade) {
    const std::string id = Device::UniqueId();
    // None of these carries the check that follows a space in a kept file, so the form alone must
    // give them away: too short, too long, capitals, a stray byte, empty.
    for (const std::string& damaged :
         {id.substr(0, 20), id + "0", base::ToUpper(id), "\xFF" + id.substr(1), std::string()}) {
        base::WriteFile(Folders::Data() / "device-id", damaged);
        const std::string made = Device::UniqueId();
        EXPECT_TRUE(Device::IsDeviceId(made));
        EXPECT_NE(made, id);
        // The copy is this turn's, so a later damaged file replaces the one set aside earlier.
        EXPECT_EQ(base::ReadFile(Folders::Data() / "device-id.damaged"), damaged);
        EXPECT_THAT(test::Logged(base::LogType::Warning).back(), testing::HasSubstr("device-id is damaged"));
    }
    EXPECT_EQ(test::Logged(base::LogType::Warning).size(), 5);
}

TEST(Device, AFlippedDigitIsFoundAndAnIdSetAsideCanBeTakenBack) {
    const std::string id = Device::UniqueId();
    const std::string kept = base::ReadFile(Folders::Data() / "device-id");
    ASSERT_THAT(kept, testing::StartsWith(id + " "));
    std::string flipped = kept;
    // The result is still well formed ('a' becomes '0', '0' becomes '1'), so only the check can
    // show the change.
    flipped[3] = flipped[3] == '0' ? '1' : '0';
    base::WriteFile(Folders::Data() / "device-id", flipped);
    EXPECT_EQ(Device::CheckKeptId(), Device::KeptId::Damaged);
    EXPECT_EQ(base::ReadFile(Folders::Data() / "device-id.damaged"), flipped);
    EXPECT_EQ(Device::CheckKeptId(), Device::KeptId::Damaged) << "until it is taken back or replaced";

    // Capitals count as damage in device-id, yet they are accepted when an id is taken back.
    base::WriteFile(Folders::Data() / "device-id.damaged", base::ToUpper(kept));
    EXPECT_TRUE(Device::TakeBackSetAsideId());
    EXPECT_EQ(Device::CheckKeptId(), Device::KeptId::Kept);
    EXPECT_EQ(Device::UniqueId(), id);
    EXPECT_FALSE(std::filesystem::exists(Folders::Data() / "device-id.damaged"));
}

TEST(Device, WhatCannotBeTakenBackStaysSetAside) {
    const std::string id = Device::UniqueId();
    for (const std::string& damaged : {id.substr(0, 20), std::string()}) {
        base::WriteFile(Folders::Data() / "device-id", damaged);
        EXPECT_EQ(Device::CheckKeptId(), Device::KeptId::Damaged);
        EXPECT_FALSE(Device::TakeBackSetAsideId());
        EXPECT_EQ(base::ReadFile(Folders::Data() / "device-id.damaged"), damaged);
    }
    std::filesystem::remove(Folders::Data() / "device-id.damaged");
    // With the copy gone, the directory in the file's place is what makes the state Damaged, and
    // nothing is left to take back.
    std::filesystem::create_directory(Folders::Data() / "device-id");
    EXPECT_EQ(Device::CheckKeptId(), Device::KeptId::Damaged);
    EXPECT_FALSE(Device::TakeBackSetAsideId());
    EXPECT_NE(Device::UniqueId(), id);
}

TEST(Device, AMissingIdIsLostOnlyWhereAPlayerHasPlayed) {
    EXPECT_EQ(Device::CheckKeptId(), Device::KeptId::None);
    // Even an empty file of this name counts as a sign of play and turns None into Lost.
    base::WriteFile(Folders::Data() / "u1PRIMITIVES.bin", "");
    EXPECT_EQ(Device::CheckKeptId(), Device::KeptId::Lost);
    Device::UniqueId();
    EXPECT_EQ(Device::CheckKeptId(), Device::KeptId::Kept);
}

TEST(Device, AnIdKeptBeforeIdsHadACheckStillServesAndGetsOne) {
    const std::string id(32, 'c');
    base::WriteFile(Folders::Data() / "device-id", id + "\n");
    EXPECT_EQ(Device::UniqueId(), id);
    EXPECT_EQ(Device::CheckKeptId(), Device::KeptId::Kept);
    EXPECT_THAT(base::ReadFile(Folders::Data() / "device-id"), testing::StartsWith(id + " "));
    EXPECT_EQ(Device::UniqueId(), id);
}

TEST(Device, OpensOnlyWebAndMailAddresses) {
    EXPECT_TRUE(OpenUrl("https://127.0.0.1/terms"));
    for (const char* url : {"file:///etc/passwd", "--help", "https://a\nb", ""}) {
        EXPECT_FALSE(OpenUrl(url)) << url;
    }
}

TEST(Process, ArgumentsPassWithoutAShellAndAMissingProgramIsAnError) {
    // A shell would expand $HOME and run false as a second command.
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
    // The status is awaited while frames run. The poll has no descriptors and merely sleeps a
    // millisecond, giving the child time to end.
    for (int frame = 0; frame < 10'000 && !failed; ++frame) {
        base::RunBareFrame(0);
        poll(nullptr, 0, 1);
    }
    // A wrong report of the successful program gets a hundred more frames to arrive before its
    // absence is checked.
    for (int frame = 0; frame < 100; ++frame) {
        base::RunBareFrame(0);
    }
    EXPECT_EQ(failed, 3);
    EXPECT_EQ(succeeded, std::nullopt);
}

}  // namespace
}  // namespace platform
