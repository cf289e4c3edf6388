/*
 * Lays out a tree as list rows and draws the lines between its cells as one mesh behind them. The
 * order of calls matters: SetRootComponent, then BeginTree, then AddListRow, whose first row gives
 * the column centres, then BuildConnection for the dependencies, and CreateLineObject last.
 * BuildConnection only collects vertices in `_linesGeometry`; CreateLineObject copies them, so
 * lines added afterwards do not show. Grid rows and columns count from 1, and canvas y grows
 * downwards until BuildDependencyLine flips it.
 */
#include "view/screens/city/trees/tree_panel_controller.h"

#include <algorithm>

#include "engine/canvas/layout/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "model/registry/colors.h"
#include "model/registry/sprites.h"
#include "view/content/sprite_assets.h"
#include "view/ui/components/custom_ui_image.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/layout/pax_symbol.h"

namespace tidecrown {
namespace {

using engine::Vec2;

/// The colours only name a line's bands for the shader: red the border, green the middle, blue the core. An alpha of
/// 0 marks a line that is still locked.
constexpr engine::Color32 BORDER{255, 0, 0, 255};

engine::Color32 Band(bool isMiddle, bool unlocked) {
    const std::uint8_t alpha = unlocked ? 255 : 0;
    return isMiddle ? engine::Color32{0, 255, 0, alpha} : engine::Color32{0, 0, 255, alpha};
}

}  // namespace

void TreePanelBase::SetRootComponent(const base::Ref<BaseComponent>& root) {
    _rootComponent = root;
    _list = root->Find<ListComponent>(LIST_PATH);
    const auto& patterns = _list->Symbol().children;
    // The height of a row comes from the list's first child pattern. With no pattern it is 0, and
    // all rows fall on one y.
    _listRowSize = patterns.empty() ? Vec2(0) : patterns.front()->size;
}

void TreePanelBase::BeginTree() {
    _list->ClearRows();
    if (_dependencyLines) {
        _dependencyLines->GetNode().Destroy();
        // Cleared along with the node, so that a second BeginTree does not destroy it again.
        _dependencyLines = nullptr;
    }
    _linesGeometry.Clear();
}

ComponentRef TreePanelBase::AddListRow() {
    const ComponentRef row = _list->AddRow();
    // One measurement per tree is enough, as the column centres of the first row are used for all
    // rows.
    if (_list->Count() == 1) {
        MeasureColumns(row);
    }
    return row;
}

ComponentRef TreePanelBase::Cell(const ComponentRef& row, int column) {
    // Cells are named from "0", one less than the matrix column they stand for.
    return row->GetChild(std::to_string(column));
}

void TreePanelBase::MeasureColumns(const ComponentRef& firstRow) {
    // A row just added has no final place yet; without the rebuild the rectangles read below would
    // be out of date.
    engine::Layout::RebuildNow(_list->GetRect());
    const engine::RectTransform& rowRect = firstRow->GetRect();
    const engine::Rect onScreen = rowRect.ScreenRect();
    // Turns screen units back into row units. A row 1080 wide that covers 540 on screen has scale
    // 0.5, so a cell centre 135 from its left edge lies at 270. If the row has no width on screen,
    // the position in the layout symbol is used.
    const float scale = rowRect.Width() > 0 ? onScreen.width / rowRect.Width() : 1;
    for (int column = 0; column < MATRIX_COLUMNS; ++column) {
        const ComponentRef cell = Cell(firstRow, column);
        _columnCentres.at(column) = scale > 0 ? (cell->GetRect().ScreenRect().Center().x - onScreen.x) / scale
                                              : cell->Symbol().position.x + cell->Symbol().size.x / 2;
    }
}

Vec2 TreePanelBase::MatrixToCanvas(int row, int column) const {
    const float height = _listRowSize.y;
    // Half a row back from the lower edge: with a height of 200, row 3 has its centre at 500.
    return {_columnCentres.at(column - 1), (static_cast<float>(row) - 0.5F) * height};
}

Vec2 TreePanelBase::MatrixToCanvasBottom(int row, int column) const {
    // A little above the row's lower edge: for row 3 and a height of 200, 600 less
    // LINE_TURN_HEIGHT.
    return MatrixToCanvas(row, column) + Vec2(0, _listRowSize.y / 2 - LINE_TURN_HEIGHT);
}

Vec2 TreePanelBase::MatrixToCanvasTop(int row, int column) const {
    // The offset cancels the one in MatrixToCanvasBottom, which leaves the upper edge of the row:
    // 600 for row 4 at a height of 200.
    return MatrixToCanvasBottom(row - 1, column) + Vec2(0, LINE_TURN_HEIGHT);
}

bool TreePanelBase::TCheck(const MatrixPosition& dependency) const {
    // Starts one row below the dependency, so its own cell does not count.
    for (int row = dependency.MatrixRow + 1; row <= LastRow(); ++row) {
        if (IsOccupied(row, dependency.MatrixColumn)) {
            return true;
        }
    }
    return false;
}

void TreePanelBase::BuildConnection(const MatrixPosition& from, const MatrixPosition& to, bool unlocked,
                                    size_t linesCount, bool forceTConnection) {
    if (!IsOnGrid(from)) {
        return;
    }
    // More than one line sends even a dependency in the same column through the middle column.
    const auto points = BuildMatrixPath2(from, to, linesCount > 1, forceTConnection);
    if (!points) {
        return;
    }
    for (size_t i = 1; i < points->size(); ++i) {
        BuildDependencyLine((*points)[i - 1], (*points)[i], unlocked);
    }
}

std::optional<std::vector<Vec2>> TreePanelBase::BuildMatrixPath2(const MatrixPosition& from, const MatrixPosition& to,
                                                                 bool forceDiagonal, bool forceTConnection) const {
    std::vector<Vec2> points = {MatrixToCanvas(from)};
    const int top = std::min(from.MatrixRow, to.MatrixRow);
    const int bottom = std::max(from.MatrixRow, to.MatrixRow);
    const auto anyBetween = [&](auto&& blocks) {
        // Both end rows are excluded, so cells in neighbouring rows are never blocked here.
        for (int row = top + 1; row < bottom; ++row) {
            if (HasRow(row) && blocks(row)) {
                return true;
            }
        }
        return false;
    };
    if (from.MatrixRow == to.MatrixRow) {
        const int left = std::min(from.MatrixColumn, to.MatrixColumn);
        const int right = std::max(from.MatrixColumn, to.MatrixColumn);
        for (int column = left + 1; column < right; ++column) {
            if (IsOccupied(from.MatrixRow, column)) {
                return std::nullopt;
            }
        }
    } else if (forceDiagonal || from.MatrixColumn != to.MatrixColumn) {
        // A row blocks this route only if the middle and the target column are both occupied in
        // it; one of them alone does not.
        if (anyBetween([&](int row) { return IsOccupied(row, MID_COLUMN) && IsOccupied(row, to.MatrixColumn); })) {
            return std::nullopt;
        }
        if (forceTConnection) {
            // Each pair of points has to share an x or a y, because BuildDependencyLine fills the
            // box between them. The last leg is therefore a plain vertical line only if `to` is in
            // the middle column.
            points.push_back(MatrixToCanvas(from.MatrixRow, MID_COLUMN));
        } else {
            // Down, across to the middle, down, across to the target column, down. From row 1 to
            // row 3 at height 200, with T for LINE_TURN_HEIGHT, y runs 100, 200 - T, 200 - T, 400,
            // 400, 500.
            points.push_back(MatrixToCanvasBottom(from));
            points.push_back(MatrixToCanvasBottom(from.MatrixRow, MID_COLUMN));
            points.push_back(MatrixToCanvasTop(to.MatrixRow, MID_COLUMN));
            points.push_back(MatrixToCanvasTop(to));
        }
    } else if (anyBetween([&](int row) { return IsOccupied(row, from.MatrixColumn); })) {
        return std::nullopt;
    }
    points.push_back(MatrixToCanvas(to));
    return points;
}

void TreePanelBase::BuildDependencyLine(Vec2 positionFrom, Vec2 positionTo, bool unlocked) {
    // The line object's origin is its top left corner, with y upwards.
    const Vec2 centre((positionFrom.x + positionTo.x) / 2, -(positionFrom.y + positionTo.y) / 2);
    // Half the size, widened by the thickness on both axes. Each end thus reaches half a thickness
    // past its point, which closes the corners where two segments meet.
    const Vec2 outer = (glm::abs(positionFrom - positionTo) + DEPENDENCY_LINE_THICKNESS) / 2.0F;
    const Vec2 middle = outer - DEPENDENCY_LINE_BORDER;
    const Vec2 core = middle - DEPENDENCY_LINE2_BORDER;
    // Earlier lines share the same buffer, so the indices start after their vertices. Each line
    // adds 12 vertices.
    const int first = static_cast<int>(_linesGeometry.vertices.size());
    const std::array<std::pair<Vec2, engine::Color32>, 3> rectangles = {
        {{outer, BORDER}, {middle, Band(true, unlocked)}, {core, Band(false, unlocked)}}};
    for (const auto& [extent, color] : rectangles) {
        for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
            _linesGeometry.vertices.push_back(
                {.position = engine::Vec3(centre + corner * extent, 0), .uv = Vec2(0), .color = color});
        }
    }
    for (int rectangle = 0; rectangle < 3; ++rectangle) {
        const int n = first + 4 * rectangle;
        // Two triangles along the diagonal from n to n + 2. The rectangles are emitted from outer
        // to core, so the inner bands come after the border.
        for (const int index : {n + 1, n + 2, n, n, n + 2, n + 3}) {
            _linesGeometry.triangles.push_back(index);
        }
    }
}

void TreePanelBase::CreateLineObject() {
    const auto rect = engine::RectTransform::Create("Dependency line", &_list->GetNode());
    engine::Node& node = rect->GetNode();
    node.SetLayer(_list->GetNode().Layer());
    // Otherwise the list would arrange this object as if it were a row.
    node.Add<engine::LayoutElement>()->SetIgnoreLayout(true);
    // Anchor and pivot at the list's top left corner match the origin that the vertices are
    // computed from.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({0, 0});
    node.MoveToFirst();

    const auto material = base::Make<engine::Material>(engine::Shader::Find(LINE_SHADER));
    if (const base::Ref<engine::Sprite> sprite =
            SpriteAssets::GetSprite(Sprites::PaxResearchDependencyUnlocked->Path())) {
        material->SetTexture("_MainTex", sprite->GetTexture());
    }
    material->SetColor("_LineColor1", Colors::PaxResearchLine1->Color());
    material->SetColor("_LineColor2", Colors::PaxResearchLine2->Color());
    material->SetColor("_LineColor3", Colors::PaxResearchLine3->Color());

    _dependencyLines = node.Add<CustomUIImage>();
    _dependencyLines->SetCatchesTouches(false);
    _dependencyLines->SetMaterial(material);
    std::vector<engine::Vertex> stream;
    stream.reserve(_linesGeometry.triangles.size());
    // The image takes a plain run of triangles without indices, so shared corners are repeated: 12
    // vertices of a line become 18.
    for (const int index : _linesGeometry.triangles) {
        stream.push_back(_linesGeometry.vertices.at(index));
    }
    _dependencyLines->SetVertexHelper(std::move(stream));
}

}  // namespace tidecrown
