/*
 * Holds a JSON value as a variant, and the errors that reading JSON raises. The accessors go
 * through `Expect`, which returns the alternative asked for or throws an `Error` naming both
 * kinds. Whole numbers and doubles stand in for each other where the value allows it. An `Error`
 * starts with the bare problem and gains its path step by step as it passes outwards.
 */
#include "base/json/value.h"

#include <cmath>

#include "base/json/kinds.h"

namespace base::json {

Error::Error(std::string problem) : _problem(std::move(problem)), _message(_problem) {}

void Error::Within(std::string_view key) {
    Prepend(std::string(key));
}

void Error::Within(size_t index) {
    Prepend("[" + std::to_string(index) + "]");
}

void Error::Prepend(std::string step) {
    // Steps arrive from the inside out, and a dot goes before a key but not before an index.
    // `name`, then 3, then `items` give `name`, `[3].name` and `items[3].name`. The message is
    // built anew from the problem each time.
    _path = std::move(step) + (_path.empty() || _path.starts_with('[') ? "" : ".") + _path;
    _message = _path + ": " + _problem;
}

void ThrowWrongKind(Kind expected, Kind found) {
    // Indexed by `Kind`, so the names must keep the order of its enumerators.
    static constexpr std::array NAMES = {"null",     "true or false", "a whole number", "a number",
                                         "a string", "an array",      "an object"};
    throw Error(std::string("expected ") + NAMES.at(static_cast<size_t>(expected)) + ", found " +
                NAMES.at(static_cast<size_t>(found)));
}

std::int64_t WholeNumber(double value) {
    // NaN fails the first test, since it is unequal to itself, and infinity fails the second. The
    // range must be checked before the cast, which is undefined for a double that does not fit.
    if (value != std::trunc(value) || std::abs(value) >= 0x1p63) {
        ThrowWrongKind(Kind::Integer, Kind::Double);
    }
    return static_cast<std::int64_t>(value);
}

namespace {

// Works only while the variant lists its alternatives in the order of `Kind`, as an index is cast
// both ways.
template <Kind KIND, class Variant>
auto& Expect(Variant& variant) {
    if (auto* value = std::get_if<static_cast<size_t>(KIND)>(&variant)) {
        return *value;
    }
    ThrowWrongKind(KIND, static_cast<Kind>(variant.index()));
}

}  // namespace

Value::Value() = default;
Value::Value(bool value) : _value(value) {}
Value::Value(std::int64_t value) : _value(value) {}
Value::Value(double value) : _value(value) {}
Value::Value(std::string value) : _value(std::move(value)) {}
Value::Value(Array value) : _value(std::move(value)) {}
Value::Value(Object value) : _value(std::move(value)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value::~Value() = default;

// The argument is a value of its own before the old content goes, so a value can be assigned one
// of its own elements.
Value& Value::operator=(Value other) noexcept {
    _value = std::move(other._value);
    return *this;
}

bool Value::AsBool() const {
    return Expect<Kind::Bool>(_value);
}

std::int64_t Value::AsInt64() const {
    return GetKind() == Kind::Double ? WholeNumber(AsDouble()) : Expect<Kind::Integer>(_value);
}

double Value::AsDouble() const {
    return GetKind() == Kind::Integer ? static_cast<double>(AsInt64()) : Expect<Kind::Double>(_value);
}

const std::string& Value::AsString() const {
    return Expect<Kind::String>(_value);
}

const Value::Array& Value::AsArray() const {
    return Expect<Kind::Array>(_value);
}

Value::Array& Value::AsArray() {
    return Expect<Kind::Array>(_value);
}

const Value::Object& Value::AsObject() const {
    return Expect<Kind::Object>(_value);
}

Value::Object& Value::AsObject() {
    return Expect<Kind::Object>(_value);
}

// Looks through the members in order and gives the first match. A value that is not an object
// gives null, so `At` reports the key as missing there too.
const Value* Value::Find(std::string_view key) const {
    if (IsObject()) {
        for (const auto& [name, value] : AsObject()) {
            if (name == key) {
                return &value;
            }
        }
    }
    return nullptr;
}

const Value& Value::At(std::string_view key) const {
    if (const Value* value = Find(key)) {
        return *value;
    }
    ThrowAtKey(key, "missing");
}

Value& Value::operator[](std::string_view key) {
    // A null value becomes an object on first use, and a new member starts as null, so
    // `v["a"]["b"]` builds both levels. Another kind finds nothing and then throws in `AsObject`.
    if (IsNull()) {
        _value = Object();
    }
    const Value* found = Find(key);
    return found ? const_cast<Value&>(*found) : AsObject().emplace_back(key, Value()).second;
}

bool Value::operator==(const Value& other) const {
    // A whole number and a double compare as doubles, so 1 equals 1.0. Two whole numbers compare
    // exactly, without rounding.
    return GetKind() != other.GetKind() && IsNumber() && other.IsNumber() ? AsDouble() == other.AsDouble()
                                                                          : _value == other._value;
}

void ThrowAtKey(std::string_view key, std::string problem) {
    Error error(std::move(problem));
    error.Within(key);
    throw error;
}

}  // namespace base::json
