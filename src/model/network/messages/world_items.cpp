/*
 * Turns the texts of a raw tile into typed fields. `Create` walks a record's fields and calls the
 * `SetField` overload for each type. A key that the tile lacks leaves the field at its default,
 * while a text that does not parse fails the whole record.
 */
#include "model/network/messages/world_items.h"

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"

namespace tidecrown {
namespace {

std::optional<bool> ParseBool(std::string_view text) {
    if (base::EqualsIgnoreCase(text, "true")) {
        return true;
    }
    return base::EqualsIgnoreCase(text, "false") ? std::optional(false) : std::nullopt;
}

template <class T>
bool Convert(const RawTile& raw, std::string_view key, T& field, std::optional<T> (*parse)(std::string_view)) {
    const std::optional<std::string_view> text = raw.Find(key);
    if (!text) {
        return true;
    }
    const std::optional<T> value = parse(*text);
    if (!value) {
        base::Log::Warning("[DictionaryBased] Skipped a tile whose {} is \"{}\"", key, *text);
        return false;
    }
    field = *value;
    return true;
}

}  // namespace

bool DictionaryBased::SetField(const RawTile& raw, std::string_view key, std::string& field) {
    if (const std::optional<std::string_view> text = raw.Find(key)) {
        field = *text;
    }
    // Text needs no conversion, so this overload cannot fail a record.
    return true;
}

bool DictionaryBased::SetField(const RawTile& raw, std::string_view key, int& field) {
    return Convert(raw, key, field, base::ParseInt);
}

bool DictionaryBased::SetField(const RawTile& raw, std::string_view key, bool& field) {
    return Convert(raw, key, field, ParseBool);
}

std::optional<TileUserInfoResponse> TileUserInfoResponse::Parse(std::string_view text) {
    const std::optional<RawTile> raw = text.empty() ? std::nullopt : base::json::TryDecode<RawTile>(text);
    return raw ? Create<TileUserInfoResponse>(*raw) : std::nullopt;
}

UserInfoResponse VillageItem::UserInfo() const {
    // The empty braces initialize the `DictionaryBased` base, which comes before the members in
    // aggregate initialization. `value_or` builds this fallback even when `user_info` is set.
    return user_info.value_or(UserInfoResponse{{}, user_id, user_name, alliance_tag});
}

}  // namespace tidecrown
