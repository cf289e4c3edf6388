/*
 * Tests the download, caching and use of asset bundles against a local sandbox server that can
 * hold, drop or falsify its answers. A launch is simulated by Relaunch, which discards the loop
 * and the globals but leaves the cache on disk, so a test can tell what a second start still asks
 * for. RunUntil steps the loop while real time passes, and the recorder and the sandbox's request
 * log show what happened. Some tests use Bundles as a whole, others drive the cache, a loader or a
 * command by itself.
 */
#include <chrono>
#include <thread>

#include "base/files.h"
#include "base/globals.h"
#include "engine/loop/loop.h"
#include "model/game/game_settings.h"
#include "model/registry/sounds.h"
#include "model/registry/sprites.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "support/content_folders.h"
#include "support/content_operator.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"
#include "view/content/bundles/brackwell_cmd.h"
#include "view/content/bundles/bundle_cache.h"
#include "view/content/bundles/bundles.h"
#include "view/content/project_resources.h"
#include "view/content/sound_assets.h"
#include "view/content/sprite_assets.h"

namespace tidecrown::AssetBundles {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

constexpr const char* BANNER = "Events/Banner_Killing";  // in the on-demand bundle "events"

struct Recorder final : base::Object, INotificationsListener {
    void Notify(const Notification& notification) override { heard.push_back(notification); }

    // The notifications come back in the order heard, so the first is the earliest and the last
    // holds the current state.
    [[nodiscard]] std::vector<Notification> Of(EventType type) const {
        std::vector<Notification> found;
        std::ranges::copy_if(heard, std::back_inserter(found), [&](auto& each) { return each.Type() == type; });
        return found;
    }

    std::vector<Notification> heard;
};

/// The delivery layer against the sandbox and the bundles that the build has published.
class Delivery : public testing::Test {
protected:
    Delivery() {
        // The settings point to the sandbox and must be in use before Relaunch builds the loop.
        GameSettings::Use(GameSettings::Load(sandbox.SettingsFile()));
        Relaunch();
    }
    ~Delivery() override { Quit(); }

    void Quit() {
        // The loop goes first, while the globals it may still use exist.
        loop.reset();
        base::ResetGlobals();
    }
    void Relaunch() {
        Quit();
        loop.emplace(engine::LoopOptions{.resources = {test::BuiltInResources()}});
        recorder = base::Make<Recorder>();
        // Subscribing has to follow the reset of the globals, since the notifications are one of
        // them. The member keeps the recorder alive for the whole launch.
        Notifications::Instance().Subscribe(recorder.Get());
        // From here on the log holds only the requests of the new launch.
        sandbox.ClearRequests();
    }

    /// The game's clock stands still while the network works.
    void RunUntil(const std::function<bool()>& condition) {
        // The limit is on real time, because the game's clock does not move in this loop. A failed
        // ASSERT leaves only this function, so the caller carries on after a timeout.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), limit);
            loop->Step(0);
            std::this_thread::yield();
        }
    }
    void Start() { Bundles::Instance().StartLoading(sandbox.Url("/content/files/"), "manifest.json"); }
    /// Whether it completed, once every loader has ended.
    bool Load() {
        Start();
        // A failed attempt can be over while other loaders are still running. Waiting for both
        // keeps their late requests out of the next step of a test.
        RunUntil([&] { return !Bundles::Instance().InProcess() && LoadersAtWork() == 0; });
        return Bundles::Instance().IsCompleted();
    }
    [[nodiscard]] int LoadersAtWork() const {
        // The count is taken from the latest notification of this launch; before the first one it
        // is zero.
        const std::vector<Notification> counts = recorder->Of(EventType::ChangedCountOfLoadingBundles);
        return counts.empty() ? 0 : counts.back().GetData<int>(Notification::COUNT);
    }

    /// The names of the files asked for since the last call.
    std::vector<std::string> Fetched() {
        std::vector<std::string> names;
        for (const test::LoggedRequest& request : sandbox.Requests()) {
            // Keeps what follows the last slash. Without a slash rfind gives npos, and adding 1
            // wraps to 0, which keeps the whole path.
            names.push_back(request.path.substr(request.path.rfind('/') + 1));
        }
        // Clearing the log makes each call start afresh, so some tests call this only to drop what
        // the loading has asked for.
        sandbox.ClearRequests();
        return names;
    }
    bool Ask(const std::string& path, bool wanted = true) {
        return SpriteAssets::TryGetSpriteAsync(
            path,
            [this](auto&, const SpriteResponse& response) { answers.push_back(response.IsSuccess && response.Data); },
            [wanted](auto&) { return wanted; });
    }
    // Reads the bundle as it was built, whatever a test has published in the sandbox in the
    // meantime.
    static std::string Built(const std::string& bundle) {
        return base::ReadFile(test::Sandbox::BuiltFile("content/Default/" + bundle));
    }

    // Declared first and so destroyed last: the loop and the globals are shut down in the
    // destructor while the server still exists.
    test::Sandbox sandbox;
    std::optional<engine::Loop> loop;
    base::Ref<Recorder> recorder;
    std::vector<bool> answers;
};

TEST_F(Delivery, DownloadsOnceAndThenOnlyWhatChanged) {
    // Before any download the built-in resources already serve these two sprites, but not the
    // farm, which comes with a bundle.
    EXPECT_TRUE(SpriteAssets::GetSprite(Sprites::PaxButton->Path()));
    EXPECT_TRUE(SpriteAssets::GetSprite(Sprites::GetResourceSpriteConfig("Resource1")->Path()));
    EXPECT_FALSE(SpriteAssets::GetSprite("Buildings/farm"));
    ASSERT_TRUE(Load());
    EXPECT_THAT(Fetched(), UnorderedElementsAre("manifest.json", "Default", "on_demand_content_data", "required_audio",
                                                "required_icons"));
    EXPECT_EQ(Bundles::Instance().Progress01(), 1);
    EXPECT_TRUE(SpriteAssets::GetSprite("Buildings/farm"));
    EXPECT_TRUE(SpriteAssets::GetSprite(Sprites::GetResourceSpriteConfig("Resource1")->Path()));
    EXPECT_TRUE(recorder->Of(EventType::BundleLoadingFinished).at(0).GetData<bool>(Notification::FROM_INTERNET));

    Relaunch();
    ASSERT_TRUE(Load());
    // The manifest and the "Default" bundle are asked for at every launch, since they tell what is
    // current. The rest comes from the cache.
    EXPECT_THAT(Fetched(), ElementsAre("manifest.json", "Default"));
    EXPECT_TRUE(recorder->Of(EventType::BundleLoadingFinished).at(0).GetData<bool>(Notification::FROM_CACHE));

    const test::ContentOperator content(sandbox);
    // Changes the content of one bundle only, so after publishing that one alone is downloaded
    // again.
    base::WriteFile(content.File("required_audio/News.txt"), "fair winds");
    content.Publish();
    Relaunch();
    ASSERT_TRUE(Load());
    EXPECT_THAT(Fetched(), ElementsAre("manifest.json", "Default", "required_audio"));
    EXPECT_EQ(ProjectResources::GetAsset<engine::TextAsset>("Assets/Resources/News.txt")->Text(), "fair winds");
    const std::filesystem::directory_iterator versions(platform::Folders::Cache() / "bundles" / "required_audio");
    // The new version has replaced the old one in the cache; two entries would mean that outdated
    // versions pile up.
    EXPECT_EQ(std::ranges::distance(versions), 1);
}

TEST_F(Delivery, StaysFailedWhenAnotherRequiredBundleArrivesLater) {
    // With -1 the fault lasts until ClearFaults, so the second attempt below fails as well. The
    // hold on the other bundle keeps its request unanswered meanwhile.
    sandbox.Force({.path = "required_audio", .times = -1, .status = 404});
    sandbox.Force({.path = "required_icons", .hold = true});
    Start();
    // The attempt is already over because of the missing audio, while the icons are still held by
    // the server.
    RunUntil([&] { return !Bundles::Instance().InProcess() && sandbox.HeldRequests() == 1; });
    // Tried again while the other is still on its way: that one is not asked for twice, nor counted twice.
    EXPECT_TRUE(Bundles::Instance().TryStartOrRestoreLoading());
    RunUntil([] { return !Bundles::Instance().InProcess(); });
    sandbox.ClearFaults();
    // The held bundle now arrives after the failure. It must not turn the failed attempt into a
    // completed one.
    RunUntil([&] { return LoadersAtWork() == 0; });
    EXPECT_FALSE(Bundles::Instance().InProcess());
    EXPECT_FALSE(Bundles::Instance().IsCompleted());
    // One of the two required bundles has arrived and the other has failed. The late one counts
    // once, although two attempts waited for it.
    EXPECT_NEAR(Bundles::Instance().Progress01(), 0.5, 0.01);

    Fetched();
    EXPECT_TRUE(Load());
    // The next attempt builds on what has already arrived and asks only for the bundle that
    // failed.
    EXPECT_THAT(Fetched(), ElementsAre("required_audio"));
}

TEST_F(Delivery, AnUnusableAnswerFailsTheAttemptAndIsNotKept) {
    std::string flipped = Built("required_audio");
    // Changes one byte in the middle and keeps the length, so the size alone cannot give the
    // damage away.
    flipped[flipped.size() / 2] ^= 0x55;
    // The cases follow the path of a load: manifest, main bundle, index, required bundle. Besides
    // plain rubbish there are intact bundles in the wrong place, a bundle cut to 1000 bytes and
    // one with a changed byte.
    const std::pair<std::string, std::string> answersInOrder[] = {
        {"manifest.json", "<html>"},
        {"Default/Default", "not a bundle"},
        {"Default/Default", Built("music")},
        {"Default/on_demand_content_data", Built("Default")},
        {"Default/required_audio", flipped.substr(0, 1000)},
        {"Default/required_audio", flipped},
    };
    for (const auto& [file, body] : answersInOrder) {
        sandbox.Publish("content/" + file, body);
        EXPECT_FALSE(Load()) << file;
        // The good file goes back before the next case, so each attempt meets exactly one bad
        // answer and gets as far as that file.
        sandbox.Publish("content/" + file, base::ReadFile(test::Sandbox::BuiltFile("content/" + file)));
    }
    // Neither the truncated nor the altered audio bundle may leave a trace in the cache, where the
    // next launch would find it.
    EXPECT_FALSE(exists(platform::Folders::Cache() / "bundles" / "required_audio"));
    EXPECT_TRUE(Load());
}

TEST_F(Delivery, ADamagedCacheEntryIsDownloadedAgain) {
    ASSERT_TRUE(Load());
    // The cache keeps each version as a file in a folder named after the bundle. Only one version
    // is there, so the first entry is the one to damage.
    base::WriteFile(*std::filesystem::directory_iterator(platform::Folders::Cache() / "bundles" / "required_icons"),
                    "PK");
    Relaunch();
    EXPECT_TRUE(Load());
    EXPECT_THAT(Fetched(), ElementsAre("manifest.json", "Default", "required_icons"));
}

TEST_F(Delivery, ACacheCheckedAheadOpensWhatTheFileHoldsWhenItIsOpened) {
    ASSERT_TRUE(Load());
    const auto cachedVersion = [](const char* bundle) {
        return *std::filesystem::directory_iterator(platform::Folders::Cache() / "bundles" / bundle);
    };
    const std::filesystem::path icons = cachedVersion("required_icons");
    // The file name of a cached version is its hash, which is also what Open and Store take.
    const std::string audioHash = cachedVersion("required_audio").path().filename().string();
    const std::string hash = icons.filename().string();
    const std::string whole = base::ReadFile(icons);
    // Each case gives the content present during the check, what happens between check and
    // opening, and whether the bundle then opens. In the last one the check has seen a damaged
    // file, and that finding must not outlive the whole file stored afterwards.
    const std::tuple<const char*, std::string, std::function<void()>, bool> cases[] = {
        {"whole when checked", whole, [] {}, true},
        {"damaged when checked", "PK", [] {}, false},
        {"damaged when checked, then stored whole", "PK",
         [&] { ASSERT_TRUE(BundleCache::Store("required_icons", hash, whole)); }, true},
    };
    for (const auto& [story, content, meanwhile, opens] : cases) {
        // A new launch drops the results of the previous case. The file is written after that and
        // before the check, so the check sees this case's content.
        Relaunch();
        base::WriteFile(icons, content);
        BundleCache::CheckAhead();
        // Opening another bundle waits for the check to finish, so what happens next surely comes
        // after the icons have been looked at.
        EXPECT_TRUE(BundleCache::Open("required_audio", audioHash)) << "which waits for the whole check";
        meanwhile();
        EXPECT_EQ(bool(BundleCache::Open("required_icons", hash)), opens) << story;
    }
}

TEST_F(Delivery, NewAddressesStartOverWhileTheIndexIsOnItsWay) {
    sandbox.Force({.path = "on_demand_content_data", .hold = true});
    // The query makes this address differ from the one that Start uses, so the later call counts
    // as new addresses and not as a repetition.
    Bundles::Instance().StartLoading(sandbox.Url("/content/files/"), "manifest.json?old");
    RunUntil([&] { return sandbox.HeldRequests() == 1; });
    // The load from the old address is stuck at its index. The new start has to replace it, and
    // once the holds are lifted the load must complete.
    Start();
    sandbox.ClearFaults();
    EXPECT_TRUE(Load());
    EXPECT_TRUE(SpriteAssets::GetSprite("Buildings/farm"));
}

TEST_F(Delivery, RequestsShareOneOnDemandDownloadThatIsRetriedEverySecond) {
    ASSERT_TRUE(Load());
    Fetched();
    // Fails the first request for the bundle; the one after it is served normally.
    sandbox.Force({.path = "events", .status = 503});
    EXPECT_TRUE(Ask(BANNER));
    // This sprite is in the same bundle, but its asker no longer wants the answer when it comes.
    EXPECT_TRUE(Ask("Events/Banner_Research", false));
    RunUntil([&] { return !recorder->Of(EventType::BundleLoadingRetrying).empty(); });
    // RunUntil has not moved the game's clock, so this is 0.9 seconds into the pause and no
    // request may be out. The further 0.2 seconds pass the full second and bring the retry.
    loop->StepFor(0.9);
    EXPECT_EQ(platform::Http::PendingCount(), 0);
    loop->StepFor(0.2);
    RunUntil([&] { return !answers.empty(); });

    EXPECT_THAT(answers, ElementsAre(true));
    // One failed download and one retry served both requests; separate downloads would have shown
    // up as more entries.
    EXPECT_THAT(Fetched(), ElementsAre("events", "events"));
    const std::vector<Notification> finished = recorder->Of(EventType::AssetRequestWaitingFinished);
    // The end of waiting is reported for both requests, also for the one whose answer was not
    // wanted.
    ASSERT_EQ(finished.size(), 2);
    EXPECT_TRUE(finished[0].GetData<ContentItem>(Notification::CONTENT_ITEM).HasLabel("LockUIWhileLoading"));

    Relaunch();
    ASSERT_TRUE(Load());
    EXPECT_TRUE(SpriteAssets::GetSprite(BANNER)) << "a cached bundle is opened at start-up";
}

TEST_F(Delivery, ABundleThatLacksItsAssetAnswersWithFailure) {
    ASSERT_TRUE(Load());
    Fetched();
    // An intact bundle, but without the banner that the index promises. The download itself is
    // therefore not what is wrong.
    sandbox.Publish("content/Default/events", Built("music"));
    Ask(BANNER);
    RunUntil([&] { return !answers.empty(); });
    EXPECT_EQ(recorder->Of(EventType::AssetRequestWaitingFinished).size(), 1);
    // Both are answered on the spot, without running the loop: the banner's bundle is known not to
    // hold it, and the second path is not in the index. The single fetch shows that nothing is
    // downloaded again.
    Ask(BANNER);
    Ask("Events/Unheard");
    EXPECT_THAT(answers, ElementsAre(false, false, false));
    EXPECT_THAT(Fetched(), ElementsAre("events"));
}

TEST_F(Delivery, FetchesAnOnDemandAtlasAndARoutedClip) {
    ASSERT_TRUE(Load());
    EXPECT_FALSE(SoundAssets::GetAudio(Sounds::MUSIC_COMBAT->Path()));
    Ask("Store/price_ribbon");
    SoundAssets::TryGetAudioAsync(
        Sounds::MUSIC_COMBAT, [&](auto&, auto& response) { answers.push_back(response.IsSuccess); },
        [](auto&) { return true; });
    // The sprite and the clip come from separate requests, whose answers may arrive in either
    // order; both have to succeed.
    RunUntil([&] { return answers.size() == 2; });
    EXPECT_THAT(answers, ElementsAre(true, true));
    EXPECT_TRUE(SoundAssets::GetAudio(Sounds::MUSIC_COMBAT->Path()));
}

TEST_F(Delivery, AsksForTheExtensionThatTheIndexLists) {
    const test::ContentOperator content(sandbox);
    base::WriteFile(content.File("photos/UI/Sprites/Harbour.jpg"), "pixels");
    content.Publish();
    ASSERT_TRUE(Load());
    Fetched();
    // The request names no extension. The bundle can only be found if the lookup takes the .jpg
    // from the index. The content is no real picture, so only the fetch is checked and not the
    // answer.
    Ask("Harbour");
    RunUntil([&] { return !answers.empty(); });
    EXPECT_THAT(Fetched(), ElementsAre("photos"));
}

TEST_F(Delivery, ALoaderCompletesOnceHoweverItEnds) {
    // The held answer keeps the loader at work until the test itself stops it.
    sandbox.Force({.path = "manifest.json", .hold = true});
    const auto loader = base::Make<BrackwellManifestLoader>(sandbox.Url("/content/files/manifest.json"));
    std::vector<std::string> ends;
    // Stopping works only between start and end: it is refused before the start and again after
    // the first stop, and so is a second start.
    EXPECT_FALSE(loader->TryStopLoading());
    EXPECT_TRUE(loader->TryStartLoading([&](auto&, auto& args) { ends.push_back(args.Details); }));
    EXPECT_FALSE(loader->TryStartLoading());
    EXPECT_TRUE(loader->TryStopLoading());
    EXPECT_FALSE(loader->TryStopLoading());
    // Gives a second completion the chance to appear, as the list must still hold exactly one end.
    loop->StepFor(0.1);
    EXPECT_THAT(ends, ElementsAre("BrackwellManifestLoaderTryStopLoading()"));
    EXPECT_EQ(loader->OnCompletedArgs().Reason, LoadingCompletedReason::ManuallyStopped);

    const auto failing = base::Make<ManifestLoader>(sandbox.Url("/content/files/nothing"));
    failing->TryStartLoading();
    RunUntil([&] { return failing->IsCompleted(); });
    // The reason says only that the loader ran to its end by itself. That the answer was a 404
    // shows in the details and in the missing payload.
    EXPECT_EQ(failing->OnCompletedArgs().Reason, LoadingCompletedReason::AllOperationsDone);
    EXPECT_THAT(failing->OnCompletedArgs().Details, HasSubstr("\nResponse code: 404"));
    EXPECT_FALSE(failing->TryGetLastLoadedPayload());
}

TEST_F(Delivery, ACommandReportsOkOrAnErrorCodeAndThenFinishes) {
    const std::string url = Settings::Instance().Brackwell().BuildEnvironmentUrl(Bundles::SettingsItem());
    EXPECT_EQ(url, sandbox.Url("/content/environment?product=42&portal=Google&version=1.0.0&gzip=off"));
    EXPECT_EQ(BrackwellSettings::BuildDlcVersionUrl("https://h/v", Bundles::SettingsItem()),
              "https://h/v?product=42&portal=Google&game_version=" TIDECROWN_VERSION "&gzip=off");

    // The type_identity argument lets the response type be deduced, since a lambda's template
    // argument cannot be named in a plain call.
    const auto run = [&]<class Response>(std::type_identity<Response>, const std::string& address) {
        std::vector<std::string> calls;
        base::Make<BrackwellCmd<Response>>(CoroutineManager::Instance(), address)
            ->IfStarted([&](auto&) { calls.emplace_back("started"); })
            .IfOk([&](auto&) { calls.emplace_back("ok"); })
            .IfError([&](auto&, std::int64_t code, auto&) { calls.push_back(std::to_string(code)); })
            .IfFinished([&](auto&) { calls.emplace_back("finished"); })
            .Execute();
        // The callbacks refer to the local list, so the function may not return before the last of
        // them. Reading the last entry also relies on Execute having reported "started" at once,
        // because the list is empty before that.
        RunUntil([&] { return calls.back() == "finished"; });
        return calls;
    };
    // The sandbox's address with its https replaced by http. It already ends in a slash, so the
    // paths appended below begin without one.
    const std::string plain = "http://" + sandbox.Url("/").substr(std::string_view("https://").size());
    // A fault with times 0 is not set at all and leaves the normal answer. A dropped connection
    // has no status and reports 0. An unusable body reports 200, the status it came with, although
    // the command ends in an error.
    const std::pair<test::Fault, std::string> cases[] = {
        {{.times = 0}, "ok"},
        {{.status = 404}, "404"},
        {{.drop = true}, "0"},
        {{.body = "<html>"}, "200"},
        {{.body = "null"}, "200"},
        {{.body = "{}"}, "200"},
        {{.body = R"({"dlc_check": "file:///etc/passwd"})"}, "200"},
        // What a server names is held to the rule of the settings: over TLS, or not at all.
        {{.body = R"({"dlc_check": ")" + plain + R"(content/version"})"}, "200"},
    };
    // Taken by value because the path is filled in on the copy.
    for (auto [fault, outcome] : cases) {
        fault.path = "/content/environment";
        if (fault.times > 0) {
            sandbox.Force(fault);
        }
        EXPECT_THAT(run(std::type_identity<EnvironmentResponse>(), url), ElementsAre("started", outcome, "finished"))
            << fault.body.value_or("");
    }

    const std::string versionUrl =
        BrackwellSettings::BuildDlcVersionUrl(sandbox.Url("/content/version"), Bundles::SettingsItem());
    EXPECT_THAT(run(std::type_identity<DlcVersionResponse>(), versionUrl), ElementsAre("started", "ok", "finished"));
    // The answer is complete and well formed, but its base address uses plain http, so it is
    // refused and again reported with the status 200.
    sandbox.Force({.path = "/content/version",
                   .body = R"({"manifest": "manifest.json", "package_version": "1", "base_url": ")" + plain +
                           R"(content/files/"})"});
    EXPECT_THAT(run(std::type_identity<DlcVersionResponse>(), versionUrl), ElementsAre("started", "200", "finished"));
}

}  // namespace
}  // namespace tidecrown::AssetBundles
