/*
 * Turns the type name of a layout layer into the engine components and inner nodes that such an
 * element needs. `GetTemplate` looks the name up in a fixed table, and the caller then runs the
 * `assemble` function it finds on a node with that layer's symbol. The assemblers are put together
 * from small helpers that add a stretched child, a picture, a label or a layout group. Order
 * matters inside them: a layout group has to be on the node before its backdrops are added. Apart
 * from the constant table nothing is kept between calls.
 */
#include "view/ui/layout/element_templates.h"

#include <unordered_map>

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/text.h"
#include "model/registry/fonts.h"
#include "view/ui/components/controls/pax_input_field.h"
#include "view/ui/components/custom_ui_image.h"
#include "view/ui/components/touch_area.h"

// An element's picture and text sit on child nodes, because setting either switches its node on or off
// and must not undo a `Hide`. The names of these inner nodes begin with "#", which no id does.
namespace tidecrown {
namespace {

using engine::Node;
using engine::RectTransform;
using engine::Vec2;

constexpr int SMALLEST_FONT = 14;
// The order is left, right, top, bottom.
constexpr PaddingOffsets BUTTON_MARGINS{12, 12, 4, 8};  // the lower one clears the button's lip
constexpr engine::Color LABEL_SHADOW{0, 0, 0, 0.35F};
constexpr float TRACK_HEIGHT = 24;

/// A child that covers its parent.
Node& AddPart(Node& parent, const char* name) {
    const base::Ref<RectTransform> rect = RectTransform::Create(name, &parent);
    rect->Stretch();
    rect->GetNode().SetLayer(parent.Layer());
    return rect->GetNode();
}

/// The same, but a layout group on the parent leaves it alone.
Node& AddBackdrop(Node& parent, const char* name) {
    Node& part = AddPart(parent, name);
    // The group is looked for only at this moment, so an assembler that wants one adds it before
    // its picture and label. Added later, it would lay those two out in line with the element's
    // real children.
    if (parent.GetRaw<engine::LayoutGroup>()) {
        part.Add<engine::LayoutElement>()->SetIgnoreLayout(true);
    }
    return part;
}

// Sliced is the starting type. Icons and slider handles set theirs to Simple afterwards.
base::Ref<CustomUIImage> AddImage(Node& node) {
    const auto image = node.Add<CustomUIImage>();
    image->SetType(engine::ImageType::Sliced);
    return image;
}

base::Ref<CustomUIImage> AddPicture(Node& element) {
    return AddImage(AddBackdrop(element, "#Image"));
}

/// It takes no touches, so that a long label never covers a button beside it.
base::Ref<engine::Text> AddText(Node& node, const PaddingOffsets& margins) {
    const auto text = node.Add<engine::Text>();
    // The margins move the corners inwards from a rectangle that covers its parent, so those of
    // the upper right corner are negated. `BUTTON_MARGINS` gives (12, 8) at the lower left and
    // (-12, -4) at the upper right.
    text->GetRect().SetOffsets(Vec2(margins.left, margins.bottom), -Vec2(margins.right, margins.top));
    text->SetCatchesTouches(false);
    return text;
}

/// It shrinks rather than lose a word.
base::Ref<engine::Text> AddLabel(Node& element, const PaxSymbol& symbol, const PaddingOffsets& margins = {}) {
    // The symbol's padding replaces the given margins as a whole. On a button, a padding of only 5
    // on the left gives 5, 0, 0, 0 and not 5, 12, 4, 8.
    const auto text = AddText(AddBackdrop(element, "#Text"), symbol.padding.value_or(margins));
    text->SetBestFit(true);
    text->SetMinSize(SMALLEST_FONT);
    return text;
}

/// For a label on a coloured face. A dark one would only be smeared.
void ShadeIfLight(engine::Text& label, const PaxSymbol& symbol) {
    // Green alone stands for brightness. A symbol without a font gets no shadow.
    if (symbol.font && symbol.font->ColorConfiguration()->Color().g > 0.5F) {
        label.SetShadow(LABEL_SHADOW);
    }
}

// Heights stay with the children unless the caller takes control of them too, as
// `AssembleDynamicText` does.
base::Ref<engine::VerticalLayoutGroup> AddColumn(Node& node) {
    const auto column = node.Add<engine::VerticalLayoutGroup>();
    column->SetControlWidth(true);
    column->SetExpandWidth(true);
    return column;
}

// The callers have put a layout group on the node, from which the preferred height comes.
void FitHeightToContent(Node& node) {
    node.Add<engine::SizeFitter>()->SetVerticalFit(engine::FitMode::PreferredSize);
}

/// Only the graphics that the layer asks for.
void AssembleContainer(Node& node, const PaxSymbol& symbol) {
    if (symbol.image) {
        AddPicture(node);
    }
    if (!symbol.text.empty()) {
        AddLabel(node, symbol);
    }
}

// Unlike in a plain container, the picture node is made even when the symbol has no image.
void AssembleImage(Node& node, const PaxSymbol& symbol) {
    AddPicture(node);
    if (!symbol.text.empty()) {
        AddLabel(node, symbol);
    }
}

// An icon is scaled as a whole and keeps its proportions, and it lets touches through to what lies
// behind it.
void AssembleIcon(Node& node, const PaxSymbol& /*symbol*/) {
    const auto picture = AddPicture(node);
    picture->SetType(engine::ImageType::Simple);
    picture->SetPreserveAspect(true);
    picture->SetCatchesTouches(false);
}

// The label is made even for an empty text, so there is one to fill in later.
void AssembleText(Node& node, const PaxSymbol& symbol) {
    if (symbol.image) {
        AddPicture(node);
    }
    AddLabel(node, symbol);
}

void AssembleDynamicText(Node& node, const PaxSymbol& symbol) {
    // The column takes its height from the text and the fitter passes that on to the element,
    // which therefore grows with its text.
    AddColumn(node)->SetControlHeight(true);
    FitHeightToContent(node);
    if (symbol.image) {
        AddPicture(node);
    }
    // A plain part and not a backdrop, because the group must count the text in its height. The
    // picture above is a backdrop and adds nothing to it.
    AddText(AddPart(node, "#Text"), {})->SetVerticalWrap(engine::VerticalWrap::Overflow);
}

void AssembleButton(Node& node, const PaxSymbol& symbol) {
    if (!symbol.image) {
        // Without an image the touch area is what catches the touches. The picture node is still
        // made, since the button needs a target.
        node.Add<TouchArea>();
    }
    node.Add<engine::Button>()->SetTarget(AddPicture(node));
    ShadeIfLight(*AddLabel(node, symbol, BUTTON_MARGINS), symbol);
}

void AssembleSlider(Node& node, const PaxSymbol& /*symbol*/) {
    const auto addTrack = [&node](const char* name) -> Node& {
        Node& track = AddPart(node, name);
        // Both anchors lie at half the height, so the track follows the slider's width and keeps
        // its own height: a slider of 200 by 60 gets a track of 200 by 24.
        RectTransform::Of(track).SetAnchors({0, 0.5F}, {1, 0.5F});
        RectTransform::Of(track).SetSizeDelta({0, TRACK_HEIGHT});
        return track;
    };
    node.Add<TouchArea>();
    AddImage(addTrack("#Background"));
    const auto fill = AddImage(AddPart(addTrack("#FillArea"), "#Fill"));
    // The handle hangs from the element itself and not from a track, so `TRACK_HEIGHT` does not
    // limit it.
    const auto handle = AddImage(AddPart(node, "#Handle"));
    handle->SetType(engine::ImageType::Simple);
    handle->SetPreserveAspect(true);

    const auto slider = node.Add<engine::Slider>();
    slider->SetParts(&fill->GetRect(), &handle->GetRect());
    slider->SetTarget(handle);
}

void AssembleProgress(Node& node, const PaxSymbol& symbol) {
    AddImage(node);
    // With its right anchor at 0 the bar starts with no width. An anchor at 0.4 would fill 40
    // percent.
    AddImage(AddPart(node, "#Foreground"))->GetRect().SetAnchorMax({0, 1});
    if (!symbol.text.empty()) {
        ShadeIfLight(*AddLabel(node, symbol), symbol);
    }
}

void AssembleInput(Node& node, const PaxSymbol& symbol) {
    node.Add<TouchArea>();
    AddPicture(node);
    // Text and placeholder share the margins, so that typed text begins where the placeholder did.
    const PaddingOffsets margins = symbol.padding.value_or(PaddingOffsets());
    const auto text = AddText(AddPart(node, "#Text"), margins);
    const auto placeholder = AddText(AddPart(node, "#Placeholder"), margins);
    const auto field = node.Add<PaxInputField>();
    field->SetTextGraphic(text);
    field->SetPlaceholder(placeholder);
}

void AssembleMask(Node& node, const PaxSymbol& symbol) {
    Node& content = AddPart(node, "#Content");
    if (symbol.image) {
        AddImage(content);
    }
    // The image gives the mask its shape but is not drawn itself.
    content.Add<engine::Mask>()->SetShowGraphic(false);
}

void AssembleColumn(Node& node, const PaxSymbol& symbol) {
    AddColumn(node);
    AssembleContainer(node, symbol);
}

void AssembleFittedColumn(Node& node, const PaxSymbol& symbol) {
    AssembleColumn(node, symbol);
    // A layer that stretches in height takes it from its parent, and a fitter would work against
    // that.
    if (!symbol.hasStretchY) {
        FitHeightToContent(node);
    }
}

/// Its visible children share its width.
void AssembleEqualColumns(Node& node, const PaxSymbol& symbol) {
    const auto row = node.Add<engine::HorizontalLayoutGroup>();
    row->SetControlWidth(true);
    row->SetControlHeight(true);
    row->SetExpandWidth(true);
    row->SetExpandHeight(true);
    AssembleContainer(node, symbol);
}

/// Without spacing the tabs stay where they are drawn.
void AssembleTabs(Node& node, const PaxSymbol& symbol) {
    (symbol.spacing != 0 ? AssembleEqualColumns : AssembleContainer)(node, symbol);
}

void AssembleGrid(Node& node, const PaxSymbol& symbol) {
    node.Add<engine::GridLayoutGroup>();
    FitHeightToContent(node);
    AssembleContainer(node, symbol);
}

/// Gives the content, which hangs from the top left and spans the view across the scrolling axis.
Node& AddScrolling(Node& node, const PaxSymbol& symbol, engine::Axis axis) {
    // It covers the whole view, so a drag can also begin in a gap between the rows.
    node.Add<TouchArea>();
    AssembleContainer(node, symbol);
    Node& viewport = AddPart(node, "#Viewport");
    viewport.Add<engine::Mask>();

    RectTransform& content = RectTransform::Of(AddPart(viewport, "#Content"));
    const bool isVertical = axis == engine::VERTICAL;
    // A vertical list is anchored from (0, 1) to (1, 1), the whole top edge. A horizontal one is
    // anchored from (0, 0) to (0, 1), the whole left edge.
    content.SetAnchors({0, isVertical ? 1 : 0}, {isVertical ? 1 : 0, 1});
    // With the pivot at the upper left, content that gets longer grows down or to the right and
    // its start stays in place.
    content.SetPivot({0, 1});

    const auto scroll = node.Add<engine::ScrollRect>();
    scroll->SetContent(&content);
    scroll->SetVertical(isVertical);
    scroll->SetHorizontal(!isVertical);
    return content.GetNode();
}

void AssembleScrollview(Node& node, const PaxSymbol& symbol) {
    Node& content = AddScrolling(node, symbol, engine::VERTICAL);
    // The group belongs on the content and not on the element, whose own children are the viewport
    // and the backdrops.
    AddColumn(content)->SetSpacing(symbol.spacing);
    FitHeightToContent(content);
}

void AssembleHScrollView(Node& node, const PaxSymbol& symbol) {
    Node& content = AddScrolling(node, symbol, engine::HORIZONTAL);
    content.Add<engine::HorizontalLayoutGroup>();
    content.Add<engine::SizeFitter>()->SetHorizontalFit(engine::FitMode::PreferredSize);
}

}  // namespace

const ElementTemplate* GetTemplate(std::string_view name) {
    // Built on the first call and never changed, so the pointers handed out stay valid. An entry
    // without a second value holds layout children.
    static const std::unordered_map<std::string_view, ElementTemplate> templates = {
        {"SimplePlaceholder", {AssembleContainer}},
        {"Container", {AssembleContainer}},
        {"Image", {AssembleImage}},
        {"Icon", {AssembleIcon}},
        {"Text", {AssembleText}},
        {"DynamicText", {AssembleDynamicText}},
        {"Button", {AssembleButton}},
        {"Tabs", {AssembleTabs}},
        {"Slider", {AssembleSlider, false}},
        {"InputText", {AssembleInput}},
        {"Progress", {AssembleProgress}},
        {"Mask", {AssembleMask}},
        {"VGroup", {AssembleColumn}},
        {"Stack", {AssembleFittedColumn}},
        {"HGroup", {AssembleEqualColumns}},
        {"List", {AssembleFittedColumn, false}},
        {"HList", {AssembleEqualColumns, false}},
        {"Grid", {AssembleGrid, false}},
        {"Scrollview", {AssembleScrollview}},
        {"HScrollView", {AssembleHScrollView}},
        {"HScrollSnap", {AssembleHScrollView, false}},
    };
    const auto found = templates.find(name);
    return found == templates.end() ? nullptr : &found->second;
}

}  // namespace tidecrown
