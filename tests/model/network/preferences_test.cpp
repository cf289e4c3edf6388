/*
 * Checks how player preferences are kept in files, survive a restart and are merged with the
 * server's backup. Changes go into memory first and reach the data folder on a save, a restart, a
 * loss of focus or after some frames. Primitive values share one file per user, while strings and
 * lists have a file each. Changes meant for the server also enter a queue, stored as SERVER_DATA,
 * and SyncWithServer weighs that queue against the backup. Tests read the files directly or call
 * Restart to see what was really stored.
 */
#include "base/files.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_flow.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "platform/folders.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using namespace std::string_literals;
using Prefs = PlayerPrefsManager;
using testing::ElementsAre;

// The caller supplies the user id as part of the name: "u1name" is the key "name" of user "u1".
std::filesystem::path File(const std::string& name) {
    return platform::Folders::Data() / (name + ".bin");
}

// Stands in for closing and reopening the game: Reset ends the current state and Init loads the
// user's files again.
void Restart(const std::string& userId = "u1") {
    RestartManager::Instance().Reset();
    Prefs::Instance().Init(userId);
}

// Reads the queue from disk, not from memory, so changes have to be saved before they show here.
PreferenceEntries Unsent() {
    return DecodeEntries(base::ReadFile(File("u1SERVER_DATA")));
}

// Builds a server backup whose level and time stamp sit inside the single PRIMITIVES entry, both
// as decimal text.
PreferenceEntries Backup(double stamp, int level) {
    return {{"PRIMITIVES", EncodeEntries({{"level", PreferenceBytes{std::to_string(level)}},
                                          {"SERVER_SAVED_TIMESTAMP", PreferenceBytes{std::to_string(stamp)}}})}};
}

class PlayerPrefs : public testing::Test {
    void SetUp() override { Prefs::Instance().Init("u1"); }
};

TEST_F(PlayerPrefs, FilesHaveTheirForms) {
    EXPECT_EQ(base::ReadFile(File("u1PRIMITIVES")), "");
    Prefs::SetBoolAndSave("SoundFx", true);
    Prefs::SetStringAndSave("name", "Ida");
    Prefs::SetStringAndSave("long", std::string(300, 'x'));
    Prefs::SetArrayAndSave("ids", std::vector{1, 2});

    // The s suffix is needed because the header contains zero bytes; a plain literal would end at
    // the first one and give an empty string.
    const std::string header =
        "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00"s;
    // A primitive is stored as the bytes of its text, here those of "true".
    EXPECT_EQ(base::ReadFile(File("u1PRIMITIVES")), R"({"SoundFx":[116,114,117,101]})");
    EXPECT_EQ(base::ReadFile(File("u1name")), header + "\x03Ida\x0B");
    // The length precedes the text in groups of seven bits, lowest first: 300 is 2 * 128 + 44, so
    // 44 with the high bit set gives AC, and 02 follows. A length of 3 fits into one byte.
    EXPECT_EQ(base::ReadFile(File("u1long")), header + "\xAC\x02" + std::string(300, 'x') + "\x0B");
    EXPECT_EQ(base::ReadFile(File("u1ids")), "[1,2]");

    Restart();
    EXPECT_EQ(Prefs::GetString("long"), std::string(300, 'x'));
    EXPECT_THAT(*Prefs::GetArray<int>("ids"), ElementsAre(1, 2));
}

TEST_F(PlayerPrefs, AbsentOrDamagedValuesReadAsDefaults) {
    std::string overlong = EncodeStringRecord("Ida");
    // The header takes bytes 0 to 21, so byte 22 is the length. It now claims 100 characters where
    // three follow.
    overlong[22] = 100;
    base::WriteFile(File("u1name"), overlong);
    base::WriteFile(File("u1ids"), EncodeStringRecord("no list"));
    Restart();
    Prefs::SetFloat("half", 0.5f);
    Prefs::SetInt("five", 5);

    // A damaged string reads as empty and a damaged list as an empty list, even when a default is
    // given; an absent key gives no value. A fraction does not pass for an int and yields the
    // default 7, while an int does read as a float.
    EXPECT_EQ(Prefs::GetString("name", "default"), "");
    EXPECT_EQ(Prefs::GetArray<int>("ids"), std::vector<int>{});
    EXPECT_EQ(Prefs::GetString("absent"), std::nullopt);
    EXPECT_EQ(Prefs::GetInt("half", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("five"), 5.0f);
}

TEST_F(PlayerPrefs, ARestartKeepsChangesAndDeletions) {
    Prefs::SetInt("only", 1);
    Prefs::SetString("name", "Ida");
    // SetString alone leaves the disk untouched; the restart is what writes the change.
    EXPECT_FALSE(exists(File("u1name")));
    Restart();
    EXPECT_EQ(Prefs::GetInt("only"), 1);
    EXPECT_TRUE(Prefs::HasKey("name"));

    // This was the sole primitive, so the shared file must be rewritten even when nothing is left
    // in it.
    Prefs::DeleteKey("only");
    Prefs::DeleteKey("name");
    EXPECT_FALSE(Prefs::HasKey("name"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("only"));
    EXPECT_FALSE(exists(File("u1name")));
}

TEST_F(PlayerPrefs, AWriteDuringARestartLosesNothing) {
    Prefs::SetInt("before", 1);
    RestartManager::Instance().Reset();
    // Between Reset and Init no user is loaded, yet this write must neither vanish nor replace the
    // file that holds "before". The sum 1 + 2 needs both.
    Prefs::SetIntAndSave("during", 2);
    Prefs::Instance().Init("u1");
    EXPECT_EQ(Prefs::GetInt("before") + Prefs::GetInt("during"), 3);
}

TEST_F(PlayerPrefs, AChangeReachesItsFileASecondLaterWithoutAPauseOrAQuit) {
    Prefs::SetStringAndSave("gone", "x");
    Prefs::SetBool("SoundFx", false);
    Prefs::SetString("name", "Ida");
    Prefs::DeleteKey("gone");
    // No save, focus change or quit is raised: running frames is enough to write both values and
    // to remove the deleted key's file.
    test::RunFrames(45);
    EXPECT_EQ(base::ReadFile(File("u1PRIMITIVES")), R"({"SoundFx":[102,97,108,115,101]})");
    EXPECT_EQ(base::ReadFile(File("u1name")), EncodeStringRecord("Ida"));
    EXPECT_FALSE(exists(File("u1gone")));
}

TEST_F(PlayerPrefs, UsersAreKeptApart) {
    // One id is the beginning of the other, so a lookup by file name prefix alone would hand files
    // of "u12" to "u1".
    Restart("u12");
    Prefs::SetInt("level", 12);
    Restart("u1");
    EXPECT_FALSE(Prefs::HasKey("level"));
}

TEST_F(PlayerPrefs, AreSavedWhenThePlayerLooksAwayAndAtOnceAfterTheQuit) {
    Prefs::SetString("a", "1");
    // Gaining focus saves nothing; losing it does.
    Flow().applicationFocusChangeEvent.Raise(true);
    EXPECT_FALSE(exists(File("u1a")));
    Flow().applicationFocusChangeEvent.Raise(false);
    EXPECT_TRUE(exists(File("u1a")));

    Prefs::SetStringToServer("before", "1");
    Flow().applicationQuitEvent.Raise();
    // After the quit no later frame can be counted on, so the change and its queue entry are
    // written within the call.
    Prefs::SetStringToServer("after", "2");
    EXPECT_TRUE(exists(File("u1after")));
    EXPECT_THAT(Unsent().Keys(), testing::UnorderedElementsAre("PRIMITIVES", "before", "after"));
}

TEST_F(PlayerPrefs, UnsentChangesWinOnlyWhenTheyAreNewerThanTheBackup) {
    // The local change is stamped 100. It beats a backup of 90, but loses to 110 and also to an
    // equal 100.
    for (const auto& [serverStamp, expected] : {std::pair{90.0, 2}, {100.0, 1}, {110.0, 1}}) {
        TimersManager::SetServerTime(100);
        Prefs::SetIntToServer("level", 2);
        Restart();
        Restart();  // once more, before the backup has arrived
        Prefs::Instance().SyncWithServer(Backup(serverStamp, 1));
        EXPECT_EQ(Prefs::GetInt("level"), expected) << serverStamp;
        Restart();
        // The queued change stays for sending when it won and is dropped when the backup did.
        EXPECT_EQ(Unsent().contains("PRIMITIVES"), expected == 2);
    }
}

TEST_F(PlayerPrefs, ChangesMadeBeforeTheBackupArrivesAreKeptOnTopOfIt) {
    TimersManager::SetServerTime(200);
    Prefs::SetBoolToServer("Music", true);
    Prefs::SetStringToServer("name", "new");
    // The backup is older than the changes (100 against 200), so "new" survives over its "old".
    PreferenceEntries backup = Backup(100, 7);
    backup["name"] = PreferenceBytes{EncodeStringRecord("old")};
    Prefs::Instance().SyncWithServer(backup);
    EXPECT_EQ(Prefs::GetString("name"), "new");

    Restart();
    // Music was set here and level came from the backup, yet both are queued: primitives are sent
    // as one merged block, so leaving level out would lose it on the server.
    EXPECT_THAT(DecodeEntries(Unsent().at("PRIMITIVES")->bytes).Keys(), testing::IsSupersetOf({"Music", "level"}));
}

TEST_F(PlayerPrefs, DeletionsAreQueuedAsNull) {
    Prefs::SetInt("level", 1);
    Prefs::SetString("name", "Ida");
    Prefs::DeleteKeyFromServer("level");
    Prefs::DeleteKeyFromServer("name");
    EXPECT_FALSE(Prefs::HasKey("level"));
    Restart();
    // A deletion has to be queued as an explicit null, since a missing key would tell the server
    // nothing. A primitive becomes null inside the shared block, a string an entry without bytes.
    EXPECT_EQ(Unsent().at("PRIMITIVES")->bytes, R"({"level":null})");
    EXPECT_EQ(Unsent().at("name"), std::nullopt);
}

TEST_F(PlayerPrefs, TheBackupCannotReachOutsideTheFolder) {
    // With this folder present, "u1" plus "/../victim" resolves to the victim file. Without it the
    // path might lead nowhere and the test would pass for the wrong reason. The null entry tries
    // to delete a file, the other to create one.
    std::filesystem::create_directory(platform::Folders::Data() / "u1");
    base::WriteFile(File("victim"), "precious");
    Prefs::Instance().SyncWithServer({{"/../victim", std::nullopt}, {"/../planted", PreferenceBytes{"x"}}});
    Prefs::Instance().Save();
    EXPECT_TRUE(exists(File("victim")));
    EXPECT_FALSE(exists(File("planted")));
}

}  // namespace
}  // namespace tidecrown
