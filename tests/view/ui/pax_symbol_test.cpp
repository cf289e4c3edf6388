/*
 * Parses short SVG sources and checks the tree of symbols that results: which layers become
 * symbols, and how names, parameters, places, sizes and text are read. Small helpers wrap a layer
 * in the least source it needs, either alone or below a root. The last test lists sources that
 * must be refused.
 */
#include "view/ui/layout/pax_symbol.h"

#include "support/test_support.h"
#include "view/ui/layout/pax_parser.h"

namespace tidecrown {
namespace {

using engine::Vec2;

base::Ref<PaxSymbol> Parse(const std::string& layers) {
    return PaxBuilder::BuildFromSource("<svg>" + layers + "</svg>");
}

// The wrapping svg has no name, so a typed layer inside it is itself the symbol returned.
base::Ref<PaxSymbol> Named(const std::string& layerName) {
    return Parse("<g data-name='" + layerName + "'/>");
}

// Puts the layer below a named root, so that it has a parent to be placed in. If the layer makes
// no symbol, `at` throws.
base::Ref<PaxSymbol> Child(const std::string& layer) {
    return Parse("<g data-name='Root;'>" + layer + "</g>")->children.at(0);
}

TEST(PaxSymbol, ALayerIsTypedByTheSemicolonAfterItsId) {
    // An ID without a semicolon, or a semicolon without an ID, gives no type. In
    // "Prototype;type=Button" the first "type" is the end of the ID and has no value after it, so
    // the default, Container, stays.
    for (const auto& [name, id, type] :
         {std::tuple("Root", "", ""), std::tuple("Root;", "Root", "Container"), std::tuple(";type=Button", "", ""),
          std::tuple("Ok;type=Button", "Ok", "Button"),
          std::tuple("Prototype;type=Button", "Prototype", "Container")}) {
        EXPECT_EQ(Named(name)->id, id) << name;
        EXPECT_EQ(Named(name)->elementType, type) << name;
    }
}

TEST(PaxSymbol, ReadsParametersWhereverTheirNamesFirstOccur) {
    const auto dial = Named("Bar;type=Image;fill=filled;fillMethod=Radial360;fillOrigin=top;clockwise=false");
    EXPECT_EQ(std::tie(dial->fill, dial->fillMethod, dial->fillOrigin, dial->fillClockwise),
              std::tuple(ImageFillType::Filled, ImageFillMethod::Radial360, 2, false));
    // With a fill method the direction defaults to clockwise; without one it stays false.
    EXPECT_TRUE(Named("Bar;fill=filled;fillMethod=radial90")->fillClockwise);
    EXPECT_FALSE(Named("Bar;fill=filled")->fillClockwise);
    // "Border" contains "order", so the search stops there and the 5 is not read. "Edge" has no
    // such clash.
    EXPECT_EQ(Named("Border;order=5")->sortingOrder, 0);
    EXPECT_EQ(Named("Edge;order=5")->sortingOrder, 5);
    // Any value but "false", in either case, counts as true, and leaving the parameter out is a
    // third state.
    EXPECT_EQ(Named("Icon;clickable=no")->clickable, true);
    EXPECT_EQ(Named("Icon;clickable=FALSE")->clickable, false);
    EXPECT_EQ(Named("Icon;")->clickable, std::nullopt);
    // The "top" that ends "Desktop" does no harm here, and the side that is not named becomes 0.
    EXPECT_EQ(Named("Desktop;padding=on;left10right11top20")->padding, (PaddingOffsets{10, 11, 20, 0}));
    EXPECT_EQ(Named("Pin;pivot=LowerCenter")->pivot, Vec2(0.5, 0));
    EXPECT_TRUE(Named("List;stretch=XY")->hasStretchY);
    EXPECT_FALSE(Named("List;stretch=none")->hasStretchX);
}

TEST(PaxSymbol, OnlyAPlainTranslateMovesALayer) {
    // The numbers must be parted by a space, and a lone one leaves y at 0. The scale is passed
    // over, and a comma or a matrix gives no movement at all.
    for (const auto& [transform, position] :
         {std::pair("translate(12.5 -3)", Vec2(12.5, -3)), std::pair("scale(2) translate(7)", Vec2(7, 0)),
          std::pair("translate(10,20)", Vec2(0)), std::pair("matrix(1 0 0 1 5 5)", Vec2(0))}) {
        EXPECT_EQ(Child(fmt::format("<g data-name='A;' transform='{}'/>", transform))->position, position) << transform;
    }
}

TEST(PaxSymbol, TakesItsSizeFromTheViewBoxOrItsRectangles) {
    // A rectangle's 100.9 is cut to 100, but a view box keeps its 10.5. A size parameter turns
    // from the view box to the rectangle. In the last case width and height come from different
    // layers, the largest of each.
    for (const auto& [layer, size] :
         {std::pair("<rect data-name='A;' width='100.9' height='20'/>", Vec2(100, 20)),
          std::pair("<svg data-name='A;' viewBox='0 0 10.5 30'><rect width='1' height='2'/></svg>", Vec2(10.5, 30)),
          std::pair("<svg data-name='A;size=1' viewBox='0 0 9 9'><rect width='1' height='2'/></svg>", Vec2(1, 2)),
          std::pair("<g data-name='A;'><g width='5' height='1'/><g width='3' height='4'/></g>", Vec2(5, 4))}) {
        EXPECT_EQ(Child(layer)->size, size) << layer;
    }
}

TEST(PaxSymbol, UntypedLayersDissolveButKeepTheirOffsets) {
    const auto root = Parse(R"svg(
        <g data-name="Root;" transform="translate(100 100)">
          <g data-name="Panel;" transform="translate(1 1)"><rect width="9" height="9" transform="translate(2 2)"/>
            <g transform="translate(10 20)">
              <g data-name="Title;type=Text" transform="translate(5 5)"><text><tspan>A</tspan><tspan>B</tspan></text></g>
              <g data-name="Close;type=Button"/>
            </g>
            <defs><g data-name="Hidden;"/></defs>
          </g>
        </g>)svg");
    const auto panel = root->children.at(0);
    // The unnamed group dissolves into its two named layers, and what lies in defs is left out.
    ASSERT_EQ(panel->children.size(), 2U);
    const auto title = panel->children[0];
    // The steps below the root add up: 1 + 10 + 5 and 1 + 20 + 5. The root's own 100 does not
    // count.
    EXPECT_EQ(title->globalPosition, Vec2(16, 26));
    // Measured from the panel, whose place includes its rectangle's: 16 - (1 + 2) and 26 - (1 +
    // 2).
    EXPECT_EQ(title->position, Vec2(13, 23));
    EXPECT_EQ(title->text, "A\nB");
    EXPECT_EQ(panel->text, "");
    EXPECT_EQ(panel->children[1]->GetFullName(), "Root>Panel>Close");
}

TEST(PaxSymbol, RefusesMalformedLayouts) {
    // Among these, "fillMethod" before "fill" fails because the shorter name is first found inside
    // the longer one. Values such as "FILLED" and "upperLeft" fail by their case.
    for (const char* source :
         {"<svg", "<svg/>", "<!-- first --><svg data-name='Root;'/>", "<svg data-name='Root;'>loose words</svg>",
          "<svg data-name='Bar;fillMethod=Radial360;fill=filled'/>", "<svg data-name='Bar;fill=FILLED'/>",
          "<svg data-name='A;anchor=upperLeft'/>", "<svg data-name='A;limit=1.5'/>",
          "<svg data-name='A;' viewBox='0 0 1'/>"}) {
        EXPECT_THROW((void)PaxBuilder::BuildFromSource(source), LayoutError) << source;
    }
    // An unknown formatting is milder than the cases above: it is logged, and the symbol is still
    // made with the field empty. The expectation has to be set before the parsing.
    test::ExpectLoggedError("Unrecognized formatting pattern for symbol Clock");
    EXPECT_EQ(Named("Clock;formatting=soon")->formatting, "");
}

}  // namespace
}  // namespace tidecrown
