/*
 * Damages or removes the stored device id between two launches and checks that the game asks the
 * player what to do. Whether the old city was kept is judged by comparing the server's user id
 * with the one noted before the damage.
 */
#include "base/files.h"
#include "base/text.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "platform/folders.h"
#include "support/player.h"

namespace tidecrown {
namespace {

/// The device's id is the player's account: a damaged or lost one is told before a new city is made.
class DeviceIdJourney : public testing::Test {
protected:
    static std::filesystem::path IdFile() { return platform::Folders::Data() / "device-id"; }

    test::Sandbox sandbox;
    test::Player player{sandbox, {.waitUntilPlaying = false}};
    // Members are initialised in the order they are declared, so sandbox and player must stay
    // above this one. It also means that the first city and its id file exist before a test body
    // runs.
    const std::string me = [this] {
        player.WaitUntilPlaying();
        return Game().user->serverUserId();
    }();
};

TEST_F(DeviceIdJourney, ADamagedIdIsToldAndTakenBackToTheSameCity) {
    base::WriteFile(IdFile(), base::ToUpper(base::ReadFile(IdFile())));
    player.Relaunch();
    player.WaitForText("Take back");
    EXPECT_TRUE(player.Sees("was damaged on this device"));
    player.Screenshot("device_id_damaged");
    player.TapText("Take back");
    player.WaitUntilPlaying();
    EXPECT_EQ(Game().user->serverUserId(), me);
}

TEST_F(DeviceIdJourney, AFlippedDigitIsToldBeforeANewCityIsMade) {
    std::string kept = base::ReadFile(IdFile());
    // Either branch changes the first character: "0" becomes "1", and anything else becomes "0".
    kept[0] = kept[0] == '0' ? '1' : '0';
    base::WriteFile(IdFile(), kept);
    player.Relaunch();
    player.WaitForText("New city");
    player.TapText("New city");
    player.WaitUntilPlaying();
    EXPECT_NE(Game().user->serverUserId(), me);
}

TEST_F(DeviceIdJourney, ALostIdIsToldAndTheGameCanBeLeftToPutItBack) {
    const std::string kept = base::ReadFile(IdFile());
    std::filesystem::remove(IdFile());
    player.Relaunch();
    player.WaitForText("is missing");
    player.Screenshot("device_id_lost");
    player.TapText("Leave");
    // The game has to be gone before the file is put back; the next launch then finds the id as it
    // was.
    EXPECT_TRUE(player.HasQuit());

    base::WriteFile(IdFile(), kept);
    player.Relaunch();
    player.WaitUntilPlaying();
    EXPECT_EQ(Game().user->serverUserId(), me);
}

}  // namespace
}  // namespace tidecrown
