/*
 * Drives a vertical list through pointer, wheel and direct writes, and checks its position, the
 * clicks on its rows and what it reports. The view spans y 100 to 500 and the content is 1000
 * high, so 600 pixels can be scrolled. Position 1 is the top and 0 the bottom. Input takes effect
 * as the loop steps, and the fixture has already run one step before a test begins.
 */
#include "canvas_fixture.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/layout/layout_groups.h"

namespace engine {
namespace {

class EndDragCounter final : public Behaviour, public IEndDragHandler {
public:
    void OnEndDrag(const PointerEvent&) override { ++count; }
    int count = 0;
};

/// Ten rows of 100 in a view 400 high.
class ScrollTest : public CanvasTest {
protected:
    ScrollTest() {
        Add<Mask>(view);
        // Anchored and pivoted at the view's top edge, so `AnchoredPosition().y` is the distance
        // scrolled from the top: 0 at the start, 600 at the end.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0, 1});
        Add<VerticalLayoutGroup>(content);
        Add<SizeFitter>(content).SetVerticalFit(FitMode::PreferredSize);
        scroll.SetContent(&content);
        AddRows(10);
        scroll.OnValueChanged.Add([this](Vec2 position) { reports.push_back(position.y); });
        // Lays out the rows and brings the first report, a 1, which is why the expected lists of
        // reports start with it.
        loop.Step();
    }

    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            RectTransform& row = Panel(content, {0, 0, 300, 100}).GetRect();
            Label(row, {0, 0, 300, 100}, "Row " + std::to_string(i));
            Add<Button>(row).OnClick.Add([this, i] { clicked.push_back(i); });
        }
    }

    void Wheel(float notches) {
        Input::TurnWheel({100, 300}, {0, notches});
        loop.StepFor(1.5);
    }

    // Members are initialised in this order and before the constructor's body, so `view` must stay
    // ahead of `content` and `scroll`, which are built on it.
    RectTransform& view = Panel(root, {0, 100, 300, 400}).GetRect();
    RectTransform& content = Box(view, {});
    ScrollRect& scroll = Add<ScrollRect>(view);
    std::vector<float> reports;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, ADragScrollsInsteadOfClickingAndCoastsOn) {
    // Three pixels are too few for a drag, so this counts as a click on row 0. The next one moves
    // 120 of 600 pixels, to 0.8, and clicks nothing.
    Drag({100, 450}, {100, 453});
    Release();
    Drag({100, 200}, {100, 320}, 12);
    EXPECT_FLOAT_EQ(scroll.VerticalPosition(), 0.8F);
    Release();
    loop.StepFor(4);
    EXPECT_NEAR(content.AnchoredPosition().y, 410, 25);
    EXPECT_EQ(scroll.Velocity(), Vec2(0));

    scroll.SetVerticalPosition(0.5F);
    // At 0.5 the list has moved 300 pixels, and the point is 50 below the view's top, so 350 down
    // the content, in row 3.
    Click({100, 450});
    Click({100, 50});  // a row is there, but masked out
    EXPECT_THAT(clicked, testing::ElementsAre(0, 3));
}

TEST_F(ScrollTest, TheEndsGiveHoldOrLetGo) {
    const std::tuple<MovementType, float, float> cases[] = {
        {MovementType::Clamped, 0, 0}, {MovementType::Elastic, -86.3F, 0}, {MovementType::Unrestricted, -200, -200}};
    scroll.SetInertia(false);
    for (const auto& [type, pulled, rested] : cases) {
        scroll.SetMovementType(type);
        Drag({100, 400}, {100, 200});
        EXPECT_NEAR(content.AnchoredPosition().y, pulled, 0.1);
        EXPECT_NEAR(scroll.VerticalPosition(), 1 - pulled / 600, 1e-3);
        Release();
        loop.StepFor(1);
        EXPECT_NEAR(content.AnchoredPosition().y, rested, 1e-3);
    }
}

TEST_F(ScrollTest, TheWheelStopsAtAnEndThenPullsPastItLikeADrag) {
    const auto& ends = Add<EndDragCounter>(view);
    Wheel(-1);
    EXPECT_NEAR(scroll.VerticalPosition(), 0.8F, 1e-4);
    // One notch is 120 pixels, so 20 would go far beyond the 480 left. The list stops at exactly
    // 0, and a further notch from there pulls past the end and springs back.
    Wheel(-20);
    EXPECT_EQ(std::ranges::min(reports), 0);
    EXPECT_EQ(ends.count, 0);
    Wheel(-1);
    EXPECT_LT(std::ranges::min(reports), 0);
    EXPECT_EQ(reports.back(), 0);
    EXPECT_EQ(ends.count, 1);

    Input::TurnWheel({100, 300}, {0, 1});
    // This point is to the right of the view, which ends at x 300. The delta afterwards is its 2,
    // without the notch turned over the list.
    Input::TurnWheel({500, 300}, {0, 2});
    loop.Step();
    EXPECT_EQ(Input::WheelDelta(), 2);
}

TEST_F(ScrollTest, PositionsCountRowsAddedInTheSameFrameAndShrinkingIsNoPull) {
    AddRows(5);
    scroll.SetVerticalPosition(0);
    // Read before any step: 15 rows make 1500, less the view's 400. The write has to count the new
    // rows at once.
    EXPECT_EQ(content.AnchoredPosition().y, 1100);
    loop.Step();
    while (content.GetNode().ChildCount() > 2) {
        content.GetNode().Child(0)->Destroy();
    }
    loop.StepFor(1);
    EXPECT_EQ(content.AnchoredPosition().y, 0);
    EXPECT_THAT(reports, testing::ElementsAre(1, 0, 0));
}

TEST_F(ScrollTest, AListenersOwnWritesAreNotReportedBack) {
    scroll.OnValueChanged.Add([&] { scroll.SetVerticalPosition(0.25F); });
    scroll.SetVerticalPosition(0.5F);
    loop.StepFor(0.5);
    EXPECT_THAT(reports, testing::ElementsAre(1, 0.5F));
}

TEST_F(ScrollTest, ARowInsideAListLeavesVerticalDragsToIt) {
    RectTransform& row = RectTransform::Of(*content.GetNode().Child(1));
    auto& inner = Add<ScrollRect>(row);
    inner.SetContent(&Box(row, {0, 0, 900, 100}));
    inner.SetHorizontal(true);
    inner.SetVertical(false);
    inner.SetInertia(false);
    // Mostly sideways, so the inner list takes it: 60 of its 900 - 300 pixels is 0.1. The second
    // drag is mostly vertical and moves the outer list by 60 of 600. The 10 pixels across are
    // ignored both times.
    Drag({200, 350}, {140, 360});
    Release();
    Drag({200, 350}, {190, 410});
    EXPECT_NEAR(inner.HorizontalPosition(), 0.1F, 1e-4);
    EXPECT_NEAR(scroll.VerticalPosition(), 0.9F, 1e-4);
}

TEST_F(ScrollTest, RowsOutOfSightCostNoDrawingUnlessTheyReachIn) {
    const DrawStats few = loop.MeasureDrawing();
    AddRows(200);
    loop.Step();
    EXPECT_EQ(loop.MeasureDrawing().vertices, few.vertices);
    EXPECT_LE(few.drawCalls, 3);
    EXPECT_EQ(CanvasSystem::VisibleTexts().size(), 4);

    Text& far = *content.GetNode().Child(9)->GetInChildren<Text>();
    // Row 9 lies below the view, but its text is lifted to about y 250, inside it. Visibility must
    // follow the text's own place, not its row's.
    far.GetRect().SetAnchoredPosition({150, 750});
    EXPECT_EQ(CanvasSystem::VisibleTexts().back(), &far);
}

}  // namespace
}  // namespace engine
