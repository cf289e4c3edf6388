/*
 * Checks how text is broken into lines, aligned, sized, shaped and turned into quads, and how
 * fonts are found and loaded. The layout cases put a label in a box of known size and compare what
 * its layout reports; where a test changes the same label several times, each expectation rests on
 * the changes before it. The font cases write small files to the temporary folder and mount it
 * before they load anything.
 */
#include "base/files.h"
#include "canvas_fixture.h"
#include "engine/resources/resources.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/world_text.h"

namespace engine {
namespace {

using TextTest = CanvasTest;
using testing::ElementsAreArray;

TEST_F(TextTest, BreaksLines) {
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"", {0}},
        {"one two three four", {0, 8}},
        {"one\n\ntwo\n", {0, 4, 5, 9}},
        {"one two                  ", {0}},
        {"mmmmmmmmmmmmm", {0, 6, 12}},
        {"Καλημέρα κόσμε", {0, 9}},
        {"a\xFF", {0}},
    };
    // Line starts count characters, not bytes: the second Greek word starts at 9, though 17 bytes
    // of UTF-8 precede it. A closing newline opens an empty last line, spaces at the end open
    // none, and a word wider than the box is cut between letters.
    for (const auto& [content, starts] : cases) {
        std::vector<int> found;
        for (const TextLayout::Line& line : Label(root, {0, 0, 101, 500}, content).GetLayout().Lines()) {
            found.push_back(line.begin);
        }
        EXPECT_THAT(found, ElementsAreArray(starts)) << content;
    }
}

TEST_F(TextTest, FitsTheBoxThatItAsksForAndTruncatesToWholeLines) {
    Text& text = Label(root, {0, 0, 10, 10}, "Olive oil and wine");
    EXPECT_EQ(text.LineCount(), 1);
    // The box is now exactly as wide as the text asks for, so a rounding error in either width
    // would push the last word onto a second line.
    text.GetRect().SetSizeDelta({text.PreferredWidth(), 500});
    EXPECT_EQ(text.LineCount(), 1);
    text.GetRect().SetSizeDelta({50, 50});
    EXPECT_EQ(text.LineCount(), 2);
    // Width 50 breaks the text into four lines, of which only two fit a height of 50, so a line is
    // over 16 and at most 25 high. Overflow brings back the two that were dropped.
    text.SetVerticalWrap(VerticalWrap::Overflow);
    EXPECT_EQ(text.LineCount(), 4);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 4 * text.Measure("x").y);
}

TEST_F(TextTest, AlignsInNinePlaces) {
    Text& text = Label(root, {0, 0, 200, 100}, "Tide ");
    // Measured without the trailing space, which must not shift the text. Each case's share of
    // this spare room is where the first caret belongs: all of the width and half of the height
    // for MiddleRight.
    const Vec2 spare = Vec2(200, 100) - text.Measure("Tide");
    const std::pair<Alignment, Vec2> cases[] = {
        {Alignment::UpperLeft, {0, 0}}, {Alignment::MiddleRight, {1, 0.5F}}, {Alignment::LowerCenter, {0.5F, 1}}};
    for (const auto& [alignment, share] : cases) {
        text.SetAlignment(alignment);
        EXPECT_NEAR(glm::distance(text.GetLayout().CaretPosition(0), spare * share), 0, 1e-3);
    }
}

TEST_F(TextTest, BestFitShrinksRatherThanCuttingAWord) {
    Text& text = Label(root, {0, 0, 80, 300}, "Harbourmaster");
    text.SetBestFit(true);
    text.SetMaxSize(60);
    EXPECT_EQ(text.LineCount(), 1);
    // The preferred width belongs to size 20, so the largest size that fits is scaled from it and
    // rounded down. Were that width 130, 80 / 130 * 20 = 12.3 would give 12.
    EXPECT_EQ(text.GetLayout().FontSize(), std::floor(80 / text.PreferredWidth() * 20));
    text.SetText("I");
    EXPECT_EQ(text.GetLayout().FontSize(), 60);
}

TEST_F(TextTest, ArabicJoinsRunsLeftwardsAndComesFromTheFallback) {
    Text& text = Label(root, {0, 0, 500, 100}, "ab ببب 12");
    const ShapedText& shaped = text.Shaped();
    // Characters 3 to 5 are the same Arabic letter, so differing glyph indices show that its
    // initial, medial and final forms were chosen.
    const auto glyph = [&](int i) { return shaped.Glyphs().at(shaped.Characters().at(i).firstGlyph); };
    EXPECT_NE(glyph(3).typeface, glyph(0).typeface);
    EXPECT_NE(glyph(3).index, glyph(4).index);
    EXPECT_NE(glyph(4).index, glyph(5).index);

    // The Arabic letters advance leftwards, while the digits at 7 and 8 keep their left-to-right
    // order and yet land left of the letters they follow in the string.
    const TextLayout& layout = text.GetLayout();
    EXPECT_GT(layout.SpanOf(3).from, layout.SpanOf(5).from);
    EXPECT_LT(layout.SpanOf(7).from, layout.SpanOf(8).from);
    EXPECT_LE(layout.SpanOf(8).to, layout.SpanOf(5).to);
}

TEST_F(TextTest, EveryScriptComesFromAFontThatHasIt) {
    const std::string samples[] = {
        "你好，世界", "こんにちは、カタカナ", "안녕하세요", "नमस्ते", "สวัสดี", "ሰላም", "Ꭰ Ꮳ", "ᠮᠣᠩᠭᠣᠯ", "😀🐙⚓", "👍🏽",
    };
    for (const std::string& sample : samples) {
        for (const FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
            const ShapedText shaped(sample, Resources::Require<Font>("Fonts/NotoSans-SemiCondensedBold"), style);
            for (const ShapedText::Character& character : shaped.Characters()) {
                for (std::uint32_t i = 0; i < character.glyphCount; ++i) {
                    const ShapedText::Glyph& glyph = shaped.Glyphs().at(character.firstGlyph + i);
                    // Glyph 0 is what a font gives for a character it lacks. The inner loop looks
                    // at each glyph of a character, since one character may need several.
                    EXPECT_NE(glyph.index, 0)
                        << sample << ": U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(character.code);
                }
            }
        }
    }
}

// Text in the scripts that the fonts themselves have reads nothing of the coverage.
TEST_F(TextTest, TheCoverageIsReadOnlyForACharacterThatTheFontsLack) {
    base::WriteFile(test::TempDir() / "Fonts/Lean.font.json",
                    R"({"regular": "Fonts/Files/DejaVuSans", "coverage": []})");
    // Each row gives a first and last code in hexadecimal and the font for that range. U+D55C
    // falls in the second range and must load without touching the absent font of the first;
    // U+4E2D falls in the first and must fail.
    base::WriteFile(test::TempDir() / "Fonts/Lean.coverage.tsv",
                    "4e00\t9fff\tFonts/Files/Absent\nac00\td7a3\tFonts/Files/NotoSansCJK-Regular\n");
    Resources::Mount({platform::Folders::Installation() / "assets/resources", test::TempDir()});
    const base::Ref<Font> font = Resources::Require<Font>("Fonts/Lean");
    EXPECT_NO_THROW(ShapedText("Ωμέγα ش ✓", font, FontStyle::Normal));
    EXPECT_NE(ShapedText("한", font, FontStyle::Normal).Glyphs().at(0).index, 0);
    EXPECT_THAT([&] { return ShapedText("中", font, FontStyle::Normal); },
                testing::ThrowsMessage<AssetError>(testing::HasSubstr("Fonts/Files/Absent")));
}

TEST_F(TextTest, AFullGlyphPageIsReplacedWithoutLosingGlyphs) {
    const ShapedText shaped("ABCDEFGHIJKLMNOPQRSTUVWXYZ", nullptr, FontStyle::Italic);
    std::set<const Texture*> pages;
    // Holding every page keeps its memory from being reused. Otherwise a new page could get the
    // address of a released one, and the set of pointers would count both as one.
    std::vector<base::Ref<Texture>> held;
    for (float size = 180; size < 190; ++size) {
        std::vector<Vertex> quads;
        held.push_back(GlyphAtlas::BuildQuads(shaped, {shaped, {.size = {9000, 0}, .fontSize = size}}, 1, quads));
        pages.insert(held.back().Get());
        // Four vertices for each of 26 letters make 104, also at the size where the page is
        // replaced.
        EXPECT_EQ(quads.size(), 26 * 4);
    }
    EXPECT_GT(pages.size(), 1);
}

TEST_F(TextTest, WorldTextIsMeasuredAsIfUnrotated) {
    const base::Ref<WorldText> text = Node::Create("Name")->Add<WorldText>();
    EXPECT_EQ(text->MeasuredSize(), Vec3(0));
    text->SetText("Naxos");
    text->SetSize(10);
    // Size 10 at scale 2 must measure the same as the label, whatever the rotation set next.
    text->GetNode().SetLocalScale(Vec3(2));
    text->GetNode().SetLocalEuler({30, -135, 0});
    EXPECT_EQ(Vec2(text->MeasuredSize()), Label(root, {}, "").Measure("Naxos"));
}

TEST_F(TextTest, ABadFontNamesItsFile) {
    const std::tuple<std::string, std::string> cases[] = {
        {R"({"regular": "Junk"})", "Junk.ttf"},
        {R"({"regular": "Absent"})", "regular"},
        {R"({"heavy": "Junk"})", "heavy"},
        {R"({"fallback": "Bad"})", "Bad"},
        {"{}", "Bad.font.json"},
    };
    base::WriteFile(test::TempDir() / "Junk.ttf", "no font");
    for (const auto& [json, named] : cases) {
        base::WriteFile(test::TempDir() / "Bad.font.json", json);
        // All the cases rewrite the same file, so it is mounted again after each write and before
        // the load.
        Resources::Mount({test::TempDir()});
        EXPECT_THAT([] { return Resources::Load<Font>("Bad"); },
                    testing::ThrowsMessage<AssetError>(testing::HasSubstr(named)));
    }
}

}  // namespace
}  // namespace engine
