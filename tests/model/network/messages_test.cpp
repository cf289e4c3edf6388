/*
 * Checks the JSON that the client sends and how it reads what the server answers. Requests are
 * encoded and compared as whole texts; answers are decoded and then queried through their
 * accessors, which fill gaps and parse texts embedded in other texts. The tile tests go further
 * and check how long the texts of a tile live and which path an error names. Event and mail tests
 * cover values derived from the decoded fields.
 */
#include <thread>

#include <fmt/format.h>

#include "model/economy/timers/timers_manager.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/network/events/online_event.h"
#include "model/network/messages/alliance_messages.h"
#include "model/network/messages/developer_messages.h"
#include "model/network/messages/item_messages.h"
#include "model/network/messages/login_messages.h"
#include "model/network/messages/statistics_messages.h"
#include "model/network/messages/world_messages.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using base::json::Decode;
using base::json::Encode;
using testing::ElementsAre;
using testing::Pair;

TEST(Messages, RequestsHaveTheirWireForm) {
    // Compared as text, so spelling and order of the keys count as well. Optional members without
    // a value are written as null, whereas a statistic that is null is left out and the others are
    // turned into texts. Troops keep the order in which they were given, B before A.
    const std::pair<std::string, const char*> cases[] = {
        {Encode(BuildRequestData{.building_code = BuildingId::BLDBARRACKS, .slot_id = 7, .isUpgrade = true}),
         R"({"building_code":"BLDBARRACKS","slot_id":7,"instant":false,"isUpgrade":true})"},
        {Encode(HealRequestData{.is_instant = true, .troops = {{"B", 2}, {"A", 1}}}),
         R"({"is_instant":true,"troops":{"B":2,"A":1}})"},
        {Encode(HeroSupportRequestData{.hero_id = "H", .preset_id = "1", .new_support_hero_id = "S"}),
         R"({"hero_id":"H","preset_id":"1","support_hero_id":null,"new_support_hero_id":"S","slot_cell_index":0})"},
        {Encode(ListAlliancesRequestData{.tag = "SEA"}),
         R"({"zavavizar_access_token":null,"name":null,"skip_no":0,"tag":"SEA"})"},
        {Encode(CreateAllianceRequestData("N", "D", "T", "open", {}, "", "flag")),
         R"({"zavavizar_access_token":null,"name":"N","description":"D","tag":"T","type":"open","debug_tags":[],)"
         R"("custom_attributes":{"motto":"","icon":"flag"}})"},
        {Encode(UpdateStatisticsRequest({{"power", {{"global_power", 1200}, {"troop_power", nullptr}, {"n", "x"}}}})),
         R"({"statistics_dict":{"power":{"global_power":"1200","n":"x"}}})"},
        {Encode(GlobalEventsSpeedupRequestData{.eta = 5}), R"({"eta":5})"},
        {Encode(ListMailsRequestData()), R"({"unread_only":0,"skip":0,"num_mails":100})"},
        {Encode(PendingInvitesRequestData()), "{}"},
        {Encode(OnlineEventData("CHAT_MESSAGE", "{}")),
         R"({"subject":"CHAT_MESSAGE","message_body":"{}","formatedMessageBody":null})"},
    };
    for (const auto& [written, expected] : cases) {
        EXPECT_EQ(written, expected);
    }
}

TEST(Messages, AnswersTellWhatTheyCarry) {
    const auto build = Decode<BuildResponseData>(
        R"({"final_resources":{"hard_currency":5},"task":{"_id":"t1"},"updated_modifiers":{"M":1.5}})");
    EXPECT_EQ(build.FinalResources()->hard_currency, 5);
    // hard_currency is the only amount sent, yet the number is -4: it must not be read as the sum
    // of what arrived.
    EXPECT_EQ(build.FinalResources()->GetResourcesNumber(), -4);
    // An object that the answer leaves out is a null pointer, not an empty object.
    EXPECT_EQ(build.RequiredResources(), nullptr);
    EXPECT_EQ(build.Task()->_id, "t1");
    EXPECT_THAT(build.UpdatedModifiers(), ElementsAre(Pair("M", 1.5)));

    // Cancelling answers carry the resources inside kwargs, which may itself be null.
    EXPECT_EQ(Decode<CancelBuildResponseData>(R"({"task_id":"t","kwargs":null})").FinalResources(), nullptr);
    EXPECT_EQ(Decode<CancelTrainResponseData>(R"({"kwargs":{"final_resources":{"Resource2":9}}})")
                  .FinalResources()
                  ->Resource2,
              9);
    // Several tasks may be cancelled at once; the first one stands for them.
    EXPECT_EQ(Decode<DeconstructResponseData>(R"({"cancelled_tasks":["a","b"]})").TaskId(), "a");
    // No task to wait for means that the crafting is already done.
    EXPECT_TRUE(Decode<NormalCraftingResponseData>(R"({"task":null})").IsInstant());
    // The JSON name is a C++ keyword, so the member carries an underscore that must not reach the
    // wire.
    EXPECT_EQ(Decode<ClanRequirements>(R"({"operator":">"})").operator_, ">");
    EXPECT_EQ(Decode<JoinAllianceResponseData>(R"({"status":"applied"})").Status(), JoinStatus::Applied);

    ItemActionResponseData item;
    item.SetHardCurrency(50);
    EXPECT_EQ(item.FinalResources()->hard_currency, 50);
    // Setting one amount creates the resources, but the others stay marked as not carried instead
    // of turning into zero.
    EXPECT_EQ(item.FinalResources()->Resource1, UserResourcesData::NOT_CARRIED);
}

TEST(TimerData, TakesItsKindFromItsNameUnlessTold) {
    // The name is split at the colon into kind and subkind, and upper case does not matter.
    const auto derived = Decode<TimerData>(R"({"name":"Building_Upgrade:task"})");
    EXPECT_EQ(derived.Type(), TimerType::building_upgrade);
    EXPECT_EQ(derived.SubType(), TimerSubType::task);
    // An explicit type wins over the name, and then no subkind is derived from it.
    const auto told = Decode<TimerData>(R"({"type":"shield","name":"craft"})");
    EXPECT_EQ(told.Type(), TimerType::shield);
    EXPECT_EQ(told.SubType(), TimerSubType::NONE);
    // A kind that the client does not know is no error.
    EXPECT_EQ(Decode<TimerData>(R"({"name":"novel:kind"})").Type(), TimerType::NONE);
}

TEST(TimerData, ParsesItsEmbeddedTextsOnDemand) {
    const auto timer = Decode<TimerData>(
        R"({"kwargs":"{\"dest_tile_id\":4,\"army_capacity\":90,\"initial_intent\":2,\"level\":\"high\"}",
            "user_info":"{\"username\":\"Ida\"}"})");
    // The same text can be read as different types, each picking the members it knows.
    EXPECT_EQ(timer.GetExtraData<MarchBaseData>()->initial_intent, MarchIntent::Gather);
    EXPECT_EQ(timer.GetExtraData<GatherTimerResponseData>()->army_capacity, 90);
    // A text that does not fit the requested type gives null instead of an exception.
    EXPECT_FALSE(timer.GetExtraData<CraftingExtraData>());
    EXPECT_EQ(timer.GetUserInfo()->username, "Ida");
    // The same goes for a timer that has no text at all.
    EXPECT_FALSE(TimerData().GetExtraData<MarchBaseData>());
    EXPECT_FALSE(TimerData().GetUserInfo());
}

TEST(Loots, MergeAndCount) {
    auto loots = Decode<Loots>(
        R"({"Resources":{"Resource1":5,"Resource2":1},"RegularGears":{"g":{"code":"A","rarity":1}},"Shards":null})");
    // Amounts under the same name add up, 5 + 10 = 15, while a gear under the same key is
    // replaced. The null shards of the first part must still accept those of the second.
    loots.AddLoots(Decode<Loots>(
        R"({"Resources":{"Resource1":10},"RegularGears":{"g":{"code":"B","rarity":2}},"Shards":{"H":2.7}})"));
    EXPECT_THAT(loots.Resources, ElementsAre(Pair("Resource1", 15), Pair("Resource2", 1)));
    EXPECT_EQ(loots.RegularGears.at("g").code, "B");
    // 15 + 1 resources, one gear and 2.7 shards; the total drops the fraction.
    EXPECT_EQ(loots.GetNumberOfLoots(), 19);
    EXPECT_FALSE(loots.IsEmpty());

    // An entry of amount zero leaves the loot empty but still counts as containing its category.
    const Loots nothing{.ShopItems = {{"I", 0}}};
    EXPECT_TRUE(nothing.IsEmpty());
    EXPECT_TRUE(nothing.Contains(ItemCategory::ShopItem));

    const auto gift = Decode<TimedGiftEndpointData>(R"({"rewards":{"chest_1":null,"chest_2":{"Shards":{"H":3}}}})");
    // A chest that is null is not counted and adds no rewards.
    EXPECT_EQ(gift.GetChestCount(), 1);
    EXPECT_THAT(gift.GetRewards().Shards, ElementsAre(Pair("H", 3)));
}

TEST(WorldItems, AreFilledFromTextsOrSkipped) {
    // A raw tile holds nothing but texts, numbers and flags included; a null member is accepted as
    // absent. Creating an item converts the texts into the types of its members.
    const auto raw = Decode<RawTile>(R"({"type":"1","maptile_id":"1042","user_name":"Ida","has_shield":null,
        "is_hero_present":"TRUE","user_info":"{\"alliance_name\":\"Gulls\"}"})");
    const auto village = TileResponseData<VillageItem>::Create(raw);
    EXPECT_EQ(village->Item.maptile_id, 1042);
    // This name comes from the tile's own member, the alliance below from the JSON text embedded
    // in user_info.
    EXPECT_EQ(village->Item.UserInfo().user_name, "Ida");
    EXPECT_EQ(village->TileUserInfo->alliance_name, "Gulls");
    EXPECT_TRUE(DictionaryBased::Create<EncampmentItem>(raw)->is_hero_present);

    // The id does not fit a 32-bit integer, so no item is created.
    EXPECT_FALSE(TileResponseData<VillageItem>::Create({{"type", "1"}, {"maptile_id", "99999999999"}}));
}

TEST(WorldItems, KeepTheirTextsAfterTheirListAndTheThreadThatReadThem) {
    // Enough tiles to fill several rooms, texts of every length, and one tile larger than a room.
    std::string answer = "[";
    for (int tile = 0; tile < 3000; ++tile) {
        // The code is tile % 300 characters long: empty for tile 0 and 299 characters for tiles
        // 299 and 2999.
        answer += fmt::format(R"({{"lair_id":null,"maptile_id":"{}","a":null,"b":null,"code":"{}","c":null}},)", tile,
                              std::string(tile % 300, 'x'));
    }
    answer += fmt::format(R"({{"user_info":"{}","type":"4"}}])", std::string(100'000, 'u'));
    std::vector<RawTile> kept;
    // The list dies with the lambda and the thread ends at the join, so the checks below read
    // texts that just the kept tiles can still hold on to.
    std::thread([&] {
        const auto tiles = Decode<std::vector<RawTile>>(answer);
        kept = {tiles[0], tiles[299], tiles[2999], tiles[3000]};
        // A tile that fails halfway leaves nothing of itself in the next.
        EXPECT_THROW((void)Decode<RawTile>(R"({"maptile_id":"1","type":4})"), base::json::Error);
        kept.push_back(Decode<RawTile>(R"({"type":"2"})"));
    }).join();

    // Null members are dropped, but an empty text is a value: it is written out, and the fallback
    // below is not used for it.
    EXPECT_EQ(Encode(kept[0]), R"({"maptile_id":"0","code":""})");
    EXPECT_EQ(kept[0].ValueOr("code", "none"), "");
    EXPECT_EQ(kept[1].ValueOr("code"), std::string(299, 'x'));
    EXPECT_EQ(kept[2].ValueOr("maptile_id"), "2999");
    EXPECT_FALSE(kept[2].contains("lair_id"));
    EXPECT_EQ(kept[3].ValueOr("user_info").size(), 100'000U);
    EXPECT_EQ(Encode(kept[4]), R"({"type":"2"})");
    EXPECT_TRUE(RawTile().empty());
}

TEST(WorldItems, NameTheMemberThatIsNoText) {
    // A path is the index of the tile in the list followed by the member at fault. An element that
    // is no object is named by its index alone, and malformed JSON that no member is to blame for
    // gives an empty path.
    const struct {
        const char* answer;
        const char* path;
    } cases[] = {
        {R"([{"type":"1"},{"maptile_id":"7","type":4}])", "[1].type"},
        {R"([{"a":"1","b":null,"c":true}])", "[0].c"},
        {R"([{"a":"1","code":{"x":"y"}}])", "[0].code"},
        {R"([{"a":"1","code":["x"]}])", "[0].code"},
        {R"([{"a":"1"},"tile"])", "[1]"},
        {R"([{"a":"1"},{"b":"2"])", ""},  // malformed after the last tile
    };
    for (const auto& [answer, path] : cases) {
        try {
            (void)Decode<std::vector<RawTile>>(answer);
            // Reached only if the text was accepted, which would otherwise pass unnoticed.
            ADD_FAILURE() << answer;
        } catch (const base::json::Error& error) {
            EXPECT_EQ(error.Path(), path) << answer;
        }
    }
    // What failed leaves nothing of itself in the tile read after it, and a null tile is an empty one.
    EXPECT_EQ(Encode(Decode<std::vector<RawTile>>(R"([{"type":"2","c":null},null,{},{"c":null}])")),
              R"([{"type":"2"},{},{},{}])");
}

TEST(GameEvent, ReadsItsCategoryAndItsAudience) {
    // The blanks inside and after the category must not keep it from being recognised as Solo.
    auto event =
        Decode<GameEventResponseData>(R"({"category":"So lo ","target":{"Difficulty":"Inferno","MinLevel":10}})");
    ASSERT_TRUE(event.Init());
    EXPECT_EQ(event.GameEventCategory, GameEventCategory::Solo);
    EXPECT_EQ(event.GameEventDifficulty, GameEventDifficulty::Inferno);
    // The lowest level is inclusive: 9 is refused and 10 accepted. The target names no other
    // limit, so even a huge second value passes.
    EXPECT_FALSE(event.IsValid(9, 0));
    EXPECT_TRUE(event.IsValid(10, 1'000'000'000'000));
    event.target->Difficulty = "Nightmare";
    // An unknown difficulty makes Init report failure.
    EXPECT_FALSE(event.Init());
}

TEST(GameEvent, FindsTheRunThatHasNotEnded) {
    // A run lasts 100 from its start and is over at its very end: at 1099 the run of 1000 is still
    // on, at 1100 the next one, 1500, is due. At 1700 that one has ended as well, which leaves
    // 2000. A period of zero means no repetition. The tiny period would take about 2e15 steps to
    // count through, so the start has to be calculated directly.
    const struct {
        float period;
        double now;
        std::int64_t start;
    } cases[] = {
        {500, 1099, 1000}, {500, 1100, 1500}, {500, 1700, 2000}, {0, 1700, 1000}, {1e-6f, 2e9 + 0.5, 1'999'999'900}};
    for (const auto& [period, now, start] : cases) {
        TimersManager::SetServerTime(now);
        EXPECT_EQ(GameEventResponseData::GetActualStartTime(1000, {.period = period, .event_duration = 100}), start);
    }
}

TEST(Mail, TheSubjectCarriesTheHero) {
    InboxMailResponseData mail = Decode<InboxMailResponseData>(R"({"subject":"a|b|c","read_flag":2})");
    // The subject packs several parts divided by "|": the visible subject comes first and the hero
    // second. Setting the hero must leave the rest in place.
    EXPECT_EQ(mail.Subject(), "a");
    EXPECT_EQ(mail.HeroId(), "b");
    mail.SetHeroId("x");
    EXPECT_EQ(mail.subject, "a|x|c");
    EXPECT_FALSE(mail.IsRead());
    mail.SetIsRead(false);
    EXPECT_TRUE(mail.IsRead());

    OutboxMailResponseData sent(3, std::string(100, 'x'), "win|lose", {{"u1", "Ida"}, {"u2", "Leon"}});
    EXPECT_EQ(sent.HeroId(), "");
    sent.SetHeroId("H");
    // The bar in "win|lose" would make "lose" read as the hero, so it is replaced before the hero
    // is appended.
    EXPECT_EQ(sent.subject, "win/lose|H");
    EXPECT_EQ(sent.Preview().size(), 40);
    EXPECT_EQ(sent.GetDisplayableName(), "Ida");
    sent.destinations = {{"u1"}};
    // The first recipient has an id but no name here, and the id is not shown in its place.
    EXPECT_EQ(sent.GetDisplayableName(), "");
}

}  // namespace
}  // namespace tidecrown
