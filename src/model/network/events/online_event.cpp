/*
 * Reads and writes the envelope of a pushed event, whose body is itself JSON kept as text.
 * ReadJson stores that text undecoded, and GetMessageBody later goes through ParseBody to decode
 * it into the type asked for.
 */
#include "model/network/events/online_event.h"

#include "base/numbers.h"

namespace tidecrown {

void OnlineEventData::ReadJson(base::json::Node node) {
    *this = {};
    if (node.IsNull()) {
        return;
    }
    node.ForEachMember([this](std::string_view key, base::json::Node value) {
        if (key == "subject" || key == "message_body") {
            base::json::Read(value, key == "subject" ? subject : message_body);
        }
    });
}

void OnlineEventData::WriteJson(base::json::Writer& writer) const {
    // Other clients write the key of the decoded body too, always empty.
    base::json::Write(writer,
                      base::json::Value(base::json::Value::Object{
                          {"subject", subject}, {"message_body", message_body}, {"formatedMessageBody", nullptr}}));
}

base::json::Document OnlineEventData::ParseBody(std::initializer_list<std::string_view> requiredKeys) const {
    base::json::Document body(message_body);
    if (body.Root().GetKind() != base::json::Kind::Object) {
        throw base::json::Error("expected an object");
    }
    // A key that is present but holds null counts as missing.
    for (const std::string_view key : requiredKeys) {
        if (const auto value = body.Root().Find(key); !value || value->IsNull()) {
            throw base::json::Error("expected a value under " + std::string(key));
        }
    }
    return body;
}

std::optional<OnlineEventType> OnlineEventArgs::ResponseType() const {
    const std::optional<int> number = base::ParseInt(type);
    // Numbers are tried first. "TIMER" does not parse as one and is then looked up by name.
    if (number && base::EnumTableOf<OnlineEventType>().IsDefined(*number)) {
        return static_cast<OnlineEventType>(*number);
    }
    return base::ParseEnum<OnlineEventType>(type);
}

}  // namespace tidecrown
