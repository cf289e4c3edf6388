/*
 * Makes nodes and widgets from a symbol tree in two steps. `Instantiate` creates the nodes first,
 * then `Build` runs once on the topmost widget. In `Prebuilt` mode the first step walks down the
 * whole tree; in the other modes it makes a single element. The overload that takes a name loads
 * the layout and passes its root symbol on to the other.
 */
#include "view/ui/layout/pax_ui_builder.h"

#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "view/ui/layout/element_templates.h"
#include "view/ui/layout/pax_parser.h"
#include "view/ui/layout/widget_table.h"

namespace tidecrown {
namespace {

/// The nodes of one element and, for a prebuilt screen, those of all below it: the screen's template.
ComponentRef Instantiate(const PaxSymbol& symbol, BuildMode mode, const base::Ref<engine::Node>& parent) {
    // A type without a row and a row without a template fail alike. Both are checked before the
    // node is created, so a failing element leaves no node of its own under the parent.
    const WidgetTable::ComponentInfo* info = WidgetTable::Current().Find(symbol.elementType);
    const ElementTemplate* elementTemplate = info ? GetTemplate(info->PrefabPath) : nullptr;
    if (!elementTemplate) {
        base::Log::Error("Could not load prefab: PaxResearch/Prefabs/{}", symbol.elementType);
        throw LayoutError(fmt::format("{} is of no known type", symbol.GetFullName()));
    }
    engine::Node& node = engine::RectTransform::Create(symbol.id, parent)->GetNode();
    node.SetLayer(parent ? parent->Layer() : 0);
    // The template fills the node before the widget is added, so the widget joins a node that
    // already has its parts.
    elementTemplate->assemble(node, symbol);
    ComponentRef widget = info->addWidget(node);

    // Children go into the container that the widget names, which need not be its own node. A
    // template that holds no layout children ends the descent here.
    if (mode == BuildMode::Prebuilt && elementTemplate->holdsLayoutChildren) {
        for (const base::Ref<PaxSymbol>& child : symbol.children) {
            Instantiate(*child, mode, &widget->GetContainerForChildren());
        }
    }
    return widget;
}

base::Ref<engine::Node> CreatePreviewCanvas() {
    const auto node = engine::Node::Create("Canvas");
    node->Add<engine::Canvas>();
    node->Add<engine::CanvasScaler>();
    return node;
}

}  // namespace

ComponentRef PaxUIBuilder::BuildFromSymbol(std::string_view uiObjectName, BuildMode mode,
                                           const base::Ref<engine::Node>& parent) {
    const base::Ref<PaxSymbol> symbol = PaxBuilder::BuildFromSVG(uiObjectName);
    if (mode == BuildMode::Runtime || mode == BuildMode::Prebuilt) {
        return BuildFromSymbol(symbol, mode, parent);
    }
    ComponentRef root = BuildFromSymbol(symbol, mode, CreatePreviewCanvas());
    // `Instantiate` named the node after the root layer's id; here it takes the name of the
    // screen.
    root->GetNode().SetName(std::string(uiObjectName));
    return root;
}

ComponentRef PaxUIBuilder::BuildFromSymbol(const base::Ref<PaxSymbol>& symbol, BuildMode mode,
                                           const base::Ref<engine::Node>& parent) {
    ComponentRef widget = Instantiate(*symbol, mode, parent);
    widget->Build(symbol, mode);
    return widget;
}

}  // namespace tidecrown
