/*
 * Plays the game's requests against a running sandbox and checks its rules through the answer
 * codes and the stored player. A typical test adds a player, edits its state where needed, acts
 * and then compares what is stored or returned. Others stop, kill or restart the sandbox in
 * between to see what lasts, read its storage with right and wrong keys, or start a second process
 * on the same folder. Code 0 in an answer means that the action was accepted.
 */
#include "base/files.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/process.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"

namespace {

using base::json::Value;

TEST(Sandbox, RefusesWhatAPlayerCannotHaveAndChangesNothing) {
    test::Sandbox sandbox;
    const std::string id = sandbox.AddPlayer("Nestor");
    // The state after the edit, kept for the comparison at the end of the test.
    const Value before = sandbox.EditPlayer(R"({"resources":{"Resource1":10,"hard_currency":0},"energy":0})", id);

    const std::pair<const char*, const char*> cases[] = {
        {"/building/build", R"({"building_code":"BLDFARM","slot_id":30})"},
        {"/building/build", R"({"building_code":"BLDLOGGINGCAMP","slot_id":16})"},
        {"/building/upgrade", R"({"building_code":"BLDTOWNHALL","slot_id":0,"instant":true})"},
        {"/building/deconstruct", R"({"slot_id":0})"},
        {"/troops/train", R"({"troops":{"HOPLITE_T2":1}})"},
        {"/troops/dismiss", R"({"troops":{"HOPLITE_T1":-5}})"},
        {"/shop/buy_speedup", R"({"item_id":"ITM_SPEEDUP_1M","item_count":1})"},
        {"/resources/use_resource_item", R"({"item_id":"ITM_MARBLE_1K","item_count":99})"},
        {"/heroes/upgrade_skill",
         R"({"hero_id":"Hector","preset_id":"PRESET_Hector_1","skill_id":"Hector_MELEE_ATK","level":5})"},
        {"/marches/attack_npc", R"({"city_slot":0,"troops":{"HOPLITE_T1":60}})"},
        {"/tasks/speedup", R"({"task_id":7})"},
        {"/no/such/path", "{}"},
    };
    // Any code but 0 will do here. Even the unknown path has to answer with a code.
    for (const auto& [path, body] : cases) {
        EXPECT_NE(sandbox.Act(id, path, body).At("code").AsInt64(), 0) << path << body;
    }
    for (const char* name : {"[OAR]Captain12", "Captain [OAR] 12"}) {  // not another alliance's member
        // Doubled braces are fmt's escape for single ones, so the body reads
        // {"name":"[OAR]Captain12"}.
        EXPECT_EQ(sandbox.Act(id, "/village/change-name", fmt::format(R"({{"name":"{}"}})", name)).At("code"),
                  Value(8502))
            << name;
    }
    // One comparison after all 14 refused requests covers the whole stored player, so a partial
    // change by any of them shows.
    EXPECT_EQ(base::json::Encode(sandbox.StoredPlayer(id)), base::json::Encode(before));
}

TEST(Sandbox, AJobEndsByTheServersClockAndSurvivesItsRestart) {
    test::Sandbox sandbox;
    const std::string id = sandbox.AddPlayer("Nestor");
    ASSERT_EQ(sandbox.Act(id, "/building/build", R"({"building_code":"BLDFARM","slot_id":30})").At("code"), Value(0));
    // Read after the build was accepted, so its cost cannot blur the later comparison.
    const double wine = sandbox.StoredPlayer(id).At("resources").At("Resource3").AsDouble();

    sandbox.Stop();
    sandbox.Start();
    // The clock moves only after the restart, so the job can end only if it was restored from what
    // the sandbox had stored.
    sandbox.AdvanceClock(3600);
    EXPECT_THAT(base::json::Encode(sandbox.Act(id, "/building/get_buildings")),
                testing::HasSubstr(R"({"slot_id":30,"level":1,"code":"BLDFARM"})"));
    EXPECT_GT(sandbox.StoredPlayer(id).At("resources").At("Resource3").AsDouble(), wine);
    // An empty list shows that the finished job was also removed, not just applied.
    EXPECT_EQ(sandbox.Act(id, "/tasks/get_tasks").At("data").At("singleplayer_tasks"), Value(Value::Array()));
}

TEST(Sandbox, WhatItHasAnsweredSurvivesAKill) {
    test::Sandbox sandbox;
    const std::string id = sandbox.AddPlayer("Nestor");
    sandbox.EditPlayer(R"({"resources":{"hard_currency":1000}})", id);
    ASSERT_EQ(sandbox.Act(id, "/building/build", R"({"building_code":"BLDFARM","slot_id":30})").At("code"), Value(0));
    ASSERT_EQ(sandbox.Act(id, "/shop/buy_speedup", R"({"item_id":"ITM_SPEEDUP_1M","item_count":2})").At("code"),
              Value(0));
    ASSERT_EQ(sandbox.Act(id, "/village/change-name", R"({"name":"Odysseus"})").At("code"), Value(0));
    // Taken after the last answer and before the kill, so it holds the effects of all three
    // actions.
    const Value answered = sandbox.StoredPlayer(id);

    sandbox.Kill();
    // The appended text stops in the middle of a JSON object. The start has to get past it and
    // still restore the changes before it.
    base::AppendFile(sandbox.StateDir() / "world.journal", R"({"set":{"last_id":)");  // a change cut short
    sandbox.Start();
    const Value kept = sandbox.StoredPlayer(id);
    EXPECT_EQ(kept.At("name"), Value("Odysseus"));
    EXPECT_EQ(kept.At("items"), answered.At("items"));
    EXPECT_EQ(kept.At("resources").At("hard_currency"), answered.At("resources").At("hard_currency"));
    // The clock was not advanced, so the farm's construction is still the one open task.
    EXPECT_EQ(sandbox.Act(id, "/tasks/get_tasks").At("data").At("singleplayer_tasks").AsArray().size(), 1U);
}

TEST(Sandbox, CargoRewardsComeFromTheTablesAndANewDrawKeepsWhatIsUnderWay) {
    test::Sandbox sandbox;
    const std::string id = sandbox.AddPlayer("Nestor");
    // Reads the built tables directly, so the rewards are checked against data that did not pass
    // through the server's answers.
    const auto table = [](const char* name) {
        return base::json::Decode<Value>(
            base::ReadFile(test::Sandbox::BuiltFile(fmt::format("design/import_{}.json", name))));
    };
    const Value materials = table("materials");
    const Value heroes = table("heroes");
    const auto offer = [&] { return sandbox.Act(id, "/cargo_quests/get_cargo_quests").At("data"); };
    const Value first = offer();
    ASSERT_FALSE(first.At("normal_cargo_quests").AsObject().empty());
    EXPECT_TRUE(first.At("alliance_cargo_quests").AsObject().empty()) << "no alliance, no alliance cargo";
    for (const auto& [index, cargo] : first.At("normal_cargo_quests").AsObject()) {
        const Value& rewards = cargo.At("rewards");
        const Value& material = rewards.At("material_rewards");
        const auto& levels = materials.At(material.At("code").AsString()).At("levels").AsArray();
        // The rarity is an index into the material's levels: with five levels, 4 passes and 5
        // fails. std::ssize keeps the comparison signed.
        EXPECT_LT(material.At("rarity").AsInt64(), std::ssize(levels)) << index;
        for (const auto& [shard, count] : rewards.At("shard_rewards").AsObject()) {
            EXPECT_TRUE(heroes.Find(shard)) << shard;
        }
    }

    // The key is a string, but it goes into the request as a bare number: key "3" gives {"index":
    // 3, "is_alliance": false}.
    const std::string index = first.At("normal_cargo_quests").AsObject().front().first;
    const std::string offload = fmt::format(R"({{"index": {}, "is_alliance": false}})", index);
    EXPECT_NE(sandbox.Act(id, "/cargo_quests/collect_cargo", offload).At("code").AsInt64(), 0) << "not in yet";
    ASSERT_EQ(sandbox.Act(id, "/cargo_quests/offload_cargo", offload).At("code"), Value(0));
    // With one cargo already being offloaded, a further offload is refused with 10101.
    const std::string other = first.At("normal_cargo_quests").AsObject().back().first;
    EXPECT_EQ(
        sandbox.Act(id, "/cargo_quests/offload_cargo", fmt::format(R"({{"index": {}, "is_alliance": false}})", other))
            .At("code"),
        Value(10101));
    // A new draw must leave the pending cargo under its index with the same rewards, and the
    // number of cargoes must not change.
    const Value drawn = sandbox.Act(id, "/cargo_quests/cargo_chance", R"({"quest_type": "normal_cargo_quests"})");
    const Value& kept = drawn.At("data").At("normal_cargo_quests").At(index);
    EXPECT_EQ(kept.At("status").AsString(), "PENDING");
    EXPECT_EQ(base::json::Encode(kept.At("rewards")),
              base::json::Encode(first.At("normal_cargo_quests").At(index).At("rewards")));
    EXPECT_EQ(drawn.At("data").At("normal_cargo_quests").AsObject().size(),
              first.At("normal_cargo_quests").AsObject().size());
}

TEST(Sandbox, TheBucketWantsTheRightKeyAndNoPathLeavesTheServedFolders) {
    test::Sandbox sandbox;
    const Value storage = base::json::Decode<Value>(base::ReadFile(sandbox.SettingsFile())).At("storage");
    const auto status = [](const base::Ref<platform::HttpExchange>& exchange) {
        platform::Http::WaitFor(*exchange);
        return exchange->StatusCode();
    };
    // Only the secret varies between the calls, so a different status can come from nothing else
    // in the request.
    const auto read = [&](const std::string& secret) {
        return platform::ReadStoredObject(
            storage.At("endpoint").AsString(), "any", "versions.json",
            {storage.At("region").AsString(), storage.At("access_key").AsString(), secret});
    };

    EXPECT_EQ(status(read(storage.At("secret_key").AsString())), 200);
    EXPECT_EQ(status(read("guess")), 403);
    // %2e%2e%2f decodes to ../ and would lead out of the served folder. Encoded, it reaches the
    // server without being shortened as a path on the way.
    EXPECT_EQ(status(platform::Http::Send({.url = sandbox.Url("/content/files/%2e%2e%2fsettings.json")})), 404);
}

}  // namespace

TEST(Sandbox, ASecondSandboxOnTheSameWorldIsRefusedAndNamesTheFolder) {
    test::Sandbox sandbox;
    const auto log = sandbox.StateDir() / "second.log";
    platform::Process second({.arguments = {platform::Folders::Installation() / "bin/tidecrown-sandbox", "--state",
                                            sandbox.StateDir(), "--port", "0"},
                              .logFile = log});
    // Port 0 lets the system choose a free port, so the refusal cannot stem from a port in use.
    // Waiting for the exit also means that the log is complete when it is read.
    EXPECT_EQ(second.Wait(60), 1);
    EXPECT_THAT(base::ReadFile(log),
                testing::HasSubstr("another sandbox is already running on " + sandbox.StateDir().string()));
    const std::string id = sandbox.AddPlayer("Nestor");  // the first goes on
    EXPECT_EQ(sandbox.Act(id, "/building/get_buildings").At("code"), Value(0));
}
