/*
 * Works out a timer's kind and owner on first request and caches them in mutable fields, so these
 * const getters do write to the object.
 */
#include "model/network/messages/timer_data.h"

#include "base/log.h"
#include "base/text.h"
#include "model/game/helpers/utils.h"

namespace tidecrown {

TimerType TimerData::Type() const {
    if (type == TimerType::NONE) {
        type = Utils::TryParse(base::Split(name, ":").front(), TimerType::NONE);
    }
    return type;
}

TimerSubType TimerData::SubType() const {
    if (subType == TimerSubType::NONE && base::Contains(name, ":")) {
        // "march:scout" splits into "march" and "scout"; the colon check above guarantees that
        // index 1 exists.
        subType = Utils::TryParse(base::Split(name, ":").at(1), TimerSubType::NONE);
    }
    return subType;
}

const std::optional<TimerData::UserInfo>& TimerData::GetUserInfo() const {
    if (!userInfo) {
        // Absent or unreadable text leaves the cache empty, so the next call parses again.
        userInfo = Parse<UserInfo>(user_info);
    }
    return userInfo;
}

void TimerData::WarnUnreadable(const base::json::Error& error) const {
    base::Log::Warning("[TimerData] The timer {} ({}) carries unreadable data: {}", _id, name, error.what());
}

}  // namespace tidecrown
