/*
 * Checks what the player owns and how it changes: crafting materials, claimed rewards, consumables
 * and the saved shortcut bar. Most tests fill a manager through Init, change it and read the
 * result back through its queries. Rewards cross the managers: one claim is spread over crafting,
 * consumables and resources, and is checked in each. Shortcuts also pass through the player
 * preferences, so their tests depend on the order of Save and Load.
 */
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/shortcuts_data.h"
#include "model/designdata/types/loots.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/economy/shortcuts_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/player_records.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;
using Chances = base::OrderedMap<int, double>;

using Crafting = EconomyTest;

// The expected numbers are the weights of levels 1 to 4, summed over the materials. In the second
// row, a at level 2 gives 0, 1, 10, 100, and b at level 3 gives 100000, 10000, 1000, 0; together
// they make 100000, 10001, 1010, 100. The third row is twice the share of a. A material of level 0
// voids the whole set.
TEST_F(Crafting, EachMaterialSpreadsItsSharesTowardsTheCentre) {
    const struct {
        CraftingManager::MaterialSet materials;
        std::vector<double> expected;
    } cases[] = {
        {{{"a", 2}, {"b", 3}, {"c", 3}}, {200, 1020, 10002, 100000}},
        {{{"a", 2}, {"b", 3}}, {100000, 10001, 1010, 100}},  // 2.5 rounds to 2
        {{{"a", 2}, {"b", 2}}, {0, 2, 20, 200}},
        {{{"a", 2}, {"b", 0}}, {0, 0, 0, 0}},
        {{}, {0, 0, 0, 0}},
    };
    for (const auto& [materials, expected] : cases) {
        const Chances chances = CraftingManager::Lottery(materials);
        EXPECT_EQ((std::vector{chances.ValueOr(1), chances.ValueOr(2), chances.ValueOr(3), chances.ValueOr(4)}),
                  expected);
    }
}

TEST_F(Crafting, QueriesGoByRarityNotByOrderOfArrival) {
    CraftingManager& crafting = *Game().craftingMechanic;
    // Maps a level to the number owned, out of order on purpose. Level 5 is listed with none, so
    // the highest level owned is 3, and SILK, which is missing, gives 0.
    crafting.Init({.materials = {{"BRONZE", {{"3", 3}, {"1", 4}, {"5", 0}}}}});
    EXPECT_EQ(crafting.GetMaterialsHighestLevelsOwned({{"BRONZE", 1}, {"SILK", 1}}).Values(), (std::vector{3, 0}));
    // One better material makes the set better: BRONZE 3 beats 2 although there is no SILK. Equal
    // levels do not count as better, as the next check shows.
    EXPECT_TRUE(crafting.HasBetterMaterialSet({{"SILK", 1}, {"BRONZE", 2}}));
    EXPECT_FALSE(crafting.HasBetterMaterialSet({{"SILK", 0}, {"BRONZE", 3}}));
    // Four pieces at level 1 are enough for an upgrade, while the three at level 3 are not.
    EXPECT_TRUE(crafting.IsMaterialUpgradable("BRONZE", 1));
    EXPECT_FALSE(crafting.IsMaterialUpgradable("BRONZE", 3));

    // A count of 0 keeps its entry, and the order of arrival 3, 1, 5 stays, hence 3, 0, 0.
    crafting.UpdateMaterials({{"BRONZE", {{"1", 0}}}});
    EXPECT_EQ(crafting.MaterialsInventory().at("BRONZE").Values(), (std::vector{3, 0, 0}));
}

using Rewards = EconomyTest;

// Each kind of loot holds an entry to keep, and most hold one to skip: an unknown code, a material
// without a level, a gear level too high, a gear id that already carries its level, or a zero
// amount.
TEST_F(Rewards, AreListedAndClaimedByTheSameRules) {
    Game().rewards->Init();
    const Loots loots{.ShopItems = {{"PACK", 2.9}, {"UNKNOWN", 1}},
                      .RegularMaterials = {{"BRONZE_2", 3}, {"BRONZE", 1}},
                      .RegularGears = {{"best", {"HELM", 2}}, {"too good", {"HELM", 3}}, {"level id", {"HELM_1", 1}}},
                      .Resources = {{"Resource1", 0}, {"Resource2", 150.7}},
                      .Shards = {{"Ajax", 4}}};
    std::vector<std::string> listed;
    Game().rewards->ParseLoots(loots, [&](const base::Ref<BaseItem>& item, double) { listed.push_back(item->Id()); });
    // The listing has its own order, gear first and shards last, which is not that of the fields
    // above.
    EXPECT_THAT(listed, ElementsAre("HELM_2", "BRONZE_2", "PACK", "Resource2", "Ajax"));

    // Claimed gear is stored under its own key, "best", not under HELM_2. Shop items lose their
    // fraction, so 2.9 gives 2, while resources keep theirs.
    Game().rewards->ClaimRewards(loots);
    EXPECT_THAT(Game().craftingMechanic->ItemsInventory().Keys(), ElementsAre("best"));
    EXPECT_EQ(Game().craftingMechanic->MaterialsInventory().at("BRONZE").at(2), 3);
    EXPECT_EQ(Game().consumables->GetConsumableAmount("PACK"), 2);
    EXPECT_EQ(RSS::Cur("Resource2"), 150.7);
    EXPECT_EQ(Game().resources->GetShards("Ajax"), 4);
}

using Consumables = EconomyTest;

TEST_F(Consumables, CountsAddUpOverGroupsAndCodesWithoutARowAreNotListed) {
    ConsumableManager& items = *Game().consumables;
    items.Init({.resource_items = {{"WITHDRAWN", 1}, {"PACK", 1}}, .utility_items = {{"PACK", 1}, {"BOOST", 1}}});
    // PACK is held once in each group, 2 in all. Taking 3 returns 2 - 3 = -1, but the stored
    // amount stops at 0.
    EXPECT_EQ(items.RemoveConsumable("PACK", 3), -1);
    EXPECT_EQ(items.GetConsumableAmount("PACK"), 0);
    // PACK is still listed although none is left: the list goes by the entries held, not by their
    // amounts.
    EXPECT_THAT(items.GetConsumableByTab(ItemTab::Resources), ElementsAre("PACK"));
    EXPECT_THAT(items.GetConsumableByType(ItemType::Boost), ElementsAre("BOOST"));
    EXPECT_EQ(items.GetConsumableAmountByBoostCategory("WINE"), 1);
}

// The same request is made twice, and just the attacking march added in between makes the
// difference. The refusal comes without waiting for an answer.
TEST_F(Consumables, TheSeaRefusesAShieldWhileThePlayersFleetsAttack) {
    std::vector<int> refusals;
    const auto raiseShield = [&] {
        Game().consumables->UseUtilityItem("SHIELD", 1, ShopItemAction::USE, ItemType::Shield, {},
                                           [&](int code) { refusals.push_back(code); });
    };
    raiseShield();
    EXPECT_THAT(refusals, testing::IsEmpty()) << "asked of the server";
    Game().kingdom->GetUserData(ME)->marches["raid"] =
        base::Make<MarchData>(MarchBaseData{.user_id = ME}, "raid", false, MarchType::ATTACK);
    raiseShield();
    EXPECT_THAT(refusals, ElementsAre(ConsumableManager::USE_REFUSED));
}

using Shortcuts = EconomyTest;

// The title passed to the listener is that of the content replaced, "empty" for a vacant slot.
// Init, Save and Load add no title, so the list ends with just three.
TEST_F(Shortcuts, DefaultsHoldOnlyUntilALayoutIsSavedEvenAnEmptyOne) {
    ShortcutsManager& shortcuts = *Game().shortcuts;
    std::vector<std::string> previousTitles;
    shortcuts.onShortcutChange.Add([&](const auto&, const std::string& title) { previousTitles.push_back(title); });
    shortcuts.Init();
    EXPECT_EQ(shortcuts.GetShortcutPosition(shortcuts.GetShortcutInfo("SHOP")), 2);
    EXPECT_FALSE(ShortcutsManager::HasSavedData());

    shortcuts.SetShortcut(shortcuts.GetTopShortcut(3), *ShortcutsData::GetShortcut("FLEET"));
    shortcuts.Save();
    EXPECT_EQ(PlayerPrefsManager::GetString("ShortcutsList"), "Right2,SHOP;Top3,FLEET");

    // Once the emptied layout is saved, Load must not bring the default SHOP back.
    shortcuts.RemoveShortcut(shortcuts.GetTopShortcut(3));
    shortcuts.RemoveShortcut(shortcuts.GetRightShortcut(2));
    shortcuts.Save();
    shortcuts.Load();
    EXPECT_TRUE(ShortcutsManager::HasAllEmptySlots());
    EXPECT_FALSE(shortcuts.GetShortcutInfo("SHOP"));
    EXPECT_THAT(previousTitles, ElementsAre("empty", "FLEET_TITLE", "SHOP_TITLE"));
}

TEST_F(Shortcuts, DamagedRecordsLoadAsEmptySlots) {
    // Records end at a semicolon, with slot and code split by a comma. Here one lacks its code,
    // one has an unknown code, one is empty and one lacks its slot; the last must still load.
    PlayerPrefsManager::SetString("ShortcutsList", "Right1;Right2,GONE;;,SHOP;Top1,FLEET");
    Game().shortcuts->Init();
    EXPECT_TRUE(Game().shortcuts->GetRightShortcut(1)->IsEmpty());
    EXPECT_TRUE(Game().shortcuts->GetRightShortcut(2)->IsEmpty());
    EXPECT_EQ(Game().shortcuts->GetTopShortcut(1)->dataId, "FLEET");
    // A new object that was given just its slot name has a position, so no lookup in the bar is
    // needed.
    EXPECT_EQ(Game().shortcuts->GetShortcutPosition(base::Make<ShortcutInfo>("Top1")), -49);
}

}  // namespace
}  // namespace tidecrown
