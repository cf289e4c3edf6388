#pragma once

#include <string>
#include <string_view>

#include "base/ref.h"

namespace tidecrown {

class ButtonComponent;
class ListComponent;
class SpriteConfig;

/// Fills the lists whose rows are the layout piece `StatRow`: an icon, a name and a value.
namespace StatRows {

/// A null icon leaves its place empty.
void Add(ListComponent& list, const SpriteConfig* icon, std::string_view name, std::string_view value);
/// These two take the icon and the name from the design data.
void AddStat(ListComponent& list, const std::string& statId, std::string_view value);
void AddModifier(ListComponent& list, const std::string& modifierId, std::string_view value);

[[nodiscard]] const SpriteConfig* IconOfStat(std::string_view statId);

/// A row of the layout piece `RequirementRow`. Gives the row's button, which shows `remedy` and takes taps only
/// while the requirement is unmet.
base::Ref<ButtonComponent> AddRequirement(ListComponent& list, const SpriteConfig* icon, std::string_view name,
                                          bool isMet, const SpriteConfig* remedy);

}  // namespace StatRows

}  // namespace tidecrown
