/*
 * Covers the loading of design files, from the worker that writes them to the provider that hands
 * them out. Writes are queued on a background thread, so a test must call AwaitWorkers before it
 * reads files or looks for warnings. The cache tests combine file system, versions and local
 * provider, and compare stored signatures with those the server lists.
 */
#include <thread>

#include "base/files.h"
#include "model/network/design_loading/design_data_file_system.h"
#include "model/network/design_loading/design_data_version_manager.h"
#include "model/network/design_loading/local_design_data_provider.h"
#include "model/network/local_config.h"
#include "platform/preferences.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using platform::Preferences;
using testing::ElementsAre;

// Spins until no worker is busy; the query is static and needs no particular worker.
void AwaitWorkers() {
    while (SerialWorker::IsBusy()) {
        std::this_thread::yield();
    }
}

TEST(SerialWorker, LosesNoJobWhileItsThreadComesAndGoes) {
    SerialWorker worker;
    std::vector<int> done;
    for (int job = 0; job < 500; ++job) {
        worker.Post([&done, job] { done.push_back(job); });
        // Yielding lets the worker run dry between posts, so some jobs meet a running thread and
        // others one that is finishing.
        std::this_thread::yield();
    }
    AwaitWorkers();
    EXPECT_EQ(done.size(), 500);
    // The jobs fill the vector without a lock, which works only if they run one at a time and in
    // order.
    EXPECT_TRUE(std::ranges::is_sorted(done));
}

/// Becomes ready, and answers, only when the test says so.
class SlowProvider final : public BaseDesignDataProvider {
public:
    using BaseDesignDataProvider::OnFileLoadError;
    using BaseDesignDataProvider::OnFileWasLoaded;

    void BecomeReady() {
        // Set before the base class is told, so that IsInitialized() already agrees if it asks.
        _ready = true;
        OnInitializationComplete();
    }

    std::vector<std::string> calls;

private:
    bool IsInitialized() const override { return _ready; }
    void Initialize() override { calls.emplace_back("initialize"); }
    void LoadFile(const std::string& fileName) override { calls.push_back(fileName); }

    bool _ready = false;
};

TEST(DesignDataProvider, LoadsAFileOnceForAllWhoAsk) {
    const auto provider = base::Make<SlowProvider>();
    std::vector<std::string> heard;
    const auto note = [&](const std::string& file, const std::string& text) { heard.push_back(file + " " + text); };
    // All requests come before the provider is ready. They must wait, start the initialization
    // once, and cause a single load of "a".
    for (const char* file : {"a", "b", "a"}) {
        provider->GetDesignData(file, note, note);
    }
    provider->BecomeReady();
    EXPECT_THAT(provider->calls, ElementsAre("initialize", "a", "b"));

    provider->OnFileWasLoaded("a", "text");
    // Both callers of "a" were answered by the load, so a late error finds nobody waiting.
    provider->OnFileLoadError("a", "late");
    provider->OnFileLoadError("b", "error");
    EXPECT_THAT(heard, ElementsAre("a text", "a text", "b error"));
}

class DesignDataCache : public testing::Test {
protected:
    // The verdict on a local version depends on the configured server, so each test starts from
    // the same one.
    DesignDataCache() { LocalConfig::SetCurrentServerConfiguration(LocalConfig::AMAZON_STAGING_SERVER_NAME); }

    bool IsOutdated(const char* fileName) { return versions->IsLocalVersionOutdated(fileName, *cache); }

    base::Ref<DesignDataFileSystem> files = base::Make<DesignDataFileSystem>();
    base::Ref<DesignDataVersionManager> versions = base::Make<DesignDataVersionManager>();
    base::Ref<LocalDesignDataProvider> cache = base::Make<LocalDesignDataProvider>(files, versions);
};

TEST_F(DesignDataCache, SignaturesDecideWhatIsOutdated) {
    for (const char* name : {"same", "changed", "unlisted"}) {
        files->WriteLocalData(name, {"1", "{}"});
    }
    AwaitWorkers();
    cache->LoadLocalData({"same.json", "changed.json", "unlisted.json", "absent.json"});
    // "unlisted.json" has an entry but no signature and so counts as current; "absent.json" has no
    // local file and is outdated.
    versions->SetRemoteVersions(
        R"({"same.json": {"signature": "1"}, "changed.json": {"signature": "2"}, "unlisted.json": {}})");

    EXPECT_FALSE(IsOutdated("same.json") || IsOutdated("unlisted.json"));
    EXPECT_TRUE(IsOutdated("changed.json") && IsOutdated("absent.json"));

    LocalConfig::SetCurrentServerConfiguration(LocalConfig::LOCALHOST_SERVER_NAME);
    // The signature still matches, but the server is another one now.
    EXPECT_TRUE(IsOutdated("same.json"));
    versions->UpdateLocalVersion("unlisted.json");
    cache->SaveFile("unlisted.json", "[]");
    AwaitWorkers();
    // With no signature from the server, the file is saved with an empty version. Files are looked
    // up without the ".json" ending.
    EXPECT_EQ(DesignDataFileSystem::LoadDesignFile("unlisted").Version, "");
}

TEST_F(DesignDataCache, TakesOverWhatEarlierClientsLeftInThePreferences) {
    Preferences::SetString("old.json", "[1]");
    Preferences::SetString("old_version", "7");
    versions->SetRemoteVersions(R"({"old.json": {"signature": "7"}})");

    // Once this has answered, the old entries are gone from the preferences. The file is written
    // by a worker and needs the wait below.
    EXPECT_FALSE(IsOutdated("old.json"));
    EXPECT_FALSE(Preferences::HasKey("old.json") || Preferences::HasKey("old_version"));
    AwaitWorkers();
    EXPECT_EQ(base::json::Encode(DesignDataFileSystem::LoadDesignFile("old")), R"({"Version":"7","Data":"[1]"})");
}

TEST_F(DesignDataCache, AWriteThatFailsIsOnlyAWarning) {
    // A file inside the path makes "blocked" a directory, so writing a file of that name must
    // fail. The worker has to carry on with the next job.
    base::WriteFile(DesignDataFileSystem::PathOf("blocked") / "inside", "");
    files->WriteLocalData("blocked", {"1", "{}"});
    files->WriteLocalData("next", {"1", "{}"});
    AwaitWorkers();
    EXPECT_EQ(test::Logged(base::LogType::Warning).size(), 1);
    EXPECT_TRUE(DesignDataFileSystem::ExistFile("next"));
}

}  // namespace
}  // namespace tidecrown
