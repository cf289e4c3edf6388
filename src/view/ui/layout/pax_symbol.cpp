/*
 * Reads a layout's XML layers into a tree of symbols. The constructor settles a layer's id and
 * type, reads its placement, picture and text, then constructs a symbol for its child layers, so
 * that building the root builds everything below it by recursion. Layers without a type are built
 * like the rest but dissolved afterwards, their children moving up into the symbol above.
 * Positions are summed from the root downwards and made relative to the parent once the final
 * parent is known. Errors gather their context on the way out: the element's full name here, the
 * layout's path in `BuildFromSVG`.
 */
#include "view/ui/layout/pax_symbol.h"

#include <pugixml.hpp>

#include "base/log.h"
#include "model/registry/colors.h"
#include "model/registry/fonts.h"
#include "model/registry/sprites.h"
#include "view/ui/layout/pax_parser.h"

namespace tidecrown {
namespace {

/// A registry's entry for a parameter; null when the layer has none.
template <class Lookup>
auto Registered(std::string_view layerName, std::string_view parameter, Lookup lookup) {
    const std::string name(PaxParser::ParseParameter(layerName, parameter));
    // A parameter that is absent or empty skips the lookup, so the registry is not asked for an
    // empty name.
    return name.empty() ? nullptr : lookup(name);
}

}  // namespace

// The parent is set before anything is read, because `GetFullName` walks it for the warning and
// the errors below.
PaxSymbol::PaxSymbol(const pugi::xml_node& node, PaxSymbol* parentSymbol) : parent(parentSymbol) {
    const std::string_view layerName = PaxParser::GetParametersSource(node);
    id = PaxParser::ParseId(layerName);
    if (PaxParser::HasAnyParameter(layerName)) {
        const std::string_view type = PaxParser::ParseParameter(layerName, PaxParser::ParameterNameType);
        // A layer with some parameter but no type becomes a container. One with no parameters
        // keeps an empty type, which is the mark by which `ReadChildren` dissolves it.
        elementType = type.empty() ? ELEMENT_TYPE_CONTAINER : type;
    }
    if (PaxParser::HasBorderDefinitionInChildren(node)) {
        base::Log::Warning("PaxParser: {}:{} contains border definition, it may lead to layouting problems",
                           GetFullName(), PaxParser::ParseId(node));
    }
    // `ReadChildren` stays outside this block: an error from a child already carries its full
    // name, and catching it here would add another prefix at each ancestor.
    try {
        ReadPlacement(node, layerName);
        ReadImage(layerName);
        ReadText(node, layerName);
    } catch (const LayoutError& error) {
        throw LayoutError(fmt::format("{}: {}", GetFullName(), error.what()));
    }
    clickable = PaxParser::ParseClickable(layerName);
    customData = PaxParser::ParseCustomData(layerName);
    // This comes last because the children read this symbol's translation and global position.
    ReadChildren(node);
}

std::string PaxSymbol::GetFullName(std::string_view separator) const {
    // With ids A, B and C from the root down, this gives "A>B>C". While the tree is being built
    // the name still includes untyped layers; once a symbol has been moved up, it no longer does.
    return parent ? parent->GetFullName(separator).append(separator).append(id) : id;
}

void PaxSymbol::ReadPlacement(const pugi::xml_node& node, std::string_view layerName) {
    if (parent) {
        // The root's own translation is left out, so coordinates start at its corner. Only
        // translations are handed down: the offset added below moves this element but not the
        // origin its children count from.
        _translation = parent->_translation + PaxParser::ParsePositionFromTranslate(node);
    }
    position = globalPosition = _translation + PaxParser::ParseOffset(node);
    size = PaxParser::ParseSize(layerName, node);
    pivot = PaxParser::ParsePivot(layerName);
    hasAnchor = PaxParser::HasParameter(layerName, PaxParser::ParameterNameAnchor);
    anchor = PaxParser::ParseAnchor(layerName);
    hasStretchX = PaxParser::HasStretchX(layerName);
    hasStretchY = PaxParser::HasStretchY(layerName);
    padding = PaxParser::ParsePadding(layerName);
    spacing = PaxParser::ParseSpacing(layerName);
    depth = PaxParser::ParseDepth(layerName);
    sortingOrder = PaxParser::ParseInteger(layerName, PaxParser::ParameterNameOrder);
}

void PaxSymbol::ReadImage(std::string_view layerName) {
    image = Registered(layerName, PaxParser::ParameterNameImage, &Sprites::GetSpriteConfigById);
    color = Registered(layerName, PaxParser::ParameterNameColor, &Colors::GetColorConfigurationByTitle);
    fill = PaxParser::ParseFill(layerName);
    // The method needs both parameters. With just one of them, method, origin and direction keep
    // their defaults.
    if (PaxParser::HasParameter(layerName, PaxParser::ParameterNameFill) &&
        PaxParser::HasParameter(layerName, PaxParser::ParameterNameFillMethod)) {
        const PaxParser::FillDetails details = PaxParser::ParseFillDetails(layerName);
        fillMethod = details.method;
        fillOrigin = details.origin;
        fillClockwise = PaxParser::ParseBooleanParameter(
            PaxParser::ParseParameter(layerName, PaxParser::ParameterNameFillClockwise), true);
    }
}

void PaxSymbol::ReadText(const pugi::xml_node& node, std::string_view layerName) {
    // The parser is given the element type, so the constructor must have settled it before this
    // call.
    text = PaxParser::ParseText(node, elementType);
    font = Registered(layerName, PaxParser::ParameterNameFont, &Fonts::GetFontConfigByTitle);
    align = PaxParser::ParseAlign(layerName);
    formatting = PaxParser::ParseFormatting(layerName);
    characterLimit = PaxParser::ParseInteger(layerName, PaxParser::ParameterNameLimit);
}

void PaxSymbol::ReadChildren(const pugi::xml_node& node) {
    for (const pugi::xml_node& childNode : node) {
        // Most layers hold a bare rectangle, which can add nothing.
        const bool isBare = !childNode.first_child() && PaxParser::GetParametersSource(childNode).empty();
        if (isBare || !PaxParser::IsSymbolSource(childNode)) {
            continue;
        }
        const auto child = base::Make<PaxSymbol>(childNode, this);
        // The children of an untyped layer take its place in order: A, an untyped layer holding B
        // and C, then D become A, B, C, D. One level is enough, since the layer has already
        // dissolved the untyped ones below itself.
        if (child->elementType.empty()) {
            children.insert(children.end(), child->children.begin(), child->children.end());
        } else {
            children.push_back(child);
        }
    }
    for (const base::Ref<PaxSymbol>& child : children) {
        // Children moved up still point at their dissolved layer, which nothing holds any longer.
        // The parent reference is weak, so it has to be set anew.
        child->parent = this;
        // This replaces the global value with one from the final parent's corner. A parent
        // translated by (10, 20) with offset (5, 5) lies at (15, 25); its child, translated by (1,
        // 2) with offset (3, 3), lies at (14, 25) and so gets (-1, 0).
        child->position = child->globalPosition - globalPosition;
    }
}

base::Ref<PaxSymbol> PaxBuilder::BuildFromSVG(std::string_view screenName) {
    const std::string path = std::string(PathToSVG).append(screenName);
    try {
        return base::Make<PaxSymbol>(*PaxParser::GetSymbolDOMByPath(path));
    } catch (const LayoutError& error) {
        throw LayoutError(fmt::format("{}: {}", path, error.what()));
    }
}

base::Ref<PaxSymbol> PaxBuilder::BuildFromSource(std::string_view source) {
    return base::Make<PaxSymbol>(*PaxParser::GetSymbolDOMBySource(source));
}

}  // namespace tidecrown
