/*
 * Checks who the player is to the rest of the game: Init writes the player's details into the
 * record the kingdom map already holds, allies are judged by alliance, and tile names are made
 * from owners and design rows. The first test sets up timers and kingdom in Game() before it makes
 * the user manager, while the others need no kingdom.
 */
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/player_record.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/messages/player_records.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

TEST(UserManager, TakesOverTheMapsRecordOfThePlayer) {
    Game().timers = base::Make<TimersManager>();
    Game().kingdom = base::Make<KingdomManager>();
    // This handle is taken before Init, so the checks on it below fail if Init makes a new record
    // instead of filling this one.
    const base::Ref<UserData> seenOnMap = Game().kingdom->UsersData->GetUser("u1");
    const auto user = base::Make<UserManager>();
    std::vector<std::string> events;
    // The handlers are added before Init because Init itself raises both events.
    user->onKingdomIdChangedEvent.Add([&](int id) { events.push_back("kingdom " + std::to_string(id)); });
    user->allianceStatusChangedEvent.Add([&] { events.emplace_back("alliance"); });

    user->Init(
        {.userId = "u1", .name = "Kim", .allianceId = "a9", .allianceTag = "ABC", .kingdomId = 4, .tileIndex = 77});
    EXPECT_EQ(seenOnMap->FullName(), "[ABC]Kim");
    EXPECT_EQ(seenOnMap->Status(), UserStatus::Player);
    EXPECT_EQ(user->tileIndex(), 77);
    EXPECT_TRUE(user->IsAlly(seenOnMap));
    EXPECT_FALSE(user->IsAlly("abc"));

    // Setting the alliance the player already has must raise nothing, so the list keeps its two
    // entries from Init.
    user->SetAllianceId(user->AllianceId());
    EXPECT_THAT(events, testing::ElementsAre("kingdom 4", "alliance"));
}

TEST(UserManager, APlayerWithoutAnAllianceHasNoAllies) {
    const auto user = base::Make<UserManager>();
    // Two empty alliance ids are equal but do not make allies. A null user is no ally either, and
    // asking about one must not fail.
    EXPECT_FALSE(user->IsAlly(""));
    EXPECT_FALSE(user->IsAlly(base::Make<UserData>("u2")));
    EXPECT_FALSE(user->IsAlly(base::Ref<UserData>()));
}

TEST(TextUtils, NamesATileEvenWhenItsOwnerOrItsRowIsMissing) {
    using namespace TextUtils;
    const auto kim = base::Make<UserData>("u1");
    kim->UserName = "Kim";
    kim->AllianceTag = "ABC";
    const auto spot = base::Make<GatherData>();

    EXPECT_EQ(GetTileFormatedName(nullptr), "OPEN_SEA");
    EXPECT_EQ(GetTileFormatedName(base::Make<VillageData>(1, kim)), "[ABC]Kim");
    // The two functions differ once a gather tile has an owner: this one prefers the owner's name,
    // while GetTileFormatedName keeps to the tile's own.
    EXPECT_EQ(GetOwnerTileOrTileName(spot), "Unknown Gather");
    spot->OwnerUser = kim;
    EXPECT_EQ(GetOwnerTileOrTileName(spot), "[ABC]Kim");
    EXPECT_EQ(GetTileFormatedName(spot), "Unknown Gather");
    // Here a space follows the tag, unlike in the record's FullName.
    EXPECT_EQ(GetFullUsername("ABC", "Kim"), "[ABC] Kim");

    const auto village = base::Make<VillageData>(1, kim);
    // The owner is cleared after construction, and a village without one must give an empty name
    // instead of failing.
    village->OwnerUser = nullptr;
    EXPECT_EQ(GetTileFormatedName(village), "");
}

}  // namespace
}  // namespace tidecrown
