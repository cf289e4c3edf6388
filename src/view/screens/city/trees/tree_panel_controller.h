#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "base/log.h"
#include "engine/render/vertex.h"
#include "model/designdata/types/matrix_position.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {

class CustomUIImage;
class ListComponent;

/// A list of handlers that a host adds to; invoking it runs each and answers what the last one does.
template <class Signature>
class TreeDelegate;
template <class Result, class... Args>
class TreeDelegate<Result(Args...)> {
public:
    void Add(std::function<Result(Args...)> handler) { _handlers.push_back(std::move(handler)); }
    [[nodiscard]] bool IsSet() const { return !_handlers.empty(); }
    Result operator()(Args... args) const {
        for (size_t i = 0; i + 1 < _handlers.size(); ++i) {
            _handlers[i](args...);
        }
        return _handlers.back()(args...);
    }

private:
    std::vector<std::function<Result(Args...)>> _handlers;
};

/// What a tree panel knows of any tree: a grid of three columns, row 1 at the top, and the lines that lead to each
/// element from those it depends on, drawn behind the rows as one mesh.
class TreePanelBase {
public:
    static constexpr float DEPENDENCY_LINE_THICKNESS = 16;
    static constexpr float DEPENDENCY_LINE_BORDER = 2;
    static constexpr float DEPENDENCY_LINE2_BORDER = 3;
    static constexpr int MATRIX_COLUMNS = 3;
    static constexpr int MID_COLUMN = 2;
    /// Where lines turn, above a row's lower edge.
    static constexpr float LINE_TURN_HEIGHT = 40;

    static constexpr const char* LIST_PATH = "Root/ScrollviewContainer/Scrollview/VGroup/List";
    static constexpr const char* LINE_SHADER = "Calvarn/UiLineShader";

    /// The vertices and triangles of the lines, kept from build to build.
    struct Geometry {
        std::vector<engine::Vertex> vertices;
        std::vector<int> triangles;
        void Clear() {
            vertices.clear();
            triangles.clear();
        }
    };

    virtual ~TreePanelBase() = default;

    void SetRootComponent(const base::Ref<BaseComponent>& root);
    [[nodiscard]] const Geometry& LinesGeometry() const { return _linesGeometry; }
    /// Null until the first build.
    [[nodiscard]] const base::Ref<CustomUIImage>& DependencyLines() const { return _dependencyLines; }

    /// Whether an element may stand at this place of a tree.
    [[nodiscard]] static bool IsOnGrid(const MatrixPosition& position) {
        return position.MatrixRow >= 1 && position.MatrixColumn >= 1 && position.MatrixColumn <= MATRIX_COLUMNS;
    }

protected:
    [[nodiscard]] virtual bool IsOccupied(int row, int column) const = 0;
    [[nodiscard]] virtual bool HasRow(int row) const = 0;
    [[nodiscard]] virtual int LastRow() const = 0;

    /// Empties the list and the mesh, and drops the line object.
    void BeginTree();
    ComponentRef AddListRow();
    static ComponentRef Cell(const ComponentRef& row, int column);
    /// Whether anything stands below the dependency in its column, which sends its line through the middle.
    [[nodiscard]] bool TCheck(const MatrixPosition& dependency) const;
    void BuildConnection(const MatrixPosition& from, const MatrixPosition& to, bool unlocked, size_t linesCount,
                         bool forceTConnection);
    /// None when the way is blocked.
    [[nodiscard]] std::optional<std::vector<engine::Vec2>> BuildMatrixPath2(const MatrixPosition& from,
                                                                            const MatrixPosition& to,
                                                                            bool forceDiagonal,
                                                                            bool forceTConnection) const;
    void BuildDependencyLine(engine::Vec2 positionFrom, engine::Vec2 positionTo, bool unlocked);
    void CreateLineObject();

    /// Points in the list's space: x to the right of its left edge, y down from its top edge.
    [[nodiscard]] engine::Vec2 MatrixToCanvas(int row, int column) const;
    [[nodiscard]] engine::Vec2 MatrixToCanvasBottom(int row, int column) const;
    [[nodiscard]] engine::Vec2 MatrixToCanvasTop(int row, int column) const;
    [[nodiscard]] engine::Vec2 MatrixToCanvas(const MatrixPosition& position) const {
        return MatrixToCanvas(position.MatrixRow, position.MatrixColumn);
    }
    [[nodiscard]] engine::Vec2 MatrixToCanvasBottom(const MatrixPosition& position) const {
        return MatrixToCanvasBottom(position.MatrixRow, position.MatrixColumn);
    }
    [[nodiscard]] engine::Vec2 MatrixToCanvasTop(const MatrixPosition& position) const {
        return MatrixToCanvasTop(position.MatrixRow, position.MatrixColumn);
    }

private:
    /// The centres of the three cells, from the first row as it is laid out.
    void MeasureColumns(const ComponentRef& firstRow);

    base::Ref<BaseComponent> _rootComponent;
    base::Ref<ListComponent> _list;
    base::Ref<CustomUIImage> _dependencyLines;
    Geometry _linesGeometry;
    engine::Vec2 _listRowSize{0};
    std::array<float, MATRIX_COLUMNS> _columnCentres{};
};

/// Lays a tree of `T` out for a host screen, which fills the matrix, tells what a cell shows, what an element
/// depends on and when a dependency counts as met, and then builds it.
template <class T>
class TreePanelController final : public TreePanelBase {
public:
    using Element = base::Ref<T>;
    using Row = std::array<Element, MATRIX_COLUMNS>;
    using Matrix = std::map<int, Row>;
    using GetDependenciesDelegate = TreeDelegate<std::vector<Element>(const Element&)>;
    using BuildItemDelegate = TreeDelegate<void(const ComponentRef&, const Element&)>;
    using IsUnlockedDelegate = TreeDelegate<bool(const Element&)>;

    /// Places each element at its position; of two at one place the later stays. One off the grid is left out.
    static Matrix MakeMatrix(const std::vector<Element>& elements) {
        Matrix placed;
        for (const Element& element : elements) {
            const MatrixPosition position = element->GetMatrixPositon();
            if (!IsOnGrid(position)) {
                base::Log::Warning("Matrix row {} column {} lies outside the tree, left out: {}", position.MatrixRow,
                                   position.MatrixColumn, element->code);
                continue;
            }
            Element& cell = placed[position.MatrixRow][position.MatrixColumn - 1];
            if (cell) {
                base::Log::Warning("Matrix row {} column {} already occupied by {} tried to put {} there",
                                   position.MatrixRow, position.MatrixColumn, cell->code, element->code);
            }
            cell = element;
        }
        return placed;
    }

    void PopulateTree() {
        BeginTree();
        for (int number = 1; number <= LastRow(); ++number) {
            const ComponentRef row = AddListRow();
            const auto found = matrix.find(number);
            for (int column = 0; column < MATRIX_COLUMNS; ++column) {
                const ComponentRef cell = Cell(row, column);
                if (found == matrix.end()) {
                    cell->Hide();
                } else {
                    BuildItem(cell, found->second[column]);
                }
            }
        }
        CreateLineObject();
    }

    GetDependenciesDelegate getDependencies;
    BuildItemDelegate buildItem;
    IsUnlockedDelegate isUnlocked;
    Matrix matrix;

private:
    void BuildItem(const ComponentRef& cell, const Element& element) {
        if (!element) {
            cell->Hide();
            return;
        }
        cell->Show();
        if (buildItem.IsSet()) {
            buildItem(cell, element);
        }
        if (!getDependencies.IsSet()) {
            return;
        }
        const std::vector<Element> dependencies = getDependencies(element);
        const MatrixPosition to = element->GetMatrixPositon();
        bool allUnlocked = true;
        bool forceT = false;
        for (const Element& dependency : dependencies) {
            if (isUnlocked.IsSet()) {
                allUnlocked = isUnlocked(dependency) && allUnlocked;
            }
            const MatrixPosition from = dependency->GetMatrixPositon();
            if (to.MatrixColumn == MID_COLUMN && from.MatrixColumn != MID_COLUMN) {
                forceT = TCheck(from) || forceT;
            }
        }
        for (const Element& dependency : dependencies) {
            BuildConnection(dependency->GetMatrixPositon(), to, allUnlocked, dependencies.size(), forceT);
        }
    }

    [[nodiscard]] bool IsOccupied(int row, int column) const override {
        const auto found = matrix.find(row);
        return found != matrix.end() && column >= 1 && column <= MATRIX_COLUMNS && found->second[column - 1];
    }
    [[nodiscard]] bool HasRow(int row) const override { return matrix.contains(row); }
    [[nodiscard]] int LastRow() const override { return matrix.empty() ? 0 : matrix.rbegin()->first; }
};

}  // namespace tidecrown
