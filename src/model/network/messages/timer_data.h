#pragma once

#include <any>
#include <optional>
#include <string>

#include "base/json.h"
#include "model/network/messages/timer_types.h"

namespace tidecrown {

/// A timed activity on the server. Times are seconds on the server's clock.
struct TimerData {
    /// The owner, as shown on other players' marches.
    struct UserInfo {
        std::string alliance_tag;
        std::string username;
    };

    /// What the server sent, or else what the two parts of `name` say.
    [[nodiscard]] TimerType Type() const;
    [[nodiscard]] TimerSubType SubType() const;

    /// None when the timer carries none, or it is unreadable.
    [[nodiscard]] const std::optional<UserInfo>& GetUserInfo() const;

    /// `kwargs` as the record that suits the timer's kind; none when it is absent or does not fit.
    /// The last record asked for is kept, so `kwargs` must not change afterwards.
    template <class T>
    [[nodiscard]] std::optional<T> GetExtraData() const {
        if (!std::any_cast<std::optional<T>>(&formatedExtraData)) {
            formatedExtraData = Parse<T>(kwargs);
        }
        return std::any_cast<const std::optional<T>&>(formatedExtraData);
    }

    mutable TimerType type = TimerType::NONE;
    mutable TimerSubType subType = TimerSubType::NONE;
    std::string user_id;
    std::string _id;
    double created_at = 0;
    double eta = 0;
    std::string name;       // "<type>" or "<type>:<subtype>"
    std::string kwargs;     // JSON text
    std::string user_info;  // JSON text

    // What the two texts were last parsed into. These never travel.
    mutable std::optional<UserInfo> userInfo;
    mutable std::any formatedExtraData;

private:
    template <class T>
    std::optional<T> Parse(const std::string& text) const {
        try {
            return text.empty() ? std::nullopt : base::json::Decode<std::optional<T>>(text);
        } catch (const base::json::Error& error) {
            WarnUnreadable(error);
            return std::nullopt;
        }
    }
    void WarnUnreadable(const base::json::Error& error) const;
};
JSON_FIELDS(TimerData::UserInfo, alliance_tag, username);
JSON_FIELDS(TimerData, type, subType, user_id, _id, created_at, eta, name, kwargs, user_info);

/// The job that an alliance help request is about.
struct TimerArgs {
    std::string building_code;
    int level = 0;
    std::string research_code;
    int current_research_level = 0;
    std::string hero_item_id;
    int troops_to_heal = 0;
};
JSON_FIELDS(TimerArgs, building_code, level, research_code, current_research_level, hero_item_id, troops_to_heal);

}  // namespace tidecrown
