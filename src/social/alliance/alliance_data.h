/*
 * Holds what the client knows of an alliance and its members, as records that are mapped to and
 * from JSON through their field lists. The alliance refers to its members by shared reference and
 * keeps extras such as the motto as name and value pairs, which its accessors look up by name. A
 * change of power goes through one method, so that listeners hear of it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/json.h"
#include "base/log.h"
#include "network/messages/march_messages.h"
#include "social/alliance/alliance_types.h"

namespace tidecrown {

class SpriteConfig;

/// One member of an alliance.
class MemberData final : public base::Object {
public:
    static MemberType ParseRole(std::string_view /*roleName*/) {
        NotBuiltYet("MemberData::ParseRole");
        return {};
    }

    std::string user_id;
    double join_date = 0;
    std::string role;
    std::string hero_id;
    double power = 0;
    int maptile_id = 0;
    std::string name = "None";
    // Empty until a value is given, which keeps unknown limits apart from limits of zero.
    std::optional<UserSendResourcesLimitsResponseData> limits;
};
// A field added to the class must be listed here too, or it takes no part in the JSON mapping.
JSON_FIELDS(MemberData, user_id, join_date, role, hero_id, power, maptile_id, name, limits);

/// An alliance, as the server describes it.
class AllianceData final : public base::Object {
public:
    // The one entry of `tags` that Tag() reads; later entries do not affect it.
    static constexpr size_t TAG_POSITION = 0;
    static constexpr const char* MOTTO = "motto";
    static constexpr const char* ICON = "icon";

    /// "NUL" when it has none.
    [[nodiscard]] std::string Tag() const { return tags.empty() ? "NUL" : tags[TAG_POSITION]; }
    [[nodiscard]] std::string Motto() const { return Attribute(MOTTO); }
    /// The first stock emblem when the alliance names no sprite.
    [[nodiscard]] const SpriteConfig* Icon() const;
    // An empty id stands for no alliance, so a default-constructed object answers false.
    [[nodiscard]] bool IsInAlliance() const { return !id.empty(); }
    base::Ref<MemberData> GetMemberById(const std::string& /*userId*/) const {
        NotBuiltYet("AllianceData::GetMemberById");
        return {};
    }
    [[nodiscard]] bool UserIsInAlliance(const std::string& userId) const;

    // The amount is signed, so a negative one lowers the total: 1000 with -200 becomes 800. The
    // sum is stored before the event is raised, so a listener that reads the total sees the new
    // value.
    void UpdatePower(std::int64_t addPower) {
        alliance_global_power += static_cast<double>(addPower);
        onPowerChanged.Raise();
    }

    base::Event<> onPowerChanged;

    std::string id;
    std::string name;
    std::string description;
    std::string cas;
    std::string clanType;  // a `ClanType` name
    std::string chatId;
    std::vector<std::string> tags;
    double creation_date = 0;
    double alliance_global_power = 0;
    std::vector<base::Ref<MemberData>> members;
    std::vector<AllianceCustomAttribute> custom_attributes;

private:
    [[nodiscard]] std::string Attribute(std::string_view attributeName) const;
};
JSON_FIELDS(AllianceData, id, name, description, cas, clanType, chatId, tags, creation_date, alliance_global_power,
            members, custom_attributes);

}  // namespace tidecrown
