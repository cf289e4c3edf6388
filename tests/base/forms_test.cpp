/*
 * Checks the text forms of numbers, dates, strings and encoded bytes, and the order kept by the
 * ordered map. Most tests run a table of inputs against exact expected results, chosen at the
 * edges: rounding, limits of a type, broken input and characters of several bytes.
 */
#include "base/dates.h"
#include "base/encoding.h"
#include "base/numbers.h"
#include "base/ordered_map.h"
#include "base/text.h"
#include "support/test_support.h"

namespace base {
namespace {

TEST(Numbers, PatternsPrintInOneForm) {
    // A value that rounds to zero loses its sign, so -0.4 prints as 0 and -0.2 takes the third
    // section of "+#;-#;0". The double nearest to 1.005 lies slightly below it, yet 1.01 is
    // expected, so rounding has to follow the decimal digits. In "0,.0" the comma divides by
    // 1,000, turning 1500 into 1.5.
    const std::tuple<double, const char*, const char*> cases[] = {
        {1234567.5, "N0", "1,234,568"},
        {-0.4, "N0", "0"},
        {999.995, "F2", "1000.00"},
        {1.005, "0.00", "1.01"},
        {0.5, "#.#K", ".5K"},
        {0, "#,###", ""},
        {0, "#,##0.##", "0"},
        {7, "00", "07"},
        {-7, "D3", "-007"},
        {0.256, "0.#%", "25.6%"},
        {0.004, "0.00", "0.00"},
        {0.006, "0.00", "0.01"},
        {5, "+#;-#;0", "+5"},
        {-5, "+#;-#;0", "-5"},
        {-0.2, "+#;-#;0", "0"},
        {1500, "0,.0", "1.5"},
        {INFINITY, "N0", "Infinity"},
    };
    for (const auto& [value, pattern, expected] : cases) {
        EXPECT_EQ(FormatNumber(value, pattern), expected) << value << " as " << pattern;
    }
    // The smallest 64-bit number has no positive counterpart, so it cannot be printed by negating
    // it first.
    EXPECT_EQ(FormatNumber(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(ToText(0.1F), "0.1");
    EXPECT_EQ(ToText(0.1 + 0.2), "0.3");
}

TEST(Numbers, ParsingAndConvertingNeverOverflow) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    // The last text is one more than the largest int and must be refused, not wrapped round.
    for (const char* text : {"", "1.0", "12a", "+-1", "2147483648"}) {
        EXPECT_FALSE(ParseInt(text)) << text;
    }
    EXPECT_FALSE(ParseDouble("nan"));
    EXPECT_EQ(ToInt(1e30), INT32_MAX);
    EXPECT_EQ(ToInt64(-1e30), INT64_MIN);
    EXPECT_EQ(ToInt(NAN), 0);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
}

TEST(Dates, PrintAndParse) {
    EXPECT_EQ(FormatDate(951'827'109, "ddd d MMM yy, dd/MM/yyyy h:mm:ss tt"), "Tue 29 Feb 00, 29/02/2000 12:25:09 PM");
    // A time far beyond the calendar is held at the last second of the year 9999.
    EXPECT_EQ(FormatIso8601(1e300), "9999-12-31T23:59:59Z");
    EXPECT_EQ(ParseIso8601("2000-02-29T12:25:09Z"), 951'827'109);
    EXPECT_FALSE(ParseIso8601("2001-02-29T12:25:09Z"));
    EXPECT_FALSE(ParseIso8601("29/02/2000"));
}

TEST(Text, LimitsCountUtf16UnitsAndNeverCutACharacter) {
    EXPECT_EQ(Utf16Length("aλ😀"), 4);
    // The emoji takes two UTF-16 units, so the text before "b" counts 1 + 1 + 2. A limit of 3
    // would split the emoji, and it is left out whole.
    EXPECT_EQ(TruncateUtf16("aλ😀b", 3), "aλ");
    EXPECT_EQ(TruncateUtf16("aλ😀b", 4), "aλ😀");
    EXPECT_EQ(SanitizeUtf8("a\xF0\x9F"), "a\uFFFD");
    EXPECT_EQ(Trim("\u00A0 λ b\n"), "λ b");
    EXPECT_TRUE(EqualsIgnoreCase("ΟΔΟΣ", "οδος"));
    EXPECT_LT(Collate("émile", "Zoe"), 0);
}

TEST(Encoding, Base64RefusesWhatItCannotRestore) {
    // These lengths cover Base64 output that is empty and output with two, one and no padding
    // characters.
    for (const std::string bytes : {"", "a", "ab", "abc"}) {
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
    }
    for (const char* text : {"YQ=", "Y*==", "=QQQ", "YQ=a"}) {
        EXPECT_FALSE(DecodeBase64(text)) << text;
    }
    EXPECT_EQ(PercentEncode("a b&λ"), "a%20b%26%CE%BB");
}

TEST(OrderedMap, KeepsInsertionOrderAndNamesAMissingKey) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    // Erasing "a" and adding it again moves it to the end, whereas assigning to "z" keeps its
    // place, which gives 5, 3, 4.
    map.erase("a");
    map["a"] = 4;
    map["z"] = 5;
    EXPECT_THAT(map.Values(), testing::ElementsAre(5, 3, 4));
    EXPECT_THAT([&] { map.at("oar"); }, testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("oar")));
}

}  // namespace
}  // namespace base
