/*
 * Checks where rectangles end up: by their anchors alone, under a scaled canvas, and in layout
 * groups with size fitters. Tests build boxes or a template under the canvas root, change them,
 * and compare sizes and screen rectangles, after a frame or Layout::RebuildNow where a layout pass
 * is needed. Two tests reach the same arrangement by two ways and compare the results, once with
 * and without a batch, once after settled passes and on a fresh tree.
 */
#include <optional>
#include <tuple>

#include <fmt/format.h>

#include "canvas_fixture.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

using LayoutTest = CanvasTest;

TEST_F(LayoutTest, RectanglesFollowTheirAnchorsAndTellOfNewSizes) {
    RectTransform& parent = Box(root, {100, 100, 400, 300});
    RectTransform& bar = Box(parent, {});
    // Anchored along the parent's top edge, so the width follows the parent and the height does
    // not. The parent spans 100 to 500 across and 100 to 400 up: the width is 400 - 20 = 380, and
    // the top left corner, the pivot, is at (110, 380), which puts the bottom at 330.
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0, 1});
    bar.SetSizeDelta({-20, 50});
    bar.SetAnchoredPosition({10, -20});
    EXPECT_EQ(bar.ScreenRect(), (Rect{110, 330, 380, 50}));
    EXPECT_EQ(bar.OffsetMax(), Vec2(-10, -20));

    int notices = 0;
    bar.OnSizeChanged.Add([&] { ++notices; });
    // This makes the parent 100 wider and the bar with it, which is the one notice. The next call
    // makes the parent only taller: the bar moves up by 100 but keeps its size, so it tells
    // nothing.
    parent.SetOffsetMax({600, 400});
    parent.SetOffsetMax({600, 500});
    EXPECT_EQ(bar.ScreenRect(), (Rect{110, 430, 480, 50}));
    EXPECT_EQ(notices, 1);

    // A move of the node itself must show in the anchored position: (10, -20) and (5, 5) make (15,
    // -15).
    bar.GetNode().SetLocalPosition(bar.GetNode().LocalPosition() + Vec3(5, 5, 0));
    EXPECT_EQ(bar.AnchoredPosition(), Vec2(15, -15));
    // The anchored position and size delta are kept and now measured against the root's 600 x 800:
    // width 580, top at 785, bottom at 735.
    bar.GetNode().SetParent(&root.GetNode(), Keep::Local);
    EXPECT_EQ(bar.ScreenRect(), (Rect{15, 735, 580, 50}));
}

TEST_F(LayoutTest, ABatchOfChangesEndsWhereTheSameChangesOneByOneDo) {
    // What the bar reads on the way, where it ends on the screen and in the world, and whether it told of a new size.
    const auto build = [&](bool batched) {
        // Optional so that one body serves both runs; the batch is open from before the first box
        // is made until the reset.
        std::optional<RectTransform::Batch> batch;
        if (batched) {
            batch.emplace();
        }
        RectTransform& parent = Box(root, {100, 100, 400, 300});
        RectTransform& bar = Box(parent, {});
        int notices = 0;
        bar.OnSizeChanged.Add([&] { ++notices; });
        bar.SetAnchors({0, 1}, {1, 1});
        bar.SetPivot({0, 1});
        bar.SetSizeDelta({-20, 50});
        // What is read within a batch is already worked out, the node's placement too.
        const Vec2 size = bar.Size();
        const Vec3 placed = bar.GetNode().LocalPosition();
        bar.SetAnchoredPosition({10, -20});
        parent.SetOffsetMax({600, 500});
        // Ends the batch before the final placement and the notices are read.
        batch.reset();
        // A batch may tell once of what single changes tell several times, so only whether it told
        // is compared.
        return std::tuple(size, placed, bar.ScreenRect(), bar.GetNode().Position(), notices > 0);
    };
    EXPECT_EQ(build(true), build(false));
    EXPECT_EQ(std::get<0>(build(true)), Vec2(380, 50));
    EXPECT_EQ(std::get<2>(build(true)), (Rect{110, 430, 480, 50}));
}

TEST_F(LayoutTest, TheScalerAndTheCameraFollowTheScreen) {
    auto& scaler = Add<CanvasScaler>(root);
    canvas->SetCamera(Node::Create("UICamera")->Add<Camera>());
    // 1080 / 1.5 = 720 and 1920 / 1.5 = 1280, so both directions agree on the factor.
    Screen::Resize({1080, 1920});
    loop.Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5F);
    EXPECT_EQ(root.Size(), Vec2(720, 1280));
    // The root's origin is its centre, so 180 to the right is (360 + 180) / 720 of the width.
    EXPECT_NEAR(canvas->GetCamera()->WorldToViewport(root.GetNode().ToWorld({180, 0, 0})).x, 0.75F, 1e-5);

    // Now the width asks for a factor of 0.5 and the height for 2, which balance at 1. With the
    // match at 0 only the width counts: 360 / 0.5 = 720 and 2560 / 0.5 = 5120.
    Screen::Resize({360, 2560});
    loop.Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    scaler.SetMatch(0);
    EXPECT_EQ(root.Size(), Vec2(720, 5120));

    Label(root, {0, 0, 700, 100}, "Tiny");
    // On a single pixel the text is far too small to draw, and the frame must get through with no
    // vertices.
    Screen::Resize({1, 1});
    loop.Step();
    EXPECT_EQ(loop.MeasureDrawing().vertices, 0);
}

TEST_F(LayoutTest, ARowSharesItsWidth) {
    struct Case {
        float width;
        bool control, expand;
        Alignment alignment;
        Rect first, second;
    };
    // The padding takes 30 and the gap 10, so a row of 400 has 360 to share. In the third case the
    // spare 280 is halved and each child is centred in its slot: 10 + 70 = 80. In the fifth the 60
    // beyond the preferred 300 is halved: 130 and 230. At 220 there is 180, halfway from the
    // minimum sum 60 to 300: 80 and 100. At 50 the first keeps its minimum of 60 and runs over the
    // edge, from the left even though aligned right.
    const Case cases[] = {
        {400, false, false, Alignment::UpperLeft, {10, 75, 50, 20}, {70, 55, 30, 40}},
        {400, false, false, Alignment::LowerRight, {290, 5, 50, 20}, {350, 5, 30, 40}},
        {400, false, true, Alignment::MiddleCenter, {80, 40, 50, 20}, {280, 30, 30, 40}},
        {400, true, false, Alignment::UpperLeft, {10, 75, 100, 20}, {120, 55, 200, 40}},
        {400, true, true, Alignment::UpperLeft, {10, 75, 130, 20}, {150, 55, 230, 40}},
        {220, true, true, Alignment::UpperLeft, {10, 75, 80, 20}, {100, 55, 100, 40}},
        {50, true, true, Alignment::UpperRight, {10, 75, 60, 20}, {80, 55, 0, 40}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        RectTransform& row = Box(root, {0, 0, each.width, 100});
        auto& group = Add<HorizontalLayoutGroup>(row);
        group.SetPadding({10, 20, 5, 5});
        group.SetSpacing(10);
        group.SetControlWidth(each.control);
        group.SetExpandWidth(each.expand);
        group.SetChildAlignment(each.alignment);
        auto& first = Add<LayoutElement>(Box(row, {0, 0, 50, 20}));
        first.SetMinWidth(60);
        first.SetPreferredWidth(100);
        // A hidden child and one that ignores the layout stand between the two, and must take
        // neither width nor a gap.
        Box(row, {0, 0, 99, 99}).GetNode().SetActive(false);
        Add<LayoutElement>(Box(row, {0, 0, 99, 99})).SetIgnoreLayout(true);
        auto& second = Add<LayoutElement>(Box(row, {0, 0, 30, 40}));
        second.SetPreferredWidth(200);
        loop.Step();
        EXPECT_EQ(first.GetRect().ScreenRect(), each.first);
        EXPECT_EQ(second.GetRect().ScreenRect(), each.second);
    }
}

TEST_F(LayoutTest, AGridWrapsItsCellsAndReportsItsHeight) {
    RectTransform& area = Box(root, {0, 0, 350, 400});
    // With the pivot at the bottom left the area grows upwards, so its last row stays at height 0.
    area.SetPivot({0, 0});
    area.SetAnchoredPosition({0, 0});
    auto& grid = Add<GridLayoutGroup>(area);
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 20});
    grid.SetChildAlignment(Alignment::UpperCenter);
    Add<SizeFitter>(area).SetVerticalFit(FitMode::PreferredSize);
    Layout::RebuildNow(area);
    // Without cells there are no rows, and no spacing may be counted.
    EXPECT_EQ(area.Height(), 0);

    for (int i = 0; i < 4; ++i) {
        Box(area, {});
    }
    const RectTransform& fifth = Box(area, {});
    Layout::RebuildNow(area);
    // Three cells and two gaps take 320 of the 350, a fourth would need 430. Five cells make two
    // rows: 50 + 20 + 50.
    EXPECT_EQ(area.Height(), 120);
    // The columns are centred as a block, 15 from the left, and the short last row keeps to them:
    // 15 + 110 = 125.
    EXPECT_EQ(fifth.ScreenRect(), (Rect{125, 0, 100, 50}));
}

TEST_F(LayoutTest, NestedFittersSettleInOnePassAndOnlyAfterAChange) {
    const auto source = Template::Parse(R"({
        "RectTransform": {"sizeDelta": [300, 0]},
        "VerticalLayoutGroup": {"spacing": 10, "controlWidth": true, "expandWidth": true},
        "SizeFitter": {"vertical": "PreferredSize"},
        "children": {
            "Card": {
                "VerticalLayoutGroup": {"padding": [10, 10, 5, 5], "controlWidth": true, "controlHeight": true},
                "SizeFitter": {"vertical": "PreferredSize"},
                "children": {"Body": {"Text": {"text": "Short", "fontSize": 20}}}},
            "Footer": {"Image": {}, "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 40]}}}})",
                                        "card", Resources::Source());
    const base::Ref<Node> card = source->Root()->Clone(&root.GetNode());
    RectTransform& outer = RectTransform::Of(*card);
    const base::Ref<Text> body = card->GetInChildren<Text>();
    Layout::RebuildNow(outer);
    const float line = body->PreferredHeight();
    // The card is the line and 10 of padding; the gap adds 10 and the footer 40.
    EXPECT_FLOAT_EQ(outer.Height(), line + 60);

    // The body's height depends on the width that the card gives it, and the outer height on both,
    // so one frame must settle widths before heights.
    body->SetText("A text that is long enough to need three lines at the width which the card leaves it");
    loop.Step();
    EXPECT_EQ(body->LineCount(), 3);
    EXPECT_FLOAT_EQ(outer.Height(), 3 * line + 60);

    // A pass would put the footer back.
    RectTransform& footer = RectTransform::Of(*card->Find("Footer"));
    footer.SetAnchoredPosition({7, 7});
    // Neither a colour nor the place of the outermost rectangle bears on a size inside, so no pass
    // may follow.
    body->SetColor(Color::BLACK);
    outer.SetAnchoredPosition({0, 50});
    loop.Step();
    EXPECT_EQ(footer.AnchoredPosition(), Vec2(7, 7));

    footer.GetNode().Destroy();
    loop.Step();
    // The footer's 40 goes, and the gap before it too.
    EXPECT_FLOAT_EQ(outer.Height(), 3 * line + 10);

    card->SetActive(false);
    // Changed while hidden, the text must still be laid out anew once the card shows again.
    body->SetText("Short");
    loop.Step();
    card->SetActive(true);
    loop.Step();
    EXPECT_FLOAT_EQ(outer.Height(), line + 10);
}

/// A pass that finds everything in place is not run again until something changes; whatever changes, a rebuild
/// then lays out the same as a first pass over the changed rectangles does.
TEST_F(LayoutTest, ARebuildAfterASettledPassLaysOutWhatChangedSince) {
    // The parts that the changes reach for and the comparison reads.
    struct Tree {
        RectTransform* outer;
        RectTransform* inner;
        RectTransform* first;
        LayoutElement* second;
    };
    const auto build = [this](float x) {
        RectTransform& outer = Box(root, {x, 0, x + 300, 0});
        auto& column = Add<VerticalLayoutGroup>(outer);
        column.SetControlWidth(true);
        column.SetExpandWidth(true);
        column.SetControlHeight(true);
        // Takes the outer height from the column, whose only child at first is the row.
        Add<SizeFitter>(outer).SetVerticalFit(FitMode::PreferredSize);
        RectTransform& inner = Box(outer, {});
        auto& row = Add<HorizontalLayoutGroup>(inner);
        row.SetSpacing(5);
        row.SetControlWidth(true);
        row.SetControlHeight(true);
        auto& first = Add<LayoutElement>(Box(inner, {}));
        first.SetPreferredWidth(40);
        first.SetPreferredHeight(20);
        auto& second = Add<LayoutElement>(Box(inner, {}));
        second.SetPreferredWidth(60);
        second.SetPreferredHeight(30);
        return Tree{&outer, &inner, &first.GetRect(), &second};
    };
    // The lambdas capture nothing, so they fit a plain function pointer and can be run on either
    // tree.
    const std::pair<const char*, void (*)(const Tree&)> changes[] = {
        {"a child moved by hand", [](const Tree& tree) { tree.first->SetAnchoredPosition({7, 7}); }},
        {"a child sized by hand", [](const Tree& tree) { tree.first->SetSizeDelta({3, 3}); }},
        {"a child that asks for more", [](const Tree& tree) { tree.second->SetPreferredHeight(50); }},
        {"a narrower outer rectangle", [](const Tree& tree) { tree.outer->SetSizeDelta({200, 0}); }},
        {"a child hidden", [](const Tree& tree) { tree.first->GetNode().SetActive(false); }},
        {"a child hidden while all is hidden",
         [](const Tree& tree) {
             tree.outer->GetNode().SetActive(false);
             // A pass over the hidden tree comes between the two changes, so the child is hidden
             // after that pass and not before it.
             Layout::RebuildNow(*tree.outer);
             tree.first->GetNode().SetActive(false);
         }},
        {"a child added", [](const Tree& tree) { Add<LayoutElement>(Box(*tree.inner, {})).SetPreferredHeight(45); }},
        {"nothing", [](const Tree&) {}},
    };
    // Within a batch, as a list's rows are made, a change is worked out only as the pass reads it.
    const auto changeAndRebuild = [](const Tree& tree, void (*change)(const Tree&), bool batched) {
        // Lives until the lambda returns, so the rebuild runs inside the batch too.
        std::optional<RectTransform::Batch> batch;
        if (batched) {
            batch.emplace();
        }
        change(tree);
        Layout::RebuildNow(*tree.outer);
    };
    for (const auto& [what, change] : changes) {
        for (const bool batched : {false, true}) {
            SCOPED_TRACE(fmt::format("{}{}", what, batched ? " in a batch" : ""));
            const Tree settled = build(0);
            // The second round finds everything in place, for the whole tree and for the row
            // inside it, before the change is made.
            for (RectTransform* rect : {settled.outer, settled.inner, settled.outer, settled.inner}) {
                Layout::RebuildNow(*rect);
            }
            changeAndRebuild(settled, change, batched);
            // The same change on a tree that has had no pass, apart from one the change itself
            // makes. Both trees stand at the same place under the root, so their screen rectangles
            // can be compared directly.
            const Tree fresh = build(0);
            changeAndRebuild(fresh, change, batched);
            for (const auto part : {&Tree::outer, &Tree::inner, &Tree::first}) {
                if ((fresh.*part)->GetNode().IsActive()) {  // a hidden one keeps where it was
                    EXPECT_EQ((settled.*part)->ScreenRect(), (fresh.*part)->ScreenRect());
                }
            }
            // Compared apart from the others because it is held as a LayoutElement, and in none of
            // the changes is it hidden itself.
            EXPECT_EQ(settled.second->GetRect().ScreenRect(), fresh.second->GetRect().ScreenRect());
            // Both trees go before the next round, so none pile up under the root.
            settled.outer->GetNode().Destroy();
            fresh.outer->GetNode().Destroy();
        }
    }
}

}  // namespace
}  // namespace engine
