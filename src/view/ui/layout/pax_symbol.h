#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "view/ui/layout/layout_values.h"

namespace pugi {
class xml_node;
}

namespace tidecrown {

class ColorConfiguration;
class FontConfiguration;
class SpriteConfig;

/// One element of a screen, as its layout draws it: from the top left, y downwards. Nothing changes
/// a symbol once its tree is built, and elements hand it out read-only.
class PaxSymbol final : public base::Object {
public:
    static constexpr std::string_view ELEMENT_TYPE_CONTAINER = "Container";

    /// Builds the whole tree below a root layer.
    explicit PaxSymbol(const pugi::xml_node& node, PaxSymbol* parentSymbol = nullptr);

    /// The ids from the root to this element.
    [[nodiscard]] std::string GetFullName(std::string_view separator = ">") const;

    std::string id;
    std::string elementType;  // empty for an untyped root
    base::Weak<PaxSymbol> parent;
    /// The typed layers below this one, reached through untyped layers only.
    std::vector<base::Ref<PaxSymbol>> children;

    engine::Vec2 size{0};
    engine::Vec2 position{0};  // from the parent's corner
    engine::Vec2 globalPosition{0};
    engine::Vec2 pivot{0, 1};
    bool hasAnchor = false;
    AnchorPoint anchor = AnchorPoint::MiddleCenter;
    bool hasStretchX = false;
    bool hasStretchY = false;
    std::optional<PaddingOffsets> padding;
    float spacing = 0;
    float depth = 0;
    int sortingOrder = 0;

    const SpriteConfig* image = nullptr;
    const ColorConfiguration* color = nullptr;
    ImageFillType fill = ImageFillType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = false;

    std::string text;  // normally a key
    const FontConfiguration* font = nullptr;
    AnchorPoint align = AnchorPoint::MiddleCenter;
    std::string formatting;  // of a duration
    int characterLimit = 0;

    std::optional<bool> clickable;
    std::string customData;

    /// Whether the elements built from this symbol can all be copied (see `BaseComponent::IsCopyable`); unknown
    /// until they have been built once.
    std::optional<bool> copyable;

private:
    void ReadPlacement(const pugi::xml_node& node, std::string_view layerName);
    void ReadImage(std::string_view layerName);
    void ReadText(const pugi::xml_node& node, std::string_view layerName);
    void ReadChildren(const pugi::xml_node& node);

    engine::Vec2 _translation{0};  // of all the layers from below the root to this one
};

/// Turns a layout into its tree of symbols. Throws `LayoutError`.
class PaxBuilder {
public:
    static constexpr std::string_view PathToSVG = "PaxResearch/SVG/";

    [[nodiscard]] static base::Ref<PaxSymbol> BuildFromSVG(std::string_view screenName);
    [[nodiscard]] static base::Ref<PaxSymbol> BuildFromSource(std::string_view source);
};

}  // namespace tidecrown
