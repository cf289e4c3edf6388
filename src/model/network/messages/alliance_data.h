#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/json.h"
#include "model/network/messages/alliance_types.h"
#include "model/network/messages/march_messages.h"

namespace tidecrown {

class SpriteConfig;

/// One member of an alliance.
class MemberData final : public base::Object {
public:
    /// A hyphen may stand for the underscore; an unknown name is `TRIAL`.
    [[nodiscard]] static MemberType ParseRole(std::string_view roleName);

    /// Leaves `role` spelt with an underscore.
    [[nodiscard]] MemberType Role();
    void SetRole(std::string newRole) { role = std::move(newRole); }

    std::string user_id;
    double join_date = 0;
    std::string role;
    std::string hero_id;
    double power = 0;
    int maptile_id = 0;
    std::string name = "None";
    std::optional<UserSendResourcesLimitsResponseData> limits;
};
JSON_FIELDS(MemberData, user_id, join_date, role, hero_id, power, maptile_id, name, limits);

/// An alliance, as the server describes it.
class AllianceData final : public base::Object {
public:
    static constexpr size_t TAG_POSITION = 0;
    static constexpr int MAX_NUMBER_OF_MEMBERS = 100;
    static constexpr const char* MOTTO = "motto";
    static constexpr const char* ICON = "icon";

    AllianceData() = default;
    /// A copy to edit: it shares the members, keeps the power and drops the other figures and the listeners.
    AllianceData(const AllianceData& other);
    /// What the creation screen starts from.
    [[nodiscard]] static base::Ref<AllianceData> DefaultData();

    /// "NUL" when it has none.
    [[nodiscard]] std::string Tag() const { return tags.empty() ? "NUL" : tags[TAG_POSITION]; }
    void SetTag(std::string tag);
    [[nodiscard]] std::string Motto() const { return _motto ? *_motto : Attribute(MOTTO); }
    void SetMotto(std::string motto) { _motto = std::move(motto); }
    /// The first stock emblem when the alliance names no sprite.
    [[nodiscard]] const SpriteConfig* Icon() const;
    void SetIcon(const SpriteConfig* icon) { _allianceIcon = icon; }
    [[nodiscard]] tidecrown::ClanType ClanType() const;
    void SetClanType(tidecrown::ClanType type) { clanType = base::EnumName(type); }

    [[nodiscard]] bool IsInAlliance() const { return !id.empty(); }
    [[nodiscard]] int MaxMembersCount() const { return MAX_NUMBER_OF_MEMBERS; }
    [[nodiscard]] bool IsFull() const { return members.size() == MAX_NUMBER_OF_MEMBERS; }
    [[nodiscard]] bool UserIsInAlliance(const std::string& userId) const;
    [[nodiscard]] bool UserNameIsInAlliance(const std::string& userName) const;
    /// Null for anybody else.
    [[nodiscard]] base::Ref<MemberData> GetMemberById(const std::string& userId) const;
    /// Only for a member.
    [[nodiscard]] MemberType GetMemberRole(const std::string& userId) const { return GetMemberById(userId)->Role(); }
    [[nodiscard]] base::Ref<MemberData> GetLeaderData() const;
    [[nodiscard]] std::string LeaderName() const;

    void UpdatePower(std::int64_t addPower);
    auto SubscribeOnPowerChange(auto... listener) { return _onPowerChange.Add(listener...); }
    void UnsubscribeFromOnPowerChange(auto... listener) { _onPowerChange.Remove(listener...); }

    void OnJsonRead() { std::erase(members, nullptr); }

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

    // Once set, these stand in for the attributes.
    std::optional<std::string> _motto;
    const SpriteConfig* _allianceIcon = nullptr;
    base::Event<> _onPowerChange;
};
JSON_FIELDS(AllianceData, id, name, description, cas, clanType, chatId, tags, creation_date, alliance_global_power,
            members, custom_attributes);

}  // namespace tidecrown
