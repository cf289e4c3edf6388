/*
 * Checks how C++ structures are turned into JSON and back, and how bad input is reported. The
 * types at the top declare their fields through the JSON macros, and Ship combines inheritance,
 * private fields, maps, enums, optional values and JSON inside a string. Tests decode text into it
 * and encode it again, or pass broken text to ErrorOf and compare the message.
 */
#include "base/json.h"

#include "base/ordered_map.h"
#include "support/test_support.h"

namespace base::json {
namespace {

// East is 4, so South is 5, and Gale shares the value of East. Encoding 4 writes "East", the first
// of the two names.
NAMED_ENUM(Wind, Calm = -1, North, East = 1 << 2, South, Gale = East);

struct Cargo {
    std::string code;
    // A default other than zero shows whether a key missing from the text left the field alone.
    int amount = 7;
};
JSON_FIELDS(Cargo, code, amount);

class Vessel {
public:
    virtual ~Vessel() = default;
    int crew = 0;

private:
    JSON_PRIVATE_FIELDS(Vessel);
    int _serial = 3;
};
// A private field is listed with the key it has in the text, here "serial" for _serial.
JSON_FIELDS(Vessel, crew, (_serial, "serial"));

struct Ship : Vessel {
    std::string class_;
    std::optional<bool> armed;
    Wind wind = Wind::Calm;
    OrderedMap<int, Cargo> holds;
    std::vector<std::uint8_t> flag;
    float speed = 0;
    Value extra;
    // In the text this is a string that itself contains the JSON of a Cargo, hence the escaped
    // quotes in the tests.
    Embedded<Cargo> kwargs;
    int oars = 0;
};
JSON_DERIVED_FIELDS(Ship, Vessel, class_, armed, wind, holds, flag, speed, extra, kwargs, oars);

// Turns the outcome into text, so a decode that wrongly succeeds shows up as "no error" in the
// comparison.
std::string ErrorOf(std::string_view text, Strictness strictness = Strictness::Lenient) {
    try {
        std::ignore = Decode<Ship>(text, strictness);
        return "no error";
    } catch (const Error& error) {
        return error.what();
    }
}

TEST(Json, EveryKindOfFieldTravelsBothWaysInOrder) {
    const std::string text = R"({"crew":12,"serial":9,"class":"Τριήρης \"A\"\n","armed":false,"wind":"South",)"
                             R"("holds":{"9":{"code":"oil","amount":1},"2":{"code":"","amount":2}},"flag":[0,255],)"
                             R"("speed":0.1,"extra":{"z":[1,2.5,null],"a":true},)"
                             R"("kwargs":"{\"code\":\"wine\",\"amount\":4}","oars":170})";
    const Ship ship = Decode<Ship>(text);
    EXPECT_EQ(static_cast<int>(ship.wind), 5);
    EXPECT_EQ(ship.holds.at(2).amount, 2);
    EXPECT_EQ(ship.kwargs.value.code, "wine");
    // The text must come back byte for byte, which also fixes the order: fields of the base first,
    // then those of Ship as listed.
    EXPECT_EQ(Encode(ship), text);

    std::string whole;
    // Visits the fields of exactly this type, including those of the base. The float speed and the
    // amounts inside the holds are passed over.
    ForEachField<int>(ship, [&](std::string_view key, int value) { whole += fmt::format("{}={} ", key, value); });
    EXPECT_EQ(whole, "crew=12 serial=9 oars=170 ");
}

TEST(Json, AbsentUnknownAndNullKeysLeaveDefaults) {
    // The number 4 is accepted for the enum, 3.0 counts as a whole number, and the empty object
    // under "1" becomes a Cargo with its default amount of 7. The null leaves serial at 3.
    const Ship ship = Decode<Ship>(R"({"wind":4,"other":[{}],"serial":null,"holds":{"1":{}},"flag":null,"crew":3.0})");
    EXPECT_EQ(Encode(ship), R"({"crew":3,"serial":3,"class":"","armed":null,"wind":"East",)"
                            R"("holds":{"1":{"code":"","amount":7}},"flag":[],"speed":0,"extra":null,)"
                            R"("kwargs":"{\"code\":\"\",\"amount\":7}","oars":0})");
}

TEST(Json, BadInputIsAnErrorThatNamesItsPlace) {
    // A message starts with the path to the faulty value: "holds.4.amount" goes through a map key,
    // "flag[1]" through an index, and "kwargs.code" into the embedded text. The last row nests
    // 100,000 arrays, which has to be refused before reading them exhausts the stack.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"holds":{"4":{"amount":"many"}}})", "holds.4.amount: expected a whole number, found a string"},
        {R"({"flag":[1,256]})", "flag[1]: expected a number from 0 to 255"},
        {R"({"crew":1.5})", "crew: expected a whole number"},
        {R"({"crew":18446744073709551615})", "crew: expected a whole number"},
        {R"({"wind":"south"})", "wind: expected a member of Wind"},
        {R"({"holds":{"x":{}}})", "holds.x: expected a whole number as the key"},
        {R"({"kwargs":"{\"code\":1}"})", "kwargs.code: expected a string"},
        {"[]", "expected an object, found an array"},
        {"", "malformed JSON"},
        {R"({"crew":1)", "malformed JSON"},
        {"{\"class\":\"\xff\"}", "malformed JSON"},
        {R"({"extra":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}", "malformed JSON"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_THAT(ErrorOf(text), testing::StartsWith(expected)) << text.substr(0, 60);
    }
    EXPECT_EQ(ErrorOf(R"({"crow":1})", Strictness::NoUnknownKeys), "crow: unknown key");
    // Exact also demands the keys that are absent, and after crew the first of them is serial.
    EXPECT_THAT(ErrorOf(R"({"crew":1})", Strictness::Exact), testing::StartsWith("serial: missing"));
}

TEST(Json, WhatIsWrittenCanAlwaysBeReadAgain) {
    EXPECT_EQ(Encode(std::string("a\xff\x01")), "\"a\uFFFD\\u0001\"");
    // JSON has no form for NaN, so null is written.
    EXPECT_EQ(Encode(std::vector<double>{NAN, 1e300}), "[null,1e+300]");
    EXPECT_EQ(Encode(static_cast<Wind>(77)), "77");
}

TEST(Json, AThreadKeepsItsParsersRoomUntilItLetsGoOfIt) {
    // Room kept from earlier tests on this thread is released first, so the capacity measured
    // below comes from this document.
    Document::LetGoOfSpareParsers();
    std::string large = "[";
    for (int index = 0; index < 100000; ++index) {
        large += "1,";
    }
    large += "1]";
    static_cast<void>(Document(large));
    EXPECT_GE(Document::SpareCapacity(), large.size());
    Document::LetGoOfSpareParsers();
    EXPECT_EQ(Document::SpareCapacity(), 0U);
    EXPECT_EQ(Decode<std::vector<int>>("[1,2]"), (std::vector{1, 2}));
    // After the release, the small text must not bring back room on the scale of the large one.
    EXPECT_LT(Document::SpareCapacity(), large.size() / 10);
}

}  // namespace
}  // namespace base::json
