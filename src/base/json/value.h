#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace base::json {

/// Malformed text, or a value that does not fit. The message names the key path.
class Error : public std::exception {
public:
    explicit Error(std::string problem);

    [[nodiscard]] const char* what() const noexcept override { return _message.c_str(); }
    /// Like "user.timers[2].eta"; empty at the root.
    [[nodiscard]] const std::string& Path() const { return _path; }
    /// Called from the inside out while the error travels up.
    void Within(std::string_view key);
    void Within(size_t index);

private:
    void Prepend(std::string step);

    std::string _problem;
    std::string _path;
    std::string _message;
};

enum class Kind { Null, Bool, Integer, Double, String, Array, Object };

/// Any JSON value. Objects keep their key order. Asking for the wrong kind throws `Error`.
class Value {
public:
    using Array = std::vector<Value>;
    using Object = std::vector<std::pair<std::string, Value>>;

    Value();
    Value(std::nullptr_t) : Value() {}
    Value(bool value);
    Value(std::int64_t value);
    Value(int value) : Value(std::int64_t{value}) {}
    Value(double value);
    Value(std::string value);
    Value(const char* value) : Value(std::string(value)) {}
    Value(Array value);
    Value(Object value);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    [[nodiscard]] Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    [[nodiscard]] bool IsNull() const { return GetKind() == Kind::Null; }
    [[nodiscard]] bool IsNumber() const { return GetKind() == Kind::Integer || GetKind() == Kind::Double; }
    [[nodiscard]] bool IsString() const { return GetKind() == Kind::String; }
    [[nodiscard]] bool IsArray() const { return GetKind() == Kind::Array; }
    [[nodiscard]] bool IsObject() const { return GetKind() == Kind::Object; }

    [[nodiscard]] bool AsBool() const;
    [[nodiscard]] std::int64_t AsInt64() const;
    [[nodiscard]] double AsDouble() const;
    [[nodiscard]] const std::string& AsString() const;
    [[nodiscard]] const Array& AsArray() const;
    [[nodiscard]] Array& AsArray();
    [[nodiscard]] const Object& AsObject() const;
    [[nodiscard]] Object& AsObject();

    /// Null when this is no object or lacks the key.
    [[nodiscard]] const Value* Find(std::string_view key) const;
    [[nodiscard]] const Value& At(std::string_view key) const;
    /// Adds a missing key; a null value becomes an object first.
    Value& operator[](std::string_view key);

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> _value;
};

}  // namespace base::json
