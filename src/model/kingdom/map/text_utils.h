#pragma once

#include <string>
#include <string_view>

#include "base/ref.h"

namespace tidecrown {

class GatherData;
class TileData;

/// The names of things on the sea map. A tile may be null wherever it is a handle.
namespace TextUtils {

inline constexpr std::string_view N = "{n}";
inline constexpr std::string_view HERO_NAME = "{HeroName}";

[[nodiscard]] std::string GetTileFormatedName(int tileIndex);
[[nodiscard]] std::string GetTileFormatedName(const base::Ref<TileData>& tileData);
/// The same, but an occupied gathering spot goes by its occupier's name.
[[nodiscard]] std::string GetOwnerTileOrTileName(const base::Ref<TileData>& tileData);
/// Empty for a tile without an owner.
[[nodiscard]] std::string GetOwnerName(const base::Ref<TileData>& tileData);
[[nodiscard]] std::string GetGatherName(const base::Ref<GatherData>& gatherData);
/// A raider's captain, with "Lv. N" before or after unless its level is 0.
[[nodiscard]] std::string GetNPCName(const std::string& code, int level, bool nameFirst);
/// The sentence that describes a cell shared in chat.
[[nodiscard]] std::string GetShareLocationFormatedData(int tileIndex);
/// "[TAG] Name", or the name alone.
[[nodiscard]] std::string GetFullUsername(std::string_view allianceTag, std::string_view username);

}  // namespace TextUtils
}  // namespace tidecrown
