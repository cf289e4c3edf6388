#pragma once

#include <string>
#include <string_view>

namespace tidecrown {

class BaseComponent;
class BaseController;
class PaxSymbol;

/// What the widgets that show a resource or a price have in common.
namespace Currencies {

/// The resource that an element stands for, named by its id or its `customData`; empty when it names none.
[[nodiscard]] std::string ResourceTypeOf(const PaxSymbol& symbol);
/// Shows the sign of gold or loyalty. Any other resource leaves the picture as it is.
void ShowIcon(BaseComponent& icon, std::string_view resourceType);
/// Leads to where more can be had: the shop for gold, the resource packs for anything else.
void OpenSourceOf(std::string_view resourceType, BaseController& from);

}  // namespace Currencies

}  // namespace tidecrown
