#pragma once

#include "view/ui/components/base_component.h"

namespace engine {
class NodePattern;
class VerticalLayoutGroup;
}  // namespace engine

namespace tidecrown {

/// A column of rows, all made from the layer's first child. Rows that are no longer needed are hidden
/// and reused: such a row keeps its texts, pictures and custom parameters, and loses its listeners.
class ListComponent : public BaseComponent {
public:
    /// The rows in use. Cached ones follow them among the children.
    [[nodiscard]] int Count() const { return _rowIDCounter; }
    [[nodiscard]] bool HasNoChildVisible() const { return _rowIDCounter == 0; }
    /// Null outside the children.
    [[nodiscard]] ComponentRef GetRow(int index) const;

    ComponentRef AddRow();
    template <class T>
    base::Ref<T> AddRow() {
        return AnyValue(AddRow()).As<T>(ID());
    }
    ComponentRef AddRowOnTop();
    /// Makes exactly `childCount` rows active and hands each to the callback. Rows that were active keep
    /// their listeners.
    void ForEach(int childCount, const base::Action<const ComponentRef&, int>& callback);
    /// A count below 1 changes nothing; `ClearRows` empties a list.
    void SetRowsCount(int count);

    void ClearRows();
    /// The row keeps its position.
    void CacheRow(const ComponentRef& child);
    /// Destroys an active row.
    void RemoveRow(const ComponentRef& row);
    void RemoveRow(int index) { RemoveRow(GetRow(index)); }
    ComponentRef ChangeSiblingIndex(ComponentRef row, int newIndex);
    ComponentRef ChangeSiblingIndex(int oldIndex, int newIndex) {
        return ChangeSiblingIndex(GetRow(oldIndex), newIndex);
    }

    [[nodiscard]] engine::VerticalLayoutGroup* GetVerticalLayoutGroup() const;
    [[nodiscard]] bool IsDynamicComponent() const override { return true; }
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;

protected:
    void BuildChildren(BuildMode mode) override;
    void RebuildElement() override;

private:
    static void KeepReach(const ComponentRef& row);
    /// The first row is built; those after it are copies of a row built for that alone, when its elements allow.
    ComponentRef MakeRow(const base::Ref<PaxSymbol>& pattern);

    int _rowIDCounter = 0;
    int _rowsMade = 0;
    base::Ref<engine::NodePattern> _rowPattern;
};

/// Cells the size of the layer's first child, and made from it; those after the first are copies when their elements
/// allow. They are never reused.
class GridComponent : public BaseComponent {
public:
    ComponentRef AddChild();

    [[nodiscard]] bool IsDynamicComponent() const override { return true; }
    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;

protected:
    void BuildChildren(BuildMode mode) override;

private:
    int childrenIDCounter = 0;
    int _cellsMade = 0;
    base::Ref<engine::NodePattern> _cellPattern;  // of the cells after the first
};

/// A column of the layer's own children. When one of them sizes itself, the column follows.
class VGComponent : public BaseComponent {
public:
    [[nodiscard]] engine::VerticalLayoutGroup* GetVerticalLayoutGroup() const;
    /// Whether the column shares out its height among its children.
    VGComponent* SetChildHeight(bool setChildHeight);

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;

protected:
    void BuildChildren(BuildMode mode) override;
    void RebuildElement() override;

private:
    bool _isDynamicComponent = false;
};

}  // namespace tidecrown
