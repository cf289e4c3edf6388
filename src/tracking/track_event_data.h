#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/log.h"

namespace tidecrown {

/// The payload of one analytics event.
class BaseTrackEventData {
public:
    virtual ~BaseTrackEventData() = default;

    [[nodiscard]] std::string EventName() const {
        NotBuiltYet("BaseTrackEventData::EventName");
        return {};
    }
    /// Namespace and class.
    [[nodiscard]] virtual std::string_view ClassName() const = 0;
    /// One JSON object, a member per field.
    [[nodiscard]] virtual std::string ToJSON() const = 0;
    [[nodiscard]] std::map<std::string, std::string> ToDictionary() const {
        NotBuiltYet("BaseTrackEventData::ToDictionary");
        return {};
    }
};

}  // namespace tidecrown
