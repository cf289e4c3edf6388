/*
 * Checks how the design tables are downloaded, cached in encrypted form, and fetched again when
 * they are outdated or damaged. Tests change the published files, the cached files or the server's
 * answers, then launch again and compare the list of requested files with what should have been
 * missing. The cache is written by a background worker, so it has to be idle before a test reads
 * the cache or relaunches.
 */
#include "app/flow/game_flow.h"
#include "base/files.h"
#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/settings_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/network/design_loading/design_data_file_system.h"
#include "model/network/design_loading/design_data_source.h"
#include "model/network/encryptor.h"
#include "support/player.h"

namespace tidecrown {
namespace {

using test::Player;
using testing::ElementsAre;
using testing::SizeIs;

constexpr const char* VERSIONS = "versions.json";
constexpr const char* UNITS = "import_units.json";

class DesignDataJourney : public testing::Test {
protected:
    /// The files that the bucket was asked for since the last call.
    std::vector<std::string> Fetched() {
        std::vector<std::string> files;
        for (const test::LoggedRequest& request : sandbox.Requests(".json")) {
            if (request.path.starts_with("/storage/")) {
                // A path such as "/storage/x/versions.json" is cut at its slashes, and the last
                // piece is kept.
                files.push_back(base::Split(request.path, "/").back());
            }
        }
        sandbox.ClearRequests();
        return files;
    }

    static void WaitForTheCache(Player& player) {
        player.WaitUntil([] { return !SerialWorker::IsBusy(); }, "the cache to be written");
    }

    // The order matters: a relaunch before the cache is written would fetch files again for want
    // of a copy, and a log that was not cleared would mix the earlier launch's requests with the
    // new ones.
    void StartAgain(Player& player) {
        WaitForTheCache(player);
        sandbox.ClearRequests();
        player.Relaunch();
    }

    static void RestartIntoTheCity(Player& player) {
        player.TapText("Restart");
        player.WaitUntilPlaying();
        EXPECT_TRUE(Design().unitsData->GetUnitData("HOPLITE_T1"));
    }

    test::Sandbox sandbox;
};

TEST_F(DesignDataJourney, OnlyWhatChangedIsFetchedAgain) {
    Player player(sandbox);
    EXPECT_THAT(Fetched(), SizeIs(31));
    WaitForTheCache(player);
    for (const DesignDataSource& source : DesignDataSources()) {
        const std::string name = DesignDataFileSystem::RemoveFileExtension(source.Path);
        // The stored form must not show the plain JSON key, while loading through the file system
        // must give back the published text exactly.
        EXPECT_FALSE(base::Contains(base::ReadFile(DesignDataFileSystem::PathOf(name)), "\"Data\"")) << name;
        EXPECT_EQ(DesignDataFileSystem::LoadDesignFile(name).Data,
                  base::ReadFile(test::Sandbox::BuiltFile("design/" + source.Path)));
    }

    StartAgain(player);
    EXPECT_THAT(Fetched(), ElementsAre(VERSIONS));

    const std::string settings = base::ReadFile(test::Sandbox::BuiltFile("design/import_settings.json"));
    // One word in one file changes, so a single file should be fetched, and the new name in the
    // table shows that it was also decoded and used.
    sandbox.Publish("design/import_settings.json", base::ReplaceAll(settings, "Aegea", "Ionia"));
    StartAgain(player);
    EXPECT_THAT(Fetched(), ElementsAre(VERSIONS, "import_settings.json"));
    EXPECT_EQ(Design().settingsData->kingdomDataList.at(0).kingdom_name, "Ionia");

    // A further launch shows that the changed file was cached with its new version.
    StartAgain(player);
    EXPECT_THAT(Fetched(), ElementsAre(VERSIONS));
}

TEST_F(DesignDataJourney, ADamagedCacheIsMendedUnnoticed) {
    Player player(sandbox);
    WaitForTheCache(player);
    const std::filesystem::path truncated = DesignDataFileSystem::PathOf("import_units");
    std::filesystem::resize_file(truncated, file_size(truncated) / 2);
    // These two are encrypted properly and keep their current version, so comparing versions would
    // not reveal them. "{" is not valid JSON; "{}" is, but holds none of the table's content.
    for (const auto& [name, text] : {std::pair("import_icons", "{"), std::pair("import_modifiers", "{}")}) {
        const LocalDesignData current = {DesignDataFileSystem::LoadDesignFile(name).Version, text};
        base::WriteFile(DesignDataFileSystem::PathOf(name), Security::Encryptor::Encrypt(base::json::Encode(current)));
    }

    StartAgain(player);
    EXPECT_THAT(Fetched(),
                testing::UnorderedElementsAre(VERSIONS, UNITS, "import_icons.json", "import_modifiers.json"));
    StartAgain(player);
    EXPECT_THAT(Fetched(), ElementsAre(VERSIONS));
}

class BrokenDesignDataJourney : public DesignDataJourney, public testing::WithParamInterface<test::Fault> {};

TEST_P(BrokenDesignDataJourney, OffersARestartAndCachesNothingBroken) {
    sandbox.Force(GetParam());
    Player player(sandbox, {.waitUntilPlaying = false});
    player.WaitForText("Please restart the game");
    // The absence of the file means something only once the worker is idle; before that, a broken
    // copy could still be on its way to the disk.
    WaitForTheCache(player);
    EXPECT_FALSE(DesignDataFileSystem::ExistFile("import_units"));
    RestartIntoTheCity(player);
}

// The answers are a missing file, one cut short, JSON that parses but does not fit the table, and
// a version list that is not JSON at all.
INSTANTIATE_TEST_SUITE_P(, BrokenDesignDataJourney,
                         testing::Values(test::Fault{.path = UNITS, .status = 404},
                                         test::Fault{.path = UNITS, .truncate = true},
                                         test::Fault{.path = UNITS, .body = R"({"A": {"rsw": "NAVY"}})"},
                                         test::Fault{.path = VERSIONS, .body = "<html>"}));

TEST_F(DesignDataJourney, AnAbandonedLoadDoesNotCountTowardsTheNext) {
    // Two holds are needed, one for the load that is abandoned and one for the load that follows
    // it.
    sandbox.Force({.path = UNITS, .times = 2, .hold = true});
    Player player(sandbox, {.waitUntilPlaying = false});
    player.WaitUntil([&] {
        return GameFlow::Instance().CurrentState() == GameFlowState::LOAD_USER_DATA && sandbox.HeldRequests() == 1;
    });
    GameFlow::Instance().RestartGame(false);
    player.WaitUntil([&] { return sandbox.HeldRequests() == 2; }, "the second load");
    EXPECT_FALSE(Design().allFilesLoaded);

    sandbox.ClearFaults();
    player.WaitUntilPlaying();
    EXPECT_TRUE(Design().unitsData->GetUnitData("HOPLITE_T1"));
    // Clearing the faults releases both held requests, but just the second load may take its
    // answer in, so the line is logged once.
    EXPECT_THAT(test::Logged(), testing::Contains("import_units.json design data was loaded remotely").Times(1));
}

TEST_F(DesignDataJourney, AWithdrawnItemStaysOnlyWithItsOwner) {
    Player player(sandbox);
    // Pruning waits for the map sector, which the city does not need.
    player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    EXPECT_FALSE(Design().consumableItemData->GetItemDataByID("ITM_SPEEDUP_3M"));
    // The wine can still be looked up because this player owns one, while the speed-up above is
    // gone from the table.
    const base::Ref<ItemData> wine = Design().consumableItemData->GetItemDataByID("ITM_FESTIVAL_WINE");
    ASSERT_TRUE(wine);

    const double before = Game().resources->GetCurrentStorageFor("Resource3");
    ConsumableManager::UseItem(wine->code, 1, nullptr, wine->type, ShopItemAction::USE, {}, {});
    player.WaitUntil([&] { return Game().consumables->GetConsumableAmount(wine->code) == 0; }, "the wine to be used");
    // The stock was read before the item was used, so the margin of 5 takes in small changes
    // during the wait.
    EXPECT_NEAR(Game().resources->GetCurrentStorageFor("Resource3") - before, 5000, 5);
}

}  // namespace
}  // namespace tidecrown
