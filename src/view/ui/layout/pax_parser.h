#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "view/ui/layout/layout_values.h"

namespace pugi {
class xml_node;
}

namespace tidecrown {

/// A layout that cannot be read.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the layers of an SVG layout. A layer's name is "Id;name=value;name=value". What is malformed
/// throws `LayoutError`.
class PaxParser {
public:
    static constexpr std::string_view ParameterNameType = "type";
    static constexpr std::string_view ParameterNameSize = "size";
    static constexpr std::string_view ParameterNameFill = "fill";
    static constexpr std::string_view ParameterNameFillMethod = "fillMethod";
    static constexpr std::string_view ParameterNameFillOrigin = "fillOrigin";
    static constexpr std::string_view ParameterNameFillClockwise = "clockwise";
    static constexpr std::string_view ParameterNameAlign = "align";
    static constexpr std::string_view ParameterNamePadding = "padding";
    static constexpr std::string_view ParameterNameSpacing = "spacing";
    static constexpr std::string_view ParameterNameImage = "image";
    static constexpr std::string_view ParameterNameColor = "color";
    static constexpr std::string_view ParameterNameFont = "font";
    static constexpr std::string_view ParameterNameFormatting = "formatting";
    static constexpr std::string_view ParameterNamePivot = "pivot";
    static constexpr std::string_view ParameterNameDepth = "depth";
    static constexpr std::string_view ParameterNameClickable = "clickable";
    static constexpr std::string_view ParameterNameCustomData = "customData";
    static constexpr std::string_view ParameterNameAnchor = "anchor";
    static constexpr std::string_view ParameterNameStretch = "stretch";
    static constexpr std::string_view ParameterNameLimit = "limit";
    static constexpr std::string_view ParameterNameOrder = "order";

    /// The root layer, which keeps its document alive.
    using RootLayer = std::shared_ptr<const pugi::xml_node>;

    struct FillDetails {
        ImageFillMethod method = ImageFillMethod::Horizontal;
        int origin = 0;
    };

    static RootLayer GetSymbolDOMByPath(std::string_view path);
    static RootLayer GetSymbolDOMBySource(std::string_view text);

    static bool IsSymbolSource(const pugi::xml_node& node);
    /// The layer's name.
    static std::string_view GetParametersSource(const pugi::xml_node& node);
    /// The `id` attribute, which is not the element's id.
    static std::string_view ParseId(const pugi::xml_node& node);
    static std::string_view ParseId(std::string_view layerName);

    static bool HasAnyParameter(std::string_view layerName);
    static bool HasParameter(std::string_view layerName, std::string_view name);
    /// The first place where `name` occurs counts, even inside the id or another parameter.
    static std::string_view ParseParameter(std::string_view layerName, std::string_view name);

    static engine::Vec2 ParseSize(std::string_view layerName, const pugi::xml_node& node);
    static engine::Vec2 ParseSizeDefault(const pugi::xml_node& node);
    /// Only "translate(x y)" and "translate(x)" give an offset.
    static engine::Vec2 ParsePositionFromTranslate(const pugi::xml_node& node);
    /// The translate of the layer's rectangle.
    static engine::Vec2 ParseOffset(const pugi::xml_node& node);
    static bool HasBorderDefinitionInChildren(const pugi::xml_node& node);
    /// The runs of text, one to a line. An untyped layer has none.
    static std::string ParseText(const pugi::xml_node& node, std::string_view elementType);

    // These give the default for a parameter that is absent.
    static float ParseSpacing(std::string_view layerName);
    static float ParseDepth(std::string_view layerName);
    static int ParseInteger(std::string_view layerName, std::string_view name);
    static std::optional<PaddingOffsets> ParsePadding(std::string_view layerName);
    static std::string ParseFormatting(std::string_view layerName);
    static std::string ParseCustomData(std::string_view layerName);
    static ImageFillType ParseFill(std::string_view layerName);
    static FillDetails ParseFillDetails(std::string_view layerName);
    static AnchorPoint ParseAlign(std::string_view layerName);
    static AnchorPoint ParseAnchor(std::string_view layerName);
    static engine::Vec2 ParsePivot(std::string_view layerName);
    static std::optional<bool> ParseClickable(std::string_view layerName);
    static bool HasStretchX(std::string_view layerName);
    static bool HasStretchY(std::string_view layerName);
    static bool ParseBooleanParameter(std::string_view value, bool fallback);
};

}  // namespace tidecrown
