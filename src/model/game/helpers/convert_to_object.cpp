/*
 * Changes the kind of single values in a JSON tree until the caller's test takes them, leaving the
 * tree's shape as it is.
 */
#include "model/game/helpers/convert_to_object.h"

#include "base/numbers.h"
#include "base/text.h"

namespace tidecrown::Utils {
namespace {

using base::json::Kind;
using base::json::Value;

// The order counts, as the first accepted form wins: 7 is offered as 7, "7" and true. A text gives
// one form at most, so "True" becomes true, but "1" never does.
std::vector<Value> OtherFormsOf(const Value& value) {
    if (value.IsNumber()) {
        return {base::RoundToInt(value.AsDouble()), base::json::Encode(value), value.AsDouble() != 0};
    }
    if (value.GetKind() == Kind::Bool) {
        return {value.AsBool() ? 1 : 0, value.AsBool() ? "True" : "False"};
    }
    const auto parsed = value.IsString() ? base::json::TryDecode<Value>(base::ToLower(value.AsString())) : std::nullopt;
    if (parsed && (parsed->IsNumber() || parsed->GetKind() == Kind::Bool)) {
        return {*parsed};
    }
    return {};
}

}  // namespace

// Each level wraps the member in its key, so for b inside a the outermost test sees {"a":{"b":5}}.
// A value that no form suits comes back unchanged.
Value ConvertValues(const Value& source, const std::function<bool(const Value&)>& accepts) {
    if (source.IsObject()) {
        Value::Object members = source.AsObject();
        for (auto& [key, member] : members) {
            member = ConvertValues(member, [&](const Value& part) { return accepts(Value::Object{{key, part}}); });
        }
        return members;
    }
    const std::vector<Value> forms = accepts(source) ? std::vector<Value>() : OtherFormsOf(source);
    const auto accepted = std::ranges::find_if(forms, accepts);
    return accepted == forms.end() ? source : *accepted;
}

}  // namespace tidecrown::Utils
