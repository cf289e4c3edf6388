/*
 * Pins down the text exchanged with the server: scrambled bodies, masked secrets, the JSON
 * envelope of an answer and the short descriptions of requests and errors. The scrambler works
 * from the settings in force, so the test that changes them puts the defaults back. Damaged
 * scrambled text gives an empty result, whereas an envelope that cannot be read throws.
 */
#include "model/game/game_settings.h"
#include "model/network/encryptor.h"
#include "model/network/pipeline/server_connection.h"
#include "model/network/pipeline/server_response.h"
#include "model/network/plain_requests.h"
#include "model/network/request_error.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using Security::Encryptor;

TEST(Encryptor, ReadsAKnownScrambledText) {
    GameSettings settings = GameSettings::Load(GameSettings::DefaultFile());
    // Fixed scrambler settings keep the known text below valid whatever the default file says.
    settings.scrambler = {"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.", 'A', 2, 5};
    GameSettings::Use(settings);
    // "B", one junk character and "{}" are "Qnh7fQ==" in Base64.
    EXPECT_EQ(Encryptor::Decrypt("CzzqNH7Fq.."), "{}");
    // The settings are shared by the whole process, so a later test would otherwise scramble with
    // these.
    GameSettings::Use(GameSettings::Load(GameSettings::DefaultFile()));
}

TEST(Encryptor, GivesEveryTextBackAndPassesPlainJson) {
    for (const std::string text : {"{}", "x", "Θάλασσα 🌊", "[1,2]"}) {
        // Two scramblings of the same text differ, so a single round would try only one of the
        // possible forms.
        for (int round = 0; round < 50; ++round) {
            ASSERT_EQ(Encryptor::Decrypt(Encryptor::Encrypt(text)), text);
        }
    }
    const std::string large(100'000, 'x');
    // Compared as a plain condition, so that a failure does not print two texts of 100,000
    // characters.
    EXPECT_TRUE(Encryptor::Decrypt(Encryptor::Encrypt(large)) == large);
    EXPECT_NE(Encryptor::Encrypt("{}"), Encryptor::Encrypt("{}"));
    EXPECT_EQ(Encryptor::Encrypt(""), "");
    // Text that is already JSON passes unchanged, so a caller can hand over either kind of answer.
    EXPECT_EQ(Encryptor::Decrypt(R"({"code":0})"), R"({"code":0})");
}

TEST(Encryptor, ReportsDamage) {
    const std::string whole = Encryptor::Encrypt(R"({"code":0,"data":"ok"})");
    const auto replaced = [&](size_t at) { return std::string(whole).replace(at, 1, "\x01"); };
    // Covers plain words, single characters, a lost last character, foreign bytes at the end and a
    // control character placed 8 and 3 positions before the end.
    const std::string damaged[] = {"Service Unavailable now",
                                   "0",
                                   "Z",
                                   "A",
                                   whole.substr(0, whole.size() - 1),
                                   whole + "\xff\xfe\xfd\xfc",
                                   replaced(whole.size() - 8),
                                   replaced(whole.size() - 3)};
    for (const std::string& text : damaged) {
        EXPECT_EQ(Encryptor::Decrypt(text), std::nullopt) << text;
    }
}

TEST(MaskSecrets, HidesTicketsPasswordsAndTokensInAnyText) {
    // Masking works on text, not on parsed JSON, so it copes with a body cut short and with JSON
    // nested in a string. A number such as 12345 becomes a quoted mask, and a missing value or
    // closing quote is filled in. The word ticket inside a value is left alone, since it is no
    // key.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"TicketNo":"abc","n":1})", R"({"TicketNo":"***","n":1})"},
        {R"({"chat_password" : "a\"b:c\\","x":"y"})", R"({"chat_password" :"***","x":"y"})"},
        {R"({"zavavizar_access_token":12345})", R"({"zavavizar_access_token":"***"})"},
        {R"({"body":"{\"token\":\"a\\\"b\",\"n\":1}"})", R"({"body":"{\"token\":"***",\"n\":1}"})"},
        {R"({"TicketNo":"cut sho)", R"({"TicketNo":"***")"},
        {R"({"TicketNo":)", R"({"TicketNo":"***")"},
        {R"({"name":"ticket: 5"})", R"({"name":"ticket: 5"})"},
        {R"(":)", R"(":)"},
    };
    for (const auto& [text, masked] : cases) {
        EXPECT_EQ(MaskSecrets(text), masked);
    }
}

TEST(ServerResponse, ARefusalKeepsItsEnvelopeWhateverItsData) {
    ServerResponse<std::vector<int>> text;
    // The data is a string where a list of numbers is declared. With a code other than zero this
    // is no error, and the string becomes the server's message.
    text.Read(R"({"data":"no gold","code":514,"server_time":12.5,"req_time":0.25,"notifications":[
        {"type":"UPDATE","data":{"subject":"YOU_GOT_MAIL","message_body":"{}"}}, {"type":"UPDATE","data":7}]})");
    EXPECT_EQ(text.code, 514);
    EXPECT_EQ(text.GetServerError(), "no gold");
    EXPECT_EQ(text.server_time, 12.5);
    ASSERT_EQ(text.notifications.size(), 2);
    EXPECT_EQ(text.notifications[0].data.subject, "YOU_GOT_MAIL");
    // The second notification carries 7 instead of an object. It stays in the list but has no
    // response type.
    EXPECT_EQ(text.notifications[1].ResponseType(), std::nullopt);

    ServerResponse<std::vector<int>> object;
    object.Read(R"({"code":900,"data":{"duration":60}})");
    EXPECT_EQ(object.code, 900);

    // With code 0 the data must fit the declared type, so a string throws here although it was
    // accepted under code 514.
    for (const char* unreadable : {"", "null", "[]", R"({"code":0,"data":"text"})", R"({"code":"0"})"}) {
        EXPECT_THROW(ServerResponse<std::vector<int>>().Read(unreadable), base::json::Error) << unreadable;
    }
}

TEST(PlainRequests, DescribeThemselves) {
    EXPECT_EQ(URLRequest(URLRequest::Method::GET, "u").ToString(), "[u][GET][NULL]");
    // The body is shown as the hexadecimal bytes of its JSON: a list holding 1 is written [1],
    // which is 5B-31-5D.
    EXPECT_EQ(URLRequest(URLRequest::Method::PUT, "u", std::vector{1}).ToString(), "[u][PUT][5B-31-5D]");
    EXPECT_EQ(
        (RequestError<>{RequestErrorType::NetworkError, static_cast<int>(platform::HttpState::TimedOut)}.ToString()),
        "[NetworkError]  TimedOut");
}

}  // namespace
}  // namespace tidecrown
