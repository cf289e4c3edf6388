/*
 * Plays a whole client against a sandboxed server and checks which content is downloaded, which
 * art reaches the screen and which sounds are set going. Tests that need a fault at start-up or
 * changed settings arrange them on the sandbox before the Player is made, because making it
 * launches the game. Downloads are judged by a helper that empties the request log as it reads, so
 * each look covers the time since the last one. Art is judged by searching the live node tree for
 * an image that holds the sprite, and sound by the state of two audio sources.
 */
#include "app/flow/game_flow.h"
#include "base/files.h"
#include "engine/canvas/image.h"
#include "layouts/pax_ui_names.h"
#include "model/game/game_manager.h"
#include "model/registry/sounds.h"
#include "model/registry/sprites.h"
#include "model/social/notifications/notification_data.h"
#include "model/social/notifications/notification_manager.h"
#include "model/text/lm.h"
#include "support/content_operator.h"
#include "support/player.h"
#include "view/audio/audio_manager.h"
#include "view/content/audio_access.h"
#include "view/content/bundles/bundles.h"
#include "view/content/sound_assets.h"
#include "view/content/sprite_assets.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using test::Player;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class ContentJourney : public testing::Test {
protected:
    /// The last steps of the paths asked of the content service since the last call.
    std::vector<std::string> Fetched() {
        std::vector<std::string> names;
        for (const test::LoggedRequest& request : sandbox.Requests()) {
            if (request.path.starts_with("/content/")) {
                // The prefix test above guarantees a slash, so rfind always finds one;
                // "/content/a/manifest.json" gives "manifest.json".
                names.push_back(request.path.substr(request.path.rfind('/') + 1));
            }
        }
        // The whole log goes, including requests outside /content/, so a test that needs those
        // must read them before calling this.
        sandbox.ClearRequests();
        return names;
    }

    // Does not wait for the picture, so callers settle or wait before they look at the screen.
    static void OpenPopupWith(const SpriteConfig* picture) {
        UI().ShowPopUp(PaxUINames::PROTECT_RSS_POPUP,
                       ControllerParameters::Empty()
                           ->AddParameter(ProtectRssPopupController::PARAM_TITLE, "")
                           ->AddParameter(ProtectRssPopupController::PARAM_CONTENT1, "")
                           ->AddParameter(ProtectRssPopupController::PARAM_CONTENT2, "")
                           ->AddParameter(ProtectRssPopupController::PARAM_ICON, picture));
    }

    static bool IsOnScreen(const SpriteConfig* picture) {
        const base::Ref<engine::Sprite> sprite = SpriteAssets::GetSprite(picture->Path());
        // Without the null check, a sprite that could not be loaded would compare equal to an
        // image that has no sprite, and missing art would pass as shown.
        return sprite && std::ranges::any_of(engine::Node::Roots(), [&](const base::Ref<engine::Node>& root) {
                   return std::ranges::any_of(root->GetAllInChildren<engine::Image>(),
                                              [&](const auto& image) { return image->GetSprite() == sprite; });
               });
    }

    static void ExpectShown(Player& player, const SpriteConfig* picture) {
        OpenPopupWith(picture);
        player.Settle();
        EXPECT_TRUE(IsOnScreen(picture)) << picture->Path();
    }

    static void PressAButton(Player& player) {
        PaxUIManager::ShowMessage("Ahoy");
        player.TapText("OK");
    }

    // Both sources are looked up at each call, so no reference is carried over a relaunch or
    // restart.
    static engine::AudioSource& Effects() { return *AudioAccess::Instance().sfxASource; }
    static engine::AudioSource& Music() { return *AudioAccess::Instance().musicASource; }

    test::Sandbox sandbox;
};

TEST_F(ContentJourney, ArtIsDownloadedOnceAndAgainOnlyWhenItsBundleChanges) {
    Player player(sandbox);
    // With nothing cached, the bundles are fetched along with the four files that are asked for at
    // each launch below. The order is left open.
    EXPECT_THAT(Fetched(), UnorderedElementsAre("environment", "version", "manifest.json", "Default",
                                                "on_demand_content_data", "required_audio", "required_icons"));
    EXPECT_EQ(AssetBundles::Bundles::Instance().Progress01(), 1);
    ExpectShown(player, Sprites::TASKS_RALLY);
    player.Screenshot("bundled_art");

    player.Relaunch();
    // No bundle is asked for now, so the art shown next has to come from what the first launch
    // stored.
    EXPECT_THAT(Fetched(), ElementsAre("environment", "version", "manifest.json", "Default"));
    ExpectShown(player, Sprites::MAIL_DRAW);
    const engine::Vec2 oldSize = SpriteAssets::GetSprite(Sprites::MAIL_DRAW->Path())->Size();

    const test::ContentOperator content(sandbox);
    // Another picture of the same bundle takes this one's place. One bundle changes and the others
    // keep their cached copies, and the new picture's different size is what tells new art from
    // old at the end.
    base::WriteFile(content.File("required_icons/UI/Sprites/Illustrations/draw.png"),
                    base::ReadFile(content.File("required_icons/Textures/Icons1.png")));
    content.Publish();
    player.Relaunch();
    EXPECT_THAT(Fetched(), ElementsAre("environment", "version", "manifest.json", "Default", "required_icons"));
    ExpectShown(player, Sprites::MAIL_DRAW);
    EXPECT_NE(SpriteAssets::GetSprite(Sprites::MAIL_DRAW->Path())->Size(), oldSize);
}

TEST_F(ContentJourney, OnlyTheBundleThatFailedIsFetchedAgainAfterSixSeconds) {
    // The fault is spent on one request: nothing clears it below, yet the game gets to play.
    sandbox.Force({.path = "required_audio", .status = 404});
    Player player(sandbox, {.waitUntilPlaying = false});
    player.WaitUntil([&] { return !sandbox.Requests("required_icons").empty(); });
    // Half a second short of the retry, so the log must still hold a single request for the failed
    // bundle. Reading it also empties it, which leaves the retry alone for the last check.
    player.Wait(5.5s);
    EXPECT_EQ(std::ranges::count(Fetched(), "required_audio"), 1);
    player.WaitUntilPlaying();
    EXPECT_THAT(Fetched(), ElementsAre("required_audio"));
}

TEST_F(ContentJourney, TheFifthFailureBringsTheRestartPopup) {
    // A count of -1 keeps the fault in force until ClearFaults, so each retry fails as well. The
    // faults have to be cleared before "Restart" is tapped, or the new start would fail too.
    sandbox.Force({.path = "/content/environment", .times = -1, .drop = true});
    Player player(sandbox, {.waitUntilPlaying = false});
    player.WaitForScreen(PaxUINames::MESSAGE_POP_UP);
    EXPECT_EQ(Fetched().size(), 5);
    sandbox.ClearFaults();
    player.TapText("Restart");
    player.WaitUntilPlaying();
}

TEST_F(ContentJourney, ASlowDownloadIsToldOfAndCanBeTriedAgain) {
    sandbox.Force({.path = "required_icons", .hold = true});
    Player player(sandbox, {.waitUntilPlaying = false});
    player.WaitForScreen(PaxUINames::CHOICE_POP_UP);
    EXPECT_EQ(LM::_(GameFlow::Instance().CurrentStateStatus()), "The network is slow…");
    // Retry is tapped while the first request is still held. Releasing it beforehand could let
    // that download finish, and there would be no second request to count.
    player.TapText("Retry");
    sandbox.ClearFaults();
    player.WaitUntilPlaying();
    EXPECT_EQ(std::ranges::count(Fetched(), "required_icons"), 2);
}

TEST_F(ContentJourney, TheVeilCoversAnOnDemandDownload) {
    Player player(sandbox);
    // Called for its clearing alone: the start-up downloads must not appear in the last check.
    Fetched();
    sandbox.Force({.path = "events", .hold = true});
    OpenPopupWith(Sprites::Banner_Killing);
    player.WaitForScreen(PaxUINames::LOADING_VEIL);
    EXPECT_FALSE(IsOnScreen(Sprites::Banner_Killing));

    sandbox.ClearFaults();
    player.WaitUntil([&] { return !player.IsOpen(PaxUINames::LOADING_VEIL); }, "the veil to go");
    EXPECT_TRUE(IsOnScreen(Sprites::Banner_Killing));
    // A single request shows that the held download was completed once released, and not asked for
    // anew.
    EXPECT_THAT(Fetched(), ElementsAre("events"));
}

TEST_F(ContentJourney, WithoutBundlesTheGameDrawsFromWhatIsBuiltIn) {
    auto settings = base::json::Decode<base::json::Value>(base::ReadFile(sandbox.SettingsFile()));
    settings["content"]["enabled"] = false;
    base::WriteFile(sandbox.SettingsFile(), base::json::Encode(settings));
    Player player(sandbox);
    ExpectShown(player, Sprites::GetResourceSpriteConfig("Resource1"));
    EXPECT_TRUE(IsOnScreen(Sprites::PopupTopBar));
    EXPECT_THAT(Fetched(), IsEmpty());
}

TEST_F(ContentJourney, PressesAndBannersSoundAndTheMusicRunsOnUntilARestart) {
    Player player(sandbox);
    PressAButton(player);
    EXPECT_EQ(Effects().clip, SoundAssets::GetAudio(Sounds::SOUND_001->Path()));

    const auto banner = base::Make<NotificationData>();
    banner->SetNotifSoudType(NotifSoundType::playerAttacked);
    // Raising the event directly takes the place of a server notice; the listener picks the sound
    // from the type set above.
    NotificationManager::OnNotifShow().Raise(banner);
    EXPECT_EQ(Effects().clip, SoundAssets::GetAudio(Sounds::SOUND_018->Path()));

    // A new start would put the clip back.
    ASSERT_TRUE(Music().IsPlaying());
    // Takes the clip away while the source goes on reporting that it plays, which makes the
    // missing clip a marker for the state change below.
    const base::Ref<engine::AudioClip> clip = std::exchange(Music().clip, nullptr);
    GameFlow::Instance().ChangeGameState();
    player.Settle();
    EXPECT_EQ(GameFlow::Instance().CurrentState(), GameFlowState::KINGDOM);
    EXPECT_TRUE(Music().IsPlaying());
    // Does two things at once: checks that the source still has no clip and puts the real one back
    // for the restart.
    EXPECT_FALSE(std::exchange(Music().clip, clip));

    GameFlow::Instance().RestartGame(false);
    // The music is already playing, so without waiting for the silence first the last check could
    // pass on the old music.
    player.WaitUntil([] { return !Music().IsPlaying(); }, "the music to stop");
    player.WaitUntilPlaying();
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(ContentJourney, SilenceIsRememberedAndMusicStartsWhenSwitchedOn) {
    Player player(sandbox);
    Game().audio->SetSfxStatus(false);
    Game().audio->SetMusicStatus(false);
    Game().audio->SetMusicState(true);
    player.Wait(0.6s);
    EXPECT_EQ(Music().AudibleVolume(), 0);

    player.Relaunch();
    PressAButton(player);
    // With effects off, a press must not even set a clip; the same press in the test above leaves
    // SOUND_001 on the source.
    EXPECT_FALSE(Effects().clip);
    EXPECT_FALSE(Music().IsPlaying());

    Game().audio->SetMusicStatus(true);
    Game().audio->SetMusicState(false);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().AudibleVolume(), 0.5F);
}

}  // namespace
}  // namespace tidecrown
