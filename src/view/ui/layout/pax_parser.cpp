/*
 * Loads an SVG layout and reads element settings out of its layers. `GetSymbolDOMByPath` or
 * `GetSymbolDOMBySource` comes first and gives the root layer; `GetParametersSource` then gives a
 * layer's name, which the parameter readers take apart, while sizes, offsets and text come from
 * the XML node itself. Parameters are found through `ParseParameter`, and `Require` turns a value
 * that cannot be read into a `LayoutError`. The string views returned for a node point into the
 * document, so they last only as long as a root layer is held.
 */
#include "view/ui/layout/pax_parser.h"

#include <algorithm>
#include <array>
#include <regex>

#include <pugixml.hpp>

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/resources/resources.h"
#include "model/game/helpers/utils.h"

namespace tidecrown {
namespace {

constexpr const char* AttributeNameDataName = "data-name";
constexpr const char* AttributeNameId = "id";
constexpr const char* AttributeNameTransform = "transform";
constexpr const char* AttributeNameViewBox = "viewBox";
constexpr const char* AttributeNameWidth = "width";
constexpr const char* AttributeNameHeight = "height";
constexpr const char* NodeNameTSpan = "tspan";
constexpr const char* NodeNameRect = "rect";
// Only these elements count as layers. Paths, circles and the like are passed over when a root or
// a size is looked for.
constexpr std::array<std::string_view, 4> ValidSymbolSourceNodeNames = {"svg", NodeNameRect, "text", "g"};

// In these five lists the place of a name is the number that `ParseFillDetails` gives, so their
// order matters. "Left" is 0 here, 1 in `Origin180` and 3 in `Origin360`.
NAMED_ENUM(OriginHorizontal, Left, Right);
NAMED_ENUM(OriginVertical, Bottom, Top);
NAMED_ENUM(Origin90, BottomLeft, TopLeft, TopRight, BottomRight);
NAMED_ENUM(Origin180, Bottom, Left, Top, Right);
NAMED_ENUM(Origin360, Bottom, Right, Top, Left);

// A null node has another type and gives false, so callers may pass a child or sibling that does
// not exist.
bool IsNamed(const pugi::xml_node& node, std::string_view name) {
    return node.type() == pugi::node_element && node.name() == name;
}

template <class T>
T Require(const std::optional<T>& parsed, std::string_view name, std::string_view value) {
    if (!parsed) {
        throw LayoutError(fmt::format("\"{}\" is no value of {}", value, name));
    }
    return *parsed;
}

float ParseDecimal(std::string_view name, std::string_view value) {
    return Require(base::ParseFloat(value), name, value);
}

// An absent parameter and one with an empty value both give 0. Only a value that is there and is
// no number throws.
float DecimalParameter(std::string_view layerName, std::string_view name) {
    const std::string_view value = PaxParser::ParseParameter(layerName, name);
    return value.empty() ? 0 : ParseDecimal(name, value);
}

AnchorPoint AnchorParameter(std::string_view layerName, std::string_view name, AnchorPoint fallback) {
    const std::string_view value = PaxParser::ParseParameter(layerName, name);
    return value.empty() ? fallback : Require(base::ParseEnum<AnchorPoint>(value), name, value);
}

pugi::xml_node GetSymbolSource(const pugi::xml_node& node) {
    const auto isRoot = [](const pugi::xml_node& candidate) {
        return candidate.attribute(AttributeNameDataName) && PaxParser::IsSymbolSource(candidate);
    };
    // `find_node` looks only at descendants, so the node itself is tested first. The search goes
    // depth first, and the first layer with a `data-name` wins, even if that name is empty.
    return isRoot(node) ? node : node.find_node(isRoot);
}

/// The layer's own length, else that of its first rectangle, else the largest among its layers.
int RectangleLength(const pugi::xml_node& node, const char* attribute) {
    // The attribute's presence decides, not its value: a width of 0 is taken as it is.
    if (const pugi::xml_attribute own = node.attribute(attribute)) {
        return base::ToInt(ParseDecimal(attribute, own.value()));
    }
    if (const pugi::xml_node rectangle = node.child(NodeNameRect)) {
        // Only the first rectangle is asked. If it lacks the attribute the result is 0, and its
        // siblings are not tried.
        return RectangleLength(rectangle, attribute);
    }
    int largest = 0;
    for (const pugi::xml_node& child : node) {
        if (PaxParser::IsSymbolSource(child)) {
            // Positions play no part: two layers 80 and 120 wide give 120, whether they overlap or
            // lie side by side.
            largest = std::max(largest, RectangleLength(child, attribute));
        }
    }
    return largest;
}

engine::Vec2 RectangleSize(const pugi::xml_node& node) {
    // Each length is sought by itself, so the two may come from different layers. Layers of 80 by
    // 40 and 60 by 50 give 80 by 50.
    return {RectangleLength(node, AttributeNameWidth), RectangleLength(node, AttributeNameHeight)};
}

bool HasBorderDefinition(const pugi::xml_node& node) {
    const pugi::xml_node first = node.first_child();
    const pugi::xml_node second = first.next_sibling();
    // There must be two rectangles and nothing else. Indentation makes no nodes, but a comment
    // does and so breaks the pair.
    return IsNamed(first, NodeNameRect) && IsNamed(second, NodeNameRect) && !second.next_sibling();
}

std::string InnerText(const pugi::xml_node& node) {
    // The document is parsed with its comments, which must not end up in the text. An element has
    // no value of its own and adds only what its children hold.
    std::string text = node.type() == pugi::node_comment ? "" : node.value();
    for (const pugi::xml_node& child : node) {
        text += InnerText(child);
    }
    return text;
}

std::string GetText(const pugi::xml_node& node) {
    if (node.type() != pugi::node_element) {
        throw LayoutError(fmt::format("\"{}\" stands outside a tspan", node.value()));
    }
    if (IsNamed(node, NodeNameTSpan)) {
        return InnerText(node);
    }
    std::vector<std::string> lines;
    for (const pugi::xml_node& child : node) {
        // A child with a type is an element in its own right, and its text belongs to that element
        // and not to this one.
        if (PaxParser::HasParameter(PaxParser::GetParametersSource(child), PaxParser::ParameterNameType)) {
            continue;
        }
        // Empty runs leave no blank line: "A", "" and "B" become two lines.
        if (std::string line = GetText(child); !line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return base::Join(lines, "\n");
}

/// The digits after the first `side` that has any.
int PaddingSide(std::string_view layerName, std::string_view side) {
    // In "leftmenu;padding=left8top4" the first "left" has no digit after it, so the search goes
    // on to the second and gives 8. A minus sign is no digit either, so negative padding is not
    // read.
    for (size_t at = layerName.find(side); at != std::string_view::npos; at = layerName.find(side, at + 1)) {
        const std::string_view rest = layerName.substr(at + side.size());
        if (const std::string_view digits = rest.substr(0, rest.find_first_not_of("0123456789")); !digits.empty()) {
            return Require(base::ParseInt(digits), side, digits);
        }
    }
    return 0;
}

const base::EnumTable& OriginsOf(ImageFillMethod method) {
    // In the order of `ImageFillMethod`, whose number is the index. A method beyond the five would
    // throw `std::out_of_range` and not `LayoutError`.
    static const std::array tables = {&base::EnumTableOf<OriginHorizontal>(), &base::EnumTableOf<OriginVertical>(),
                                      &base::EnumTableOf<Origin90>(), &base::EnumTableOf<Origin180>(),
                                      &base::EnumTableOf<Origin360>()};
    return *tables.at(static_cast<size_t>(method));
}

}  // namespace

PaxParser::RootLayer PaxParser::GetSymbolDOMByPath(std::string_view path) {
    const auto file = engine::Resources::Source().Open(path, {".svg"});
    if (!file) {
        throw LayoutError("there is no such layout");
    }
    return GetSymbolDOMBySource(file->content);
}

PaxParser::RootLayer PaxParser::GetSymbolDOMBySource(std::string_view text) {
    // Keeps the parsed tree and the handle to its root layer together, so that one shared pointer
    // can own both.
    struct Document {
        pugi::xml_document xml;
        pugi::xml_node root;
    };
    const auto document = std::make_shared<Document>();
    // `load_buffer` copies the text, so the caller's buffer may go once this returns.
    if (const auto result = document->xml.load_buffer(text.data(), text.size(), pugi::parse_full); !result) {
        throw LayoutError(fmt::format("{} at byte {}", result.description(), result.offset));
    }
    // The SVG element has to come first in the text, because `parse_full` also makes nodes of a
    // declaration or a leading comment and only the first node is searched.
    document->root = GetSymbolSource(document->xml.first_child());
    if (!document->root) {
        throw LayoutError("the first node holds no named layer");
    }
    // The pointer leads to the root but shares ownership of the whole document, which is freed
    // with the last copy.
    return {document, &document->root};
}

bool PaxParser::IsSymbolSource(const pugi::xml_node& node) {
    return std::ranges::any_of(ValidSymbolSourceNodeNames, [&](std::string_view name) { return IsNamed(node, name); });
}

std::string_view PaxParser::GetParametersSource(const pugi::xml_node& node) {
    // A missing attribute gives an empty view, which the parameter readers take as a name without
    // parameters.
    return node.attribute(AttributeNameDataName).value();
}

std::string_view PaxParser::ParseId(const pugi::xml_node& node) {
    return node.attribute(AttributeNameId).value();
}

std::string_view PaxParser::ParseId(std::string_view layerName) {
    // A name without a separator has no id: "Icon;type=Icon" gives "Icon", but "Icon" alone gives
    // an empty view.
    return layerName.substr(0, HasAnyParameter(layerName) ? layerName.find(';') : 0);
}

bool PaxParser::HasAnyParameter(std::string_view layerName) {
    const size_t separator = layerName.find(';');
    // A separator at the very start does not count, since no id comes before it. "Box;" does
    // count, though nothing follows.
    return separator != std::string_view::npos && separator > 0;
}

bool PaxParser::HasParameter(std::string_view layerName, std::string_view name) {
    // A parameter without a value, such as "size" or "size=", counts as absent.
    return !ParseParameter(layerName, name).empty();
}

std::string_view PaxParser::ParseParameter(std::string_view layerName, std::string_view name) {
    // A plain search for the characters, so `fill` has to be written before `fillMethod`: in
    // "Bar;fillMethod=Vertical;fill=sliced" a search for "fill" gives "Vertical".
    const size_t start = layerName.find(name);
    if (start == std::string_view::npos) {
        return {};
    }
    // For the last parameter no semicolon is found, and the huge count that results is cut by
    // `substr` to the end of the name.
    const std::string_view parameter = layerName.substr(start, layerName.find(';', start) - start);
    const size_t equals = parameter.find('=');
    return equals == std::string_view::npos ? std::string_view() : parameter.substr(equals + 1);
}

engine::Vec2 PaxParser::ParseSize(std::string_view layerName, const pugi::xml_node& node) {
    // The value of `size` is not read. Its presence makes the rectangles decide, even where the
    // layer has a viewBox.
    return HasParameter(layerName, ParameterNameSize) ? RectangleSize(node) : ParseSizeDefault(node);
}

engine::Vec2 PaxParser::ParseSizeDefault(const pugi::xml_node& node) {
    const pugi::xml_attribute viewBox = node.attribute(AttributeNameViewBox);
    if (!viewBox) {
        return RectangleSize(node);
    }
    // The fields are origin x, origin y, width and height, parted by spaces: "0 0 640 360" gives
    // 640 by 360. With commas instead there is only one field, which throws.
    const std::vector<std::string> fields = base::Split(viewBox.value(), " ");
    if (fields.size() < 4) {
        throw LayoutError(fmt::format("the viewBox \"{}\" has fewer than four numbers", viewBox.value()));
    }
    return {ParseDecimal(AttributeNameViewBox, fields[2]), ParseDecimal(AttributeNameViewBox, fields[3])};
}

engine::Vec2 PaxParser::ParsePositionFromTranslate(const pugi::xml_node& node) {
    // The two numbers must be parted by exactly one space. "translate(10, 20)" matches neither
    // pattern and counts as no offset.
    static const std::regex transformRegex(R"(translate\((-*\d+\.*\d*) (-*\d+\.*\d*)\))");
    static const std::regex transformSimpleRegex(R"(translate\((-*\d+\.*\d*)\))");

    const char* transform = node.attribute(AttributeNameTransform).value();
    if (*transform == '\0') {
        return {0, 0};
    }
    std::cmatch match;
    // It reads whatever the latest search left in `match`, so it may be called only after a search
    // that succeeded.
    const auto number = [&](int group) { return ParseDecimal(AttributeNameTransform, match.str(group)); };
    if (std::regex_search(transform, match, transformRegex)) {
        return {number(1), number(2)};
    }
    return {std::regex_search(transform, match, transformSimpleRegex) ? number(1) : 0, 0};
}

engine::Vec2 PaxParser::ParseOffset(const pugi::xml_node& node) {
    // The layer's own transform is not read unless the layer is a rectangle. Without a rectangle
    // the offset is (0, 0).
    return ParsePositionFromTranslate(IsNamed(node, NodeNameRect) ? node : node.child(NodeNameRect));
}

bool PaxParser::HasBorderDefinitionInChildren(const pugi::xml_node& node) {
    // This asks whether one of the direct children consists of two rectangles. A pair lying
    // directly in the node does not count.
    return !node.find_child(HasBorderDefinition).empty();
}

std::string PaxParser::ParseText(const pugi::xml_node& node, std::string_view elementType) {
    // For an untyped layer the tree is not walked at all, so loose text in it does not throw.
    return elementType.empty() ? "" : GetText(node);
}

float PaxParser::ParseSpacing(std::string_view layerName) {
    return DecimalParameter(layerName, ParameterNameSpacing);
}

float PaxParser::ParseDepth(std::string_view layerName) {
    return DecimalParameter(layerName, ParameterNameDepth);
}

int PaxParser::ParseInteger(std::string_view layerName, std::string_view name) {
    const std::string_view value = ParseParameter(layerName, name);
    return value.empty() ? 0 : Require(base::ParseInt(value), name, value);
}

std::optional<PaddingOffsets> PaxParser::ParsePadding(std::string_view layerName) {
    // No padding is not the same as zero padding: here the element keeps its default margins,
    // while a padding that names no side sets all four to 0.
    if (!HasParameter(layerName, ParameterNamePadding)) {
        return std::nullopt;
    }
    return PaddingOffsets{PaddingSide(layerName, "left"), PaddingSide(layerName, "right"),
                          PaddingSide(layerName, "top"), PaddingSide(layerName, "bottom")};
}

std::string PaxParser::ParseFormatting(std::string_view layerName) {
    // The pattern may stand anywhere in the value and in either case, so "number" passes because
    // of its "num", while "full_x" does not.
    static const std::regex formattingRegex("num|abr|full_[dhms]", std::regex::icase);

    std::string value(ParseParameter(layerName, ParameterNameFormatting));
    if (!value.empty() && !std::regex_search(value, formattingRegex)) {
        // A wrong format is logged and dropped, where other wrong values stop the layout with an
        // error.
        base::Log::Error("Unrecognized formatting pattern for symbol {}", ParseId(layerName));
        return {};
    }
    return value;
}

std::string PaxParser::ParseCustomData(std::string_view layerName) {
    return std::string(ParseParameter(layerName, ParameterNameCustomData));
}

ImageFillType PaxParser::ParseFill(std::string_view layerName) {
    const std::string_view value = ParseParameter(layerName, ParameterNameFill);
    if (value.empty()) {
        return ImageFillType::Simple;
    }
    // Layouts may write the type with a small first letter: "sliced" becomes "Sliced". The error
    // still quotes the value as written.
    const std::string member = base::ToUpper(value.substr(0, 1)).append(value.substr(1));
    return Require(base::ParseEnum<ImageFillType>(member), ParameterNameFill, value);
}

PaxParser::FillDetails PaxParser::ParseFillDetails(std::string_view layerName) {
    // The method is read first, because it decides in which list the origin's name is looked up.
    const auto method = Utils::TryParse<ImageFillMethod>(ParseParameter(layerName, ParameterNameFillMethod));
    const std::string_view origin = ParseParameter(layerName, ParameterNameFillOrigin);
    return {method, origin.empty() ? 0 : Utils::TryParse(OriginsOf(method), origin, 0)};
}

AnchorPoint PaxParser::ParseAlign(std::string_view layerName) {
    return AnchorParameter(layerName, ParameterNameAlign, AnchorPoint::MiddleCenter);
}

AnchorPoint PaxParser::ParseAnchor(std::string_view layerName) {
    return AnchorParameter(layerName, ParameterNameAnchor, AnchorPoint::MiddleCenter);
}

engine::Vec2 PaxParser::ParsePivot(std::string_view layerName) {
    // The default, the upper left, becomes (0, 1), as heights count from the bottom.
    return PointOf(AnchorParameter(layerName, ParameterNamePivot, AnchorPoint::UpperLeft));
}

std::optional<bool> PaxParser::ParseClickable(std::string_view layerName) {
    const std::string_view value = ParseParameter(layerName, ParameterNameClickable);
    // An empty result means that the layer leaves the matter open. Once a value is given, anything
    // but "false" makes it clickable, "yes" included.
    return value.empty() ? std::nullopt : std::optional(ParseBooleanParameter(value, true));
}

bool PaxParser::HasStretchX(std::string_view layerName) {
    // One letter anywhere in the value is enough, so "xy" stretches both ways.
    return ParseParameter(layerName, ParameterNameStretch).find_first_of("xX") != std::string_view::npos;
}

bool PaxParser::HasStretchY(std::string_view layerName) {
    return ParseParameter(layerName, ParameterNameStretch).find_first_of("yY") != std::string_view::npos;
}

bool PaxParser::ParseBooleanParameter(std::string_view value, bool fallback) {
    const std::string word = base::ToLower(base::Trim(value));
    // The fallback decides for words that are neither "true" nor "false": "yes" gives true with a
    // fallback of true, and false without.
    return word == "true" || (fallback && word != "false");
}

}  // namespace tidecrown
