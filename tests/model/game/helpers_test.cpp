/*
 * Checks small helpers one by one: parsing enums, filling records from JSON, reading and writing
 * files, keyed lists and plane geometry. The tests share no state but the types declared at the
 * top.
 */
#include "base/files.h"
#include "model/game/helpers/convert_to_object.h"
#include "model/game/helpers/math_utils.h"
#include "model/game/helpers/reordarable_list.h"
#include "model/game/helpers/utils.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;

// The members mix upper and lower case, so that parsing has to ignore case on both sides.
NAMED_ENUM(Outcome, VICTORY, defeat, DRAW);

struct Battle {
    Outcome outcome{};
    int rounds = 0;
    std::map<std::string, int> losses;
};
JSON_FIELDS(Battle, outcome, rounds, losses);

TEST(Utils, ParsesAMemberInAnyCaseAndWarnsOfAnythingElse) {
    EXPECT_EQ(Utils::TryParse("Victory", Outcome::DRAW), Outcome::VICTORY);
    EXPECT_EQ(Utils::TryParse("DEFEAT", Outcome::DRAW), Outcome::defeat);
    // A number is not taken as a member's value; the fallback comes back with a warning.
    EXPECT_EQ(Utils::TryParse("1", Outcome::DRAW), Outcome::DRAW);
    EXPECT_THAT(test::Logged(base::LogType::Warning), ElementsAre("Couldn't parse 1 to enum Outcome"));
}

TEST(Utils, FillsARecordFromADictionary) {
    const auto convert = [](const char* text) {
        return Utils::ConvertToObject<Battle>(base::json::Decode<base::json::Value>(text));
    };
    // Numbers written as strings are converted and the unknown field "other" is skipped. A null
    // gives no record at all, whereas a number in place of the map throws.
    const std::optional<Battle> battle = convert(R"({"outcome":"DRAW","rounds":"3","losses":{"a":"2"},"other":1})");
    EXPECT_EQ(base::json::Encode(battle), R"({"outcome":"DRAW","rounds":3,"losses":{"a":2}})");
    EXPECT_FALSE(convert("null"));
    EXPECT_THROW(convert(R"({"losses":4})"), base::json::Error);
}

TEST(Utils, WritesALineAndReadsItBackWithoutEndingTheGame) {
    const std::filesystem::path file = test::TempDir() / "note.txt";
    EXPECT_EQ(Utils::ReadDataFromFile(file), std::nullopt);
    // The byte order mark is gone when the text is read back, and the line end has been added.
    Utils::WriteDataToFile(file, "\uFEFFtide");
    EXPECT_EQ(Utils::ReadDataFromFile(file), "tide\n");
}

TEST(ReordarableList, FindsAnElementByTheKeyAtItsPosition) {
    // There is one key more than there are elements: "c" is at position 2 of a list of two, so it
    // gives null just like an unknown key.
    const auto list = base::json::Decode<ReordarableList<int>>(R"({"list":[10,20],"keys":["a","b","c"]})");
    EXPECT_EQ(*list["b"], 20);
    EXPECT_EQ(list["c"], nullptr);
    EXPECT_EQ(list["d"], nullptr);
}

TEST(MathUtils, SeparatesRectanglesAlongTheEdgesOfEither) {
    const auto square = [](float x) { return Rectangle{{x, 0, 1}, {x + 1, 0, 1}, {x, 0, 0}, {x + 1, 0, 0}}; };
    // Squares that share an edge, here at x = 1, count as touching and so as overlapping.
    EXPECT_TRUE(MathUtils::SATRectangleRectangle(square(0), square(1)));
    EXPECT_FALSE(MathUtils::SATRectangleRectangle(square(0), square(2)));

    // Only the diamond's own edge separates it from the square's corner.
    const Rectangle diamond{{1.8F, 0, 2.8F}, {2.8F, 0, 1.8F}, {0.8F, 0, 1.8F}, {1.8F, 0, 0.8F}};
    // On x and z the two overlap between 0.8 and 1. Along the diagonal x + z the square ends at 2
    // and the diamond starts at 2.6, which separates them.
    EXPECT_FALSE(MathUtils::SATRectangleRectangle(square(0), diamond));
    EXPECT_FALSE(MathUtils::SATRectangleRectangle(diamond, square(0)));
}

TEST(MathUtils, FindsWhereALineMeetsAPlane) {
    // From height 10 down to the plane at 2 takes 8 steps of the direction, which also moves z to
    // 8.
    EXPECT_EQ(MathUtils::LinePlaneIntersection({0, 10, 0}, {0, -1, 1}, {0, 2, 0}, base::UP), base::Vec3(0, 2, 8));
}

}  // namespace
}  // namespace tidecrown
