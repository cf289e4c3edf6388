#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace tidecrown {

/// A text field of a payload; one that was never set travels as "-" to the attribution client.
using TrackText = std::optional<std::string>;

/// The base of every analytics payload. A payload carries its fields and nothing else: its event name
/// travels beside it.
class BaseTrackEventData {
public:
    virtual ~BaseTrackEventData() = default;

    /// The table's name for the payload's own class; "unknown_event" for a class without one.
    [[nodiscard]] std::string EventName() const;
    /// Namespace and class.
    [[nodiscard]] virtual std::string_view ClassName() const = 0;
    /// One JSON object, a member per field.
    [[nodiscard]] virtual std::string ToJSON() const = 0;
    /// A text per field, "-" for a text that was never set.
    [[nodiscard]] std::map<std::string, std::string> ToDictionary() const;

    /// The event name of a payload class, by its qualified name.
    [[nodiscard]] static std::string EventNameOf(std::string_view className);
};

/// Gives a payload class its name and its wire form, from its field list.
#define TRACK_PAYLOAD(Type)                                     \
public:                                                         \
    [[nodiscard]] std::string_view ClassName() const override { \
        return "tidecrown::" #Type;                             \
    }                                                           \
    [[nodiscard]] std::string ToJSON() const override {         \
        return ::base::json::Encode(*this);                     \
    }                                                           \
    static_assert(true)

}  // namespace tidecrown
