/*
 * Loads the design tables and texts and follows their references, checking that the codes, text
 * keys, icons, modifiers and chests named by one row exist where they are looked up. The fixture
 * fills the shared Design(), the texts and the game's managers before each test, and the Expect
 * helpers search there. The helpers use non-fatal checks, so one run can list many slips. Sets
 * kept by the callers, such as slots, presets and grid cells, turn a repeated entry into a
 * failure.
 */
#include <set>

#include "base/text.h"
#include "model/designdata/tables/alliances_data.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/cargo_quests_data.h"
#include "model/designdata/tables/chests_data.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/crafting_lottery_data.h"
#include "model/designdata/tables/flame_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/notifications_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/shortcuts_data.h"
#include "model/designdata/tables/stats_data.h"
#include "model/designdata/tables/store_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/designdata/types/enum_text.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/registry/registered_icons.h"
#include "model/text/lm.h"
#include "model/text/localization_manager.h"
#include "support/design_data.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using Names = std::set<std::string>;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

const Names RESOURCES = {"Resource1", "Resource2", "Resource3", "Resource4", "hard_currency", "alliance_currency"};

// Gathers the level ids of a whole table for later lookups. insert reports false for an id already
// in the set, so two levels sharing an id fail here as well.
template <class Row>
Names LevelIds(const RowMap<Row>& rows) {
    Names ids;
    for (const auto& [code, row] : rows) {
        for (const auto& level : row->levels) {
            EXPECT_TRUE(ids.insert(level->Id()).second) << level->Id();
        }
    }
    return ids;
}

// Looks at the keys and leaves the values alone. known may be a set or a map, anything with
// contains, and an empty map passes.
void ExpectKeysIn(const auto& map, const auto& known) {
    for (const auto& [key, value] : map) {
        EXPECT_TRUE(known.contains(key)) << key;
    }
}

void ExpectTexts(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) {
        EXPECT_TRUE(LocalizationManager::Instance().HasKey(key)) << key;
    }
}

void ExpectFilledIn(const std::string& text) {
    EXPECT_THAT(text, Not(HasSubstr("{")));
}

void ExpectIcons(std::initializer_list<std::string> ids) {
    for (const std::string& id : ids) {
        EXPECT_TRUE(Design().icons->GetIconData(id)) << id;
    }
}

void ExpectModifiers(const auto& values) {
    for (const auto& [code, value] : values) {
        EXPECT_TRUE(Design().modifiersData->FindModifier(code)) << code;
    }
}

void ExpectChest(const std::string& id) {
    EXPECT_TRUE(Design().chestsData->GetChestById(id)) << id;
}

// The caller keeps the grid for as long as cells must not clash: one per research category, one
// per hero. Rows count from 1 without an upper limit, columns run from 1 to 3. A second entry at
// row 2, column 3 makes emplace report false.
void ExpectFreeCell(std::set<std::pair<int, int>>& grid, MatrixPosition cell) {
    EXPECT_TRUE(cell.MatrixRow >= 1 && cell.MatrixColumn >= 1 && cell.MatrixColumn <= 3);
    EXPECT_TRUE(grid.emplace(cell.MatrixRow, cell.MatrixColumn).second);
}

/// Only what is still on offer: a withdrawn item is gone from the table of anyone who lacks it.
void ExpectItems(const auto& amounts) {
    for (const auto& [code, amount] : amounts) {
        const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(code);
        EXPECT_TRUE(item && item->is_available) << code;
    }
}

/// Every reference within the tables that the sandbox serves. Most slips there would end the game.
class ShippedTables : public testing::Test {
protected:
    // Research names and descriptions depend on the player's levels, so a research manager has to
    // exist before the texts are built. No levels are handed to it here.
    ShippedTables() {
        test::LoadTexts();
        test::LoadDesignData();
        Game().timers = base::Make<TimersManager>();
        Game().research = base::Make<ResearchManager>();
    }
};

TEST_F(ShippedTables, BuildingsHaveSlotsTextsAndTheSameColumnsAtEveryLevel) {
    Names slots;
    for (const auto& [code, building] : Design().buildingData->buildings) {
        SCOPED_TRACE(code);
        ExpectTexts({building->name, building->description, building->long_description});
        const bool preset = building->GetBuildingType() == BuildingsType::PRESET;
        // A preset building owns one numbered slot, and a second one with the same slot fails on
        // insert. The number is tested first, so a bad slot is not entered into the set. Other
        // buildings must say -1.
        EXPECT_TRUE(preset ? ParseIntegerText(building->slot) >= 0 && slots.insert(building->slot).second
                           : building->slot == "-1");
        EXPECT_EQ(building->upgradeable, building->HasLevel(2));
        for (const base::Ref<BuildingLevel>& level : building->levels) {
            ExpectKeysIn(level->resource_requirements, RESOURCES);
            ExpectKeysIn(level->extradata, Design().stats->items);
            for (const BuildingGlobalAttribute figure : level->display_info) {
                EXPECT_TRUE(Design().stats->items.contains(base::EnumName(figure)))
                    << "an icon for " << base::EnumName(figure);
            }
            ExpectModifiers(level->modifiers);
            // Level 1 is the pattern for the other levels. A figure or modifier that appears or
            // vanishes at a higher level fails, which lets other tests look at level 1 alone.
            EXPECT_EQ(level->extradata.Keys(), building->GetLevel(1)->extradata.Keys());
            EXPECT_EQ(level->modifiers.Keys(), building->GetLevel(1)->modifiers.Keys());
        }
    }
}

TEST_F(ShippedTables, BuildingsCarryWhatTheGameReadsOfThem) {
    // Figures that must be present in a building. Only level 1 is read, which is enough as long as
    // the test above keeps the columns the same at every level. The empty sets still require the
    // building itself, since its row is looked up by code.
    const std::map<std::string, Names> needed = {
        {"BLDTOWNHALL", {"MARCHSLOTS", "MARCHCAPACITY", "PROP_NPC_FLEET_CAPACITY", "TROOPCAPACITY", "ALLIANCEHELP"}},
        {"BLDHALLOFWAR", {"WAR_CAPACITY", "PROP_NPC_RALLY_CAPACITY"}},
        {"BLDBARRACKS", {"TRAINCAPACITY"}},
        {"BLDWALL", {"TRAPCAPACITY"}},
        {"BLDHOSPITAL", {"HOSPITALCAPACITY"}},
        {"BLDSTOREHOUSE", {"RESOURCEPROTECTION"}},
        {"BLDMARKETPLACE", {"MARKETTAX", "RESOURCECAPACITY"}},
        {"BLDBLACKMARKETSHIP", {"PROP_CARGO_SLOTS"}},
        {"BLDLIGHTHOUSE", {}},
        {"BLDHOURLYGIFT", {}},
    };
    for (const auto& [code, attributes] : needed) {
        EXPECT_THAT(Design().buildingData->buildings.at(code)->GetLevel(1)->extradata.Keys(), IsSupersetOf(attributes))
            << code;
    }
    for (const char* resource : {"Resource1", "Resource2", "Resource3", "Resource4"}) {
        // The producer is found in two ways, from the resource and from a quest that asks for it,
        // and both must lead to the same building.
        QuestData quest;
        quest.setting = {{"Resource", resource}};
        const base::Ref<BuildingData> producer = Design().buildingData->GetBuildingDataByProducedResource(resource);
        EXPECT_EQ(producer->GetBuildingId(), quest.GetTargetResourceBuilding());
        EXPECT_THAT(producer->GetLevel(1)->extradata.Keys(), IsSupersetOf({"PRODUCTIONPERHOUR", "CAPACITY"}));
    }
}

TEST_F(ShippedTables, EveryBuildingLevelAndResearchCanBeReached) {
    // Plays the requirements forward until nothing more opens up. Start buildings begin at level
    // 1, the others at 0, and a pass raises a building by at most one level. Levels do not fall
    // and end with the last row, so the loop stops. Two buildings that wait for each other would
    // stay short and be reported at the end.
    base::OrderedMap<std::string, int> reached;
    // A code that has not been reached, or that no table has, counts as 0, so a requirement of 1
    // or more on it is not met. An empty list of requirements is met.
    const auto areMet = [&](const auto& requirements) {
        return std::ranges::all_of(requirements,
                                   [&](const auto& needed) { return reached.ValueOr(needed.first) >= needed.second; });
    };
    for (const auto& [code, building] : Design().buildingData->buildings) {
        reached[code] = building->is_start_building ? 1 : 0;
    }
    // before starts empty and so differs from the filled map, which lets the first pass run. It
    // then holds a copy from the start of the pass, and a pass that changes nothing ends the loop.
    for (base::OrderedMap<std::string, int> before; before != reached;) {
        before = reached;
        for (const auto& [code, building] : Design().buildingData->buildings) {
            // Past the last level the lookup gives null, which is tested before its dependencies
            // are read. A building at 3 of 3 levels asks for level 4 and stays at 3.
            const base::Ref<BuildingLevel> next = building->GetLevel(reached[code] + 1);
            reached[code] += next && areMet(next->dependencies) ? 1 : 0;
        }
        for (const auto& [code, research] : Design().researchData->researches) {
            // A research jumps straight to its highest level once the needs of its first level are
            // met.
            reached[code] = areMet(research->GetFirstLevel()->extradata) ? research->MaxLevel() : 0;
        }
    }

    for (const auto& [code, building] : Design().buildingData->buildings) {
        EXPECT_EQ(reached[code], building->levels.size()) << code;
    }
    for (const auto& [code, research] : Design().researchData->researches) {
        EXPECT_GT(reached[code], 0) << code;
    }
}

TEST_F(ShippedTables, ResearchesAndUnitsFitTheirTrees) {
    EXPECT_THAT(Design().researchData->researches.Keys(),
                IsSupersetOf({"RSCH_SCOUTING", "RSCHCONSTRUCTION", "RSCH_UNLOCK_WARBOARDMASTRING"}));
    ExpectKeysIn(Design().researchData->researchesByCategory, Design().stats->items);
    for (const auto& [category, researches] : Design().researchData->researchesByCategory) {
        EXPECT_TRUE(base::ParseEnum<ResearchCategory>(category)) << category;
        std::set<std::pair<int, int>> grid;
        for (const base::Ref<ResearchData>& research : researches) {
            SCOPED_TRACE(research->code);
            EXPECT_TRUE(base::ParseEnum<ResearchIds>(research->code));
            ExpectFreeCell(grid, research->matrix_position);
            ExpectIcons({research->icon_key});
            ExpectFilledIn(research->GetName() + research->GetDescription());
            for (const auto& [number, level] : research->level) {
                EXPECT_LE(number, research->MaxLevel());
                ExpectTexts({research->name, level->description, level->long_description});
                ExpectModifiers(level->modifiers);
                for (const auto& [text, icon] : level->unlocks_dict) {
                    ExpectTexts({text});
                    ExpectIcons({icon});
                }
            }
        }
    }
    for (const auto& [code, unit] : Design().unitsData->units) {
        ExpectTexts({unit->name});
        ExpectIcons({unit->icon_key, unit->popup_icon_key});
        ExpectKeysIn(unit->dependenciesDict, Design().researchData->researches);
        EXPECT_TRUE(unit->tier >= 1 && unit->tier <= 4 && unit->attack > 0) << code;
    }
}

TEST_F(ShippedTables, ItemsNameWhatExists) {
    // Collected before the items are walked, because the boost check in that loop needs the full
    // set. The modifiers are taken from the first level of each research.
    Names grantedForGood;
    for (const auto& [code, research] : Design().researchData->researches) {
        for (const std::string& modifier : research->GetFirstLevel()->modifiers.Keys()) {
            grantedForGood.insert(modifier);
        }
    }
    EXPECT_TRUE(Design().consumableItemData->GetItemDataByID("ITM_TP_ADVANCED"));
    ExpectKeysIn(Design().consumableItemData->byBoostCategory, Design().stats->items);
    for (const auto& [code, item] : Design().consumableItemData->items) {
        SCOPED_TRACE(code);
        ExpectTexts({item->name, item->description});
        ExpectFilledIn(item->LocalizationKey() + ConsumableItemsData::GetFormatedText(*item, item->description));
        EXPECT_TRUE(RESOURCES.contains(item->GetCurrencyType()) && item->GetCost() > 0);
        // Both sides are truth values, so this demands agreement: a resource pack stands in the
        // Resources tab, and nothing else does.
        EXPECT_EQ(item->tab == ItemTab::Resources, item->type == ItemType::RssPack);
        // These three types must have no duration, and an item of another type must have one. That
        // rules out zero for speed-ups; a later check rules out a negative duration too.
        EXPECT_EQ(item->Duration() == 0, item->IsOfType({ItemType::RssPack, ItemType::Teleport, ItemType::Chest}));
        EXPECT_FALSE(item->type == ItemType::SailSpeedUp && item->use_multiple);
        EXPECT_TRUE(!item->IsOfType({ItemType::SpeedUp, ItemType::SailSpeedUp}) || item->Duration() > 0);
        EXPECT_TRUE(item->tab != ItemTab::Resources || item->customParameters->As<RssPackParameters>())
            << "the resource packs are grouped by what they refill";
        // At most one branch runs, picked by the kind of the parameters. Items with other
        // parameters pass through without a further check.
        if (const auto* pack = item->customParameters->As<RssPackParameters>()) {
            EXPECT_TRUE(RESOURCES.contains(pack->resource));
        } else if (const auto* chest = item->customParameters->As<ChestParameters>()) {
            ExpectChest(chest->chest_name);
        } else if (const auto* boost = item->customParameters->As<BoostParameters>()) {
            EXPECT_TRUE(Design().modifiersData->FindModifier(boost->modifier));
            EXPECT_FALSE(grantedForGood.contains(boost->modifier)) << "the boost would overwrite a research";
        }
    }
}

TEST_F(ShippedTables, HeroesHaveGaplessLevelsAndTheirOwnPresets) {
    EXPECT_GE(std::ranges::count_if(Design().heroesData->heroes.Values(),
                                    [](const auto& hero) { return static_cast<bool>(hero->shard); }),
              4)
        << "the hero screens show a preset with two support heroes";
    // Shared by all heroes, so a preset unlocked by two levels or by two heroes fails.
    Names presets;
    for (const auto& [id, hero] : Design().heroesData->heroes) {
        SCOPED_TRACE(id);
        ExpectTexts({hero->name_loc_key, hero->description_loc_key});
        ExpectIcons({hero->portrait_icon_key, hero->mentor_icon_key, hero->artwork_key});
        ExpectTexts({Design().heroesKinData->heroKin.at(hero->kin)->name_loc_key});
        ExpectKeysIn(Design().heroesKinData->GetKin(hero->kin)->support_kin_json, Design().heroesKinData->heroKin);
        if (!hero->shard) {
            // A raiders' captain: no shard unlocks it, so nobody leads it or levels it.
            EXPECT_TRUE(hero->levels.empty() && hero->skills.empty());
            continue;
        }
        ExpectTexts({hero->shard->name_loc_key});
        ExpectIcons({hero->shard->icon_key});
        EXPECT_THAT(hero->levels.at(1)->unlocks, testing::Contains(HasSubstr("PRESET_" + id)));
        // The condition looks at the level before, so the highest level is checked too: with a
        // maximum of 3, level 3 runs because 2 is not the last, and level 4 stops the loop. The
        // lookups by number need the levels to follow each other from 1 without a gap.
        for (int level = 1; !hero->IsMaxLevel(level - 1); ++level) {
            EXPECT_GT(hero->GetRequirements(level), 0);
            EXPECT_TRUE(hero->levels.at(level)->rewards.contains(id + "_SKILL_POINT"));
            for (const std::string& preset : hero->levels.at(level)->unlocks) {
                EXPECT_TRUE(presets.insert(preset).second) << preset;
            }
        }
        std::set<std::pair<int, int>> grid;
        for (const auto& [code, skill] : hero->skills) {
            ExpectTexts({skill->name_loc_key, skill->description});
            ExpectFreeCell(grid, skill->matrix_position);
            EXPECT_TRUE(!skill->team_skill || skill->levels.size() == hero->levels.size()) << code;
            for (const auto& [number, level] : skill->levels) {
                ExpectModifiers(level->modifiers);
                for (const auto& [needed, at] : level->extradata) {
                    // A requirement under the hero's own id means a hero level. Any other key must
                    // be a skill of the same hero, and the level asked for must exist there.
                    EXPECT_TRUE(needed == id ? hero->levels.contains(at)
                                             : hero->skills.at(needed)->levels.contains(at));
                }
            }
        }
    }
}

TEST_F(ShippedTables, RecipesFitTheForgeAndTheLottery) {
    EXPECT_THAT(Design().heroItemsData->OrderedTypes(),
                testing::UnorderedElementsAre("Helmet", "Armor", "Feet", "Weapon", "Accessory"));
    EXPECT_EQ(Design().craftingWeightsData->Weights().size(), 6);
    for (const auto& [code, item] : Design().heroItemsData->heroItems) {
        SCOPED_TRACE(code);
        ExpectTexts({item->lirra_key, item->set_lirra_key});
        ExpectIcons({item->slot_icon_key});
        EXPECT_THAT(item->cost.Keys(), testing::ElementsAre("Resource4"));
        EXPECT_LE(item->materials.size(), 4) << "the forge has four slots for materials";
        for (const base::Ref<MaterialItem>& material : Design().materialsData->GetMaterials(item->materials.Keys())) {
            ExpectTexts({material->lirra_key});
        }
        // Fatal, because the loop below reads places 0 to 5. A wrong count ends the test, and the
        // recipes after it are not looked at.
        ASSERT_EQ(item->levels.size(), 6) << "one for each tab of the chances";
        for (int rarity = 1; rarity <= 6; ++rarity) {
            // Places count from 0 and rarities from 1, so rarity 6 stands at place 5.
            EXPECT_EQ(item->levels.at(rarity - 1)->Rarity(), rarity);
            ExpectModifiers(item->levels.at(rarity - 1)->modifiers);
        }
        // Steps of 0.5 have no rounding error in binary, so the loop meets exactly the eleven keys
        // from 0 to 5. A step such as 0.1 would drift and miss keys.
        for (double distance = 0; distance <= 5; distance += 0.5) {
            const std::vector<double> shares = Design().craftingDistancesData->Distances().at(distance).Values();
            EXPECT_EQ(shares.size(), 6);
            // The shares are for one material, and the materials of a recipe together must give
            // 100. With four materials the six shares have to add up to 25. The shares do not
            // depend on the item, so recipes must agree in their number of materials, and one
            // without materials fails. The tolerance takes up rounding in the sum.
            EXPECT_NEAR(std::reduce(shares.begin(), shares.end()) * item->materials.size(), 100, 1e-9);
        }
    }
}

TEST_F(ShippedTables, ChestsAndTheMapGiveWhatExists) {
    const Names materials = LevelIds(Design().materialsData->materials);
    const Names gear = LevelIds(Design().heroItemsData->heroItems);
    for (const auto& [id, chest] : Design().chestsData->chests) {
        SCOPED_TRACE(id);
        // Adds up the chances of the chest's sets. They must come to 1, so a chest without sets
        // fails with 0.
        double probability = 0;
        for (const auto& [name, set] : chest->content) {
            probability += set.Probability;
            ExpectKeysIn(set.Content, Names{"Resources", "ShopItems", "RegularMaterials", "Shards"});
            // A set may lack a group: the missing one is replaced by an empty map, which passes.
            ExpectKeysIn(set.Content.ValueOr("Resources"), RESOURCES);
            ExpectItems(set.Content.ValueOr("ShopItems"));
            ExpectKeysIn(set.Content.ValueOr("RegularMaterials"), materials);
            for (const auto& [shard, count] : set.Content.ValueOr("Shards")) {
                EXPECT_TRUE(Design().heroesData->GetHeroShardData(shard)) << shard;
            }
        }
        EXPECT_NEAR(probability, 1, 1e-4);
    }
    for (const base::Ref<NPCInfo>& npc : Design().npcData->npcData) {
        // The tutorial's raiders of level 0 are shades of the player's own heroes; the others have captains.
        const base::Ref<HeroData> hero = Design().heroesData->GetHeroData(npc->code);
        ASSERT_TRUE(hero) << npc->id;
        EXPECT_EQ(static_cast<bool>(hero->shard), npc->level == 0) << npc->id;
        ExpectChest(npc->chest_id);
        ExpectKeysIn(npc->troops_json, Design().unitsData->troops);
        // Equipment is named by level ids, not by item codes, so it is compared with the ids
        // gathered above.
        EXPECT_THAT(gear, IsSupersetOf(npc->equipment_json));
    }
    for (const auto& [id, lair] : Design().lairData->lairs) {
        EXPECT_TRUE(Design().heroesData->GetHeroData(lair->type)) << id;
        ExpectChest(lair->chest_id);
    }
    for (const base::Ref<ResourceTileData>& spot : Design().gatheringData->resourceTileData) {
        ExpectTexts({spot->code, spot->lirra_key});
        EXPECT_TRUE(spot->gathering_speed > 0 && spot->load_value > 0) << spot->code;
    }
}

TEST_F(ShippedTables, QuestsStreaksAndPacksGiveWhatExists) {
    for (const base::Ref<QuestData>& quest : Design().questsData->QuestDataList()) {
        SCOPED_TRACE(quest->id);
        ExpectIcons({quest->icon_key});
        ExpectItems(quest->rewards.ShopItems);
        for (const std::string& key : {quest->name, quest->short_description, quest->long_description}) {
            ExpectTexts({key});
            // A code that no table has would stand in the text as it is.
            EXPECT_THAT(LM::_(key, quest->GetLocalizationParameters()), Not(testing::ContainsRegex("[{_]|BLD|RSCH")));
        }
    }
    for (const auto& [ship, cargo] : Design().timedQuestsData->TimedQuestDataDict()) {
        for (const TimedQuestItemData& load : cargo.levels) {
            ExpectTexts({Design().timedQuestsData->questRarity.at(load.GetRarity())});
            ExpectChest(load.shard_chest_key);
            ExpectChest(load.material_chest_key);
        }
    }
    // Days count from 1 and are looked up by number, so seven rewards must be numbered 1 to 7.
    // ssize gives a signed count to match the signed day.
    for (int day = 1; day <= std::ssize(Design().flameData->streakRewards); ++day) {
        const FlameStreakRewards& streak = *Design().flameData->streakRewards.at(day);
        EXPECT_FALSE(streak.modifier.empty() || streak.rewards.Resources.empty());
        ExpectModifiers(streak.modifier);
        ExpectKeysIn(streak.rewards.RegularMaterials, LevelIds(Design().materialsData->materials));
        for (const auto& [code, amount] : streak.rewards.ShopItems) {
            EXPECT_EQ(Design().consumableItemData->items.at(code)->type, ItemType::RssPack);
        }
    }
    for (const auto& [code, trade] : Design().storeData->trades) {
        const ItemExport& look = trade->GetStorePack()->custom_export_json;
        ExpectTexts({look.name_key, look.short_key, look.desc_key});
        ExpectIcons({look.background_key, look.thumbnail_key, look.PriceTexture_key, look.CenterTexture_key,
                     look.ProfitTexture_key});
        StoreItems items = trade->GetRewardItems();
        // The rewards of a trade have to contain hard currency. It is taken out of the local copy
        // because it is a currency and no shop item, and ExpectItems would look for it in the item
        // table.
        EXPECT_TRUE(items.erase("hard_currency")) << code;
        ExpectItems(items);
    }
}

TEST_F(ShippedTables, TheScreensFindTheirIconsAndTexts) {
    EXPECT_THAT(Design().icons->GetAllIconsIds(), IsSupersetOf(RegisteredIcons::GetAllRegisteredIcons()));
    for (const auto& [type, group] : Design().modifiersData->modifiers) {
        for (const auto& [code, modifier] : group) {
            ExpectTexts({modifier->lirra_key});
            EXPECT_THAT(modifier->tag, testing::AnyOf("ECONOMY", "CITY", "TROOPS", "FLEETS", "CRAFTING"));
        }
    }
    for (const auto& [id, stat] : Design().stats->items) {
        ExpectTexts({stat->lirra_key});
        ExpectIcons({stat->icon_key});
    }
    Names slots = {"Top1", "Right8"};  // the HUD keeps these two for itself
    for (const auto& [id, shortcut] : Design().shortcuts->items) {
        ExpectTexts({shortcut->LirraKey});
        ExpectIcons({shortcut->IconKey});
        // The set starts with the two reserved places, so a shortcut there fails like one that
        // shares its place with another.
        EXPECT_TRUE(slots.insert(shortcut->DefaultPosition).second) << id;
    }
    for (const auto& [code, banner] : Design().notifDesignData->notifications) {
        ExpectTexts({banner->title, banner->content});
        ExpectIcons({banner->icon_key});
    }
    const PushNotificationPanelDesignData& panel = Design().pushNotificationPanelData->data;
    for (const auto& [id, notification] : Design().pushNotificationsData->notificationList) {
        // Follows two steps: the notification's category leads to an option, and the option's
        // category_id to the text of its group.
        const PushNotificationPanelInfo& option = panel.panel_subcategory_data.at(notification.Category());
        ExpectTexts({option.loc_key, panel.panel_category_data.at(option.category_id)});
    }
    for (const auto& [id, permission] : Design().alliancesData->AlliancesData().members_permissions) {
        ExpectTexts({permission.lirra_key});
    }
}

}  // namespace
}  // namespace tidecrown
