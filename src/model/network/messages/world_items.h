#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "model/network/messages/raw_tile.h"

namespace tidecrown {

/// The base of the records that are filled from a `RawTile`.
struct DictionaryBased {
    /// None, with a warning, when a text does not convert to its field's type.
    template <class T>
        requires std::derived_from<T, DictionaryBased>
    [[nodiscard]] static std::optional<T> Create(const RawTile& raw) {
        T record;
        return SetFields(record, raw) ? std::optional<T>(std::move(record)) : std::nullopt;
    }

    /// Fills the text, integer and boolean fields that the map names, and leaves the others.
    template <class T>
    static bool SetFields(T& record, const RawTile& raw) {
        bool converted = true;
        const auto fill = [&](std::string_view key, auto& field) {
            converted = SetField(raw, key, field) && converted;
        };
        base::json::ForEachField<std::string>(record, fill);
        base::json::ForEachField<int>(record, fill);
        base::json::ForEachField<bool>(record, fill);
        return converted;
    }

private:
    static bool SetField(const RawTile& raw, std::string_view key, std::string& field);
    static bool SetField(const RawTile& raw, std::string_view key, int& field);
    static bool SetField(const RawTile& raw, std::string_view key, bool& field);
};

struct UserInfoResponse : DictionaryBased {
    std::string user_id;
    std::string user_name;
    std::string alliance_tag;
};
JSON_FIELDS(UserInfoResponse, user_id, user_name, alliance_tag);

struct TileUserInfoResponse : UserInfoResponse {
    /// From the JSON text that a tile holds. None when that is empty or unreadable.
    [[nodiscard]] static std::optional<TileUserInfoResponse> Parse(std::string_view text);

    std::string alliance_name;
    std::string hero_id;
};
JSON_DERIVED_FIELDS(TileUserInfoResponse, UserInfoResponse, alliance_name, hero_id);

/// Whatever stands on a tile of the sea map.
struct WorldItem : DictionaryBased {
    int sector_id = 0;
    int maptile_id = 0;
    int type = 0;  // 1 village, 2 raider, 3 encampment, 4 gathering spot
};
JSON_FIELDS(WorldItem, sector_id, maptile_id, type);

struct VillageItem : WorldItem {
    /// `user_info`, or else the same facts from the village's own fields.
    [[nodiscard]] UserInfoResponse UserInfo() const;

    std::string _id;
    int battle_resolution = 0;
    int last_battle_time = 0;
    int power = 0;
    int townhall_level = 0;
    int kingdom_id = 0;
    std::string alliance_tag;
    std::string user_name;
    std::string user_id;
    int has_shield = 0;                         // any value but 0 means that a shield is up
    std::string defense_state;                  // a `BattleState` name in lower case
    std::optional<UserInfoResponse> user_info;  // never filled from a raw tile
};
JSON_DERIVED_FIELDS(VillageItem, WorldItem, _id, battle_resolution, last_battle_time, power, townhall_level, kingdom_id,
                    alliance_tag, user_name, user_id, has_shield, defense_state, user_info);

struct NPCItem : WorldItem {
    std::string code;
    int level = 0;
};
JSON_DERIVED_FIELDS(NPCItem, WorldItem, code, level);

struct GatheringItem : WorldItem {
    std::string code;  // the resource
    int amount = 0;
    std::string lair_id;  // empty unless the spot is a lair
    int level = 0;
};
JSON_DERIVED_FIELDS(GatheringItem, WorldItem, code, amount, lair_id, level);

struct EncampmentItem : WorldItem {
    std::string _id;
    std::string user_id;
    std::string army_id;
    bool is_hero_present = false;
};
JSON_DERIVED_FIELDS(EncampmentItem, WorldItem, _id, user_id, army_id, is_hero_present);

/// A tile's item together with what the tile says of its owner.
template <class T>
struct TileResponseData {
    static constexpr std::string_view USER_INFO = "user_info";
    static constexpr std::string_view USER_ID = "user_id";

    /// None, with a warning, when the item cannot be read.
    [[nodiscard]] static std::optional<TileResponseData> Create(const RawTile& raw) {
        std::optional<T> item = DictionaryBased::Create<T>(raw);
        if (!item) {
            return std::nullopt;
        }
        return TileResponseData{std::move(*item), TileUserInfoResponse::Parse(raw.ValueOr(USER_INFO))};
    }

    T Item;
    std::optional<TileUserInfoResponse> TileUserInfo;
};

}  // namespace tidecrown
