/*
 * Builds small research trees and checks which cells are shown and how the lines between elements
 * are routed and coloured. Elements are placed in a matrix by row and column, the panel draws its
 * lines from that matrix, and the tests turn the mesh back into plain segments to compare. Rows
 * and columns of elements count from 1, while the list's rows and cells count from 0. Expected
 * heights are worked out from the row height alone, with y running down from the top of the list.
 */
#include <gmock/gmock.h>

#include "support/ui_stage.h"
#include "view/screens/city/trees/tree_panel_controller.h"
#include "view/ui/components/custom_ui_image.h"
#include "view/ui/components/lists/list_component.h"

namespace tidecrown {
namespace {

using engine::Vec2;

constexpr float ROW = 256;  // the height of a tree row
constexpr float TURN = 40;  // lines turn this far above a row's lower edge

struct Element final : base::Object, IMatrixElement {
    Element(std::string name, int row, int column) : code(std::move(name)), position{row, column} {}
    [[nodiscard]] MatrixPosition GetMatrixPositon() const override { return position; }

    std::string code;
    MatrixPosition position;
    // Names, not references, so an element can be made before the one it needs; the tree looks
    // them up when it is populated.
    std::vector<std::string> needs;
    bool done = true;
};
using Ref = base::Ref<Element>;

/// One drawn segment: where it starts and ends, in the list's space with y down, and whether it is unlocked.
struct Segment {
    Vec2 from;
    Vec2 to;
    bool unlocked;
};

/// A tree of the research layout, built from elements that name what they need.
class Tree {
public:
    // The callbacks and the matrix must be in place before the tree is populated, because the
    // lines are laid out from them. The first callback holds this object's address, so a tree has
    // to stay where it was built.
    explicit Tree(std::vector<Ref> elements) : _elements(std::move(elements)) {
        _panel.SetRootComponent(_stage.Build("ResearchTreePanel"));
        _panel.getDependencies.Add([this](const Ref& element) {
            std::vector<Ref> found;
            for (const std::string& name : element->needs) {
                found.push_back(Find(name));
            }
            return found;
        });
        _panel.isUnlocked.Add([](const Ref& element) { return element->done; });
        _panel.matrix = TreePanelController<Element>::MakeMatrix(_elements);
        _panel.PopulateTree();
    }

    // The name must belong to an element of this tree; there is no answer for an unknown one.
    [[nodiscard]] Ref Find(std::string_view name) const {
        return *std::ranges::find(_elements, name, [](const Ref& element) { return element->code; });
    }

    /// Each segment is three nested rectangles; the outer one reaches half the thickness beyond both ends.
    [[nodiscard]] std::vector<Segment> Segments() const {
        const auto& vertices = _panel.LinesGeometry().vertices;
        std::vector<Segment> segments;
        // Twelve vertices make a segment, four for each of its rectangles. The first and the third
        // are opposite corners of the outer one.
        for (size_t first = 0; first + 12 <= vertices.size(); first += 12) {
            const Vec2 low(vertices[first].position);
            const Vec2 high(vertices[first + 2].position);
            const Vec2 centre = (low + high) / 2.0F;
            // A line of length L and thickness T has an outer rectangle L + T long, so half of
            // that less T / 2 leaves L / 2, the way from the centre to the true end.
            const Vec2 reach = (high - low) / 2.0F - TreePanelBase::DEPENDENCY_LINE_THICKNESS / 2;
            const bool horizontal = reach.x > reach.y;
            const Vec2 along = horizontal ? Vec2(reach.x, 0) : Vec2(0, reach.y);
            // Upwards in the mesh, so the end with the larger y there is the upper one.
            const Vec2 upper = centre + along * Vec2(horizontal ? -1 : 1, 1);
            // For a level line the sign of x is turned, so it runs from its left end to its right
            // one.
            const Vec2 lower = centre - along * Vec2(horizontal ? -1 : 1, 1);
            // The mesh has y upwards, hence the minus signs. Vertex 4 is the first of the second
            // rectangle, and its full alpha marks an unlocked line.
            segments.push_back({Vec2(upper.x, -upper.y), Vec2(lower.x, -lower.y), vertices[first + 4].color.a == 255});
        }
        return segments;
    }
    [[nodiscard]] ListComponent& List() const {
        return *_panel.DependencyLines()->GetNode().Parent()->Get<ListComponent>();
    }

private:
    test::UiStage _stage;
    std::vector<Ref> _elements;
    TreePanelController<Element> _panel;
};

Ref Make(std::string name, int row, int column, std::vector<std::string> needs = {}, bool done = true) {
    const auto element = base::Make<Element>(std::move(name), row, column);
    element->needs = std::move(needs);
    element->done = done;
    return element;
}

// Row 2 gives 1.5 * 256 = 384.
float CentreY(int row) {
    return (static_cast<float>(row) - 0.5F) * ROW;
}

TEST(TreePanel, AGapInTheRowsShowsAsAnEmptyRow) {
    const Tree tree({Make("A", 1, 2), Make("B", 2, 1), Make("C", 4, 3), Make("D", 4, 1, {"B"})});
    ListComponent& list = tree.List();
    ASSERT_EQ(list.Count(), 4);
    // List row 2 is the tree's third row, which holds no element; it is still made, so that the
    // fourth keeps its height.
    for (const char* cell : {"0", "1", "2"}) {
        EXPECT_FALSE(list.GetRow(2)->GetChild(cell)->IsVisible()) << cell;
    }
    EXPECT_FALSE(list.GetRow(0)->GetChild("0")->IsVisible()) << "an empty cell of a row is hidden";
    EXPECT_TRUE(list.GetRow(0)->GetChild("1")->IsVisible());

    const std::vector<Segment> segments = tree.Segments();
    ASSERT_EQ(segments.size(), 1u) << "straight down its column, centre to centre";
    EXPECT_EQ(segments[0].from.x, segments[0].to.x);
    // From B to D, 384 down to 896: the empty third row does not stand in the way.
    EXPECT_EQ(segments[0].from.y, CentreY(2));
    EXPECT_EQ(segments[0].to.y, CentreY(4));
}

TEST(TreePanel, RoutesLinesAroundTheCellsOfTheGrid) {
    struct Case {
        const char* what;
        std::vector<Ref> elements;
        size_t segments;
    };
    // A full route by the middle has five segments, three down and two across, so two such routes
    // make ten. With D in the middle of row 2, the route from A is blocked and only the five from
    // B remain, as no row lies between B and C.
    const std::vector<Case> cases = {
        {"a cell between them in the column blocks the line",
         {Make("A", 1, 1), Make("B", 2, 1), Make("C", 3, 1, {"A"})},
         0},
        {"a dependency of another tree is still routed to its place", {Make("C", 3, 1, {"X"}), Make("X", 1, 1)}, 1},
        {"from another column: down, across the middle, down and across", {Make("A", 1, 1), Make("B", 2, 3, {"A"})}, 5},
        {"two in the element's column both go by the middle",
         {Make("A", 1, 1), Make("B", 2, 1), Make("C", 3, 1, {"A", "B"})},
         10},
        {"a row between with its middle and the element's column taken blocks that way",
         {Make("A", 1, 1), Make("B", 2, 1), Make("C", 3, 1, {"A", "B"}), Make("D", 2, 2)},
         5},
        {"into the middle from a column with more below it: a T",
         {Make("A", 1, 1), Make("B", 2, 2, {"A"}), Make("C", 3, 1)},
         2},
    };
    for (const Case& test : cases) {
        const Tree tree(test.elements);
        EXPECT_EQ(tree.Segments().size(), test.segments) << test.what;
    }
}

TEST(TreePanel, AnElementInAnotherColumnTurnsAboveTheRowsLowerEdge) {
    const Tree tree({Make("A", 1, 1), Make("B", 3, 3, {"A"})});
    const std::vector<Segment> segments = tree.Segments();
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments[0].from.y, CentreY(1));
    // The route goes down from 128 to 256 - 40 = 216, across to the middle, down to 512, across
    // again and down to 640.
    EXPECT_EQ(segments[0].to.y, 1 * ROW - TURN);
    EXPECT_EQ(segments[1].from.y, 1 * ROW - TURN) << "across to the middle";
    EXPECT_EQ(segments[2].to.y, 2 * ROW) << "down to the upper edge of the element's row";
    EXPECT_EQ(segments[3].from.y, 2 * ROW);
    EXPECT_EQ(segments[4].to.y, CentreY(3));
    EXPECT_LT(segments[0].from.x, segments[4].to.x);
}

TEST(TreePanel, OneUnmetDependencyLocksEveryLineIntoTheElement) {
    const Tree tree({Make("A", 1, 1), Make("B", 1, 3, {}, false), Make("C", 2, 2, {"A", "B"})});
    const std::vector<Segment> segments = tree.Segments();
    // Without this the next check would pass on a tree that drew no lines.
    ASSERT_FALSE(segments.empty());
    // A is done, yet its line is locked as well, because B is not.
    EXPECT_TRUE(std::ranges::none_of(segments, &Segment::unlocked));
}

TEST(TreePanel, OfTwoElementsInOneCellTheLaterStaysAndOneOffTheGridIsLeftOut) {
    const std::vector<Ref> elements = {Make("A", 1, 2), Make("B", 1, 2), Make("C", 0, 1), Make("D", 2, 4)};
    const auto matrix = TreePanelController<Element>::MakeMatrix(elements);
    // Only row 1 is made: row 0 and column 4 lie off the grid, and D does not leave an empty row 2
    // behind.
    ASSERT_EQ(matrix.size(), 1u);
    // The matrix is keyed by the row as the element gives it, but cells within a row count from 0,
    // so column 2 is index 1.
    EXPECT_EQ(matrix.at(1)[1]->code, "B");
    EXPECT_THAT(test::Logged(base::LogType::Warning),
                testing::AllOf(testing::Contains(testing::HasSubstr("already occupied by A tried to put B there")),
                               testing::Contains(testing::HasSubstr("outside the tree, left out: D"))));
}

}  // namespace
}  // namespace tidecrown
