#pragma once

#include <string>

namespace tidecrown {

class SpriteConfig;

/// A hero's portrait for a player's face. Other players and the server name the hero, so an id that
/// names none, or no id, shows the generic chat avatar.
[[nodiscard]] const SpriteConfig* PortraitOf(const std::string& heroId);
/// The same, or null, to leave whatever the element shows.
[[nodiscard]] const SpriteConfig* HeroPortraitOrNull(const std::string& heroId);

}  // namespace tidecrown
