#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares an `enum class` whose members know their names. A value is an integer, `1 << n` or an
/// earlier member. Inside a class use `NAMED_MEMBER_ENUM`.
///
///     NAMED_ENUM(Rarity, COMMON = 1, RARE, EPIC);
#define NAMED_ENUM(Name, ...) BASE_NAMED_ENUM(inline, Name, #__VA_ARGS__, __VA_ARGS__)
#define NAMED_MEMBER_ENUM(Name, ...) BASE_NAMED_ENUM(friend, Name, #__VA_ARGS__, __VA_ARGS__)

#define BASE_NAMED_ENUM(linkage, Name, text, ...)                       \
    enum class Name { __VA_ARGS__ };                                    \
    [[maybe_unused]] linkage constexpr const char* DescribeEnum(Name) { \
        return #Name ":" text;                                          \
    }                                                                   \
    static_assert(true)

namespace base {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { DescribeEnum(value); };

/// The members of one enumeration, in declaration order.
class EnumTable {
public:
    struct Member {
        std::string_view name;
        int value = 0;
    };

    explicit EnumTable(std::string_view description);

    [[nodiscard]] std::string_view TypeName() const { return _typeName; }
    [[nodiscard]] const std::vector<Member>& Members() const { return _members; }
    [[nodiscard]] bool IsDefined(int value) const;
    /// The number itself when no member has it.
    [[nodiscard]] std::string NameOf(int value) const;
    [[nodiscard]] std::optional<int> ValueOf(std::string_view name) const;
    [[nodiscard]] std::optional<int> ValueOfIgnoringCase(std::string_view name) const;

private:
    std::string_view _typeName;
    std::vector<Member> _members;
};

template <NamedEnum E>
const EnumTable& EnumTableOf() {
    static const EnumTable table(DescribeEnum(E{}));
    return table;
}

template <NamedEnum E>
[[nodiscard]] std::string EnumName(E value) {
    return EnumTableOf<E>().NameOf(static_cast<int>(value));
}

/// By exact name.
template <NamedEnum E>
[[nodiscard]] std::optional<E> ParseEnum(std::string_view name) {
    const std::optional<int> value = EnumTableOf<E>().ValueOf(name);
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
[[nodiscard]] std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumTable::Member& member : EnumTableOf<E>().Members()) {
        values.push_back(static_cast<E>(member.value));
    }
    return values;
}

}  // namespace base
