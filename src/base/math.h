#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace base::json {
class Node;
class Writer;
template <class T>
struct Tag;
}  // namespace base::json

/// Space is left-handed: x right, y up, z forward. Angles are degrees.
namespace base {

// These start uninitialised unless they are given a value or `{}`.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 RIGHT{1, 0, 0};
inline constexpr Vec3 UP{0, 1, 0};
inline constexpr Vec3 FORWARD{0, 0, 1};
inline constexpr Quat NO_ROTATION{1, 0, 0, 0};

/// Turns about z, then x, then y.
[[nodiscard]] Quat FromEuler(Vec3 degrees);
/// Each angle from 0 up to 360.
[[nodiscard]] Vec3 ToEuler(Quat rotation);
[[nodiscard]] Quat AngleAxis(float degrees, Vec3 axis);
/// Turns `FORWARD` into `forward`. A zero direction gives no rotation.
[[nodiscard]] Quat LookRotation(Vec3 forward, Vec3 up = UP);
/// Zero for a vector too short to have a direction.
[[nodiscard]] Vec3 Normalized(Vec3 vector);
[[nodiscard]] Vec2 Normalized(Vec2 vector);

[[nodiscard]] inline float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1) : 0;
}
/// `t` is clamped to 0..1.
template <class T>
[[nodiscard]] T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * Clamp01(t);
}
/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
[[nodiscard]] inline float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
[[nodiscard]] inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return Vec3(matrix[0] * point.x + matrix[1] * point.y + matrix[2] * point.z + matrix[3]);
}

/// A colour in bytes, as vertices and pixels hold it.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    bool operator==(const Color32&) const = default;
};

/// Channels from 0 to 1, alpha not multiplied in. In JSON: "#RRGGBB", "#RRGGBBAA" or three or four numbers.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static const Color WHITE, BLACK, CLEAR;

    /// From 0xRRGGBB.
    static constexpr Color Rgb(std::uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    static Color FromBytes(Color32 bytes);
    /// "#RGB", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    [[nodiscard]] Color32 ToBytes() const;
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;

    void ReadJson(base::json::Node node);
    void WriteJson(base::json::Writer& writer) const;
};
inline constexpr Color Color::WHITE{1, 1, 1, 1};
inline constexpr Color Color::BLACK{0, 0, 0, 1};
inline constexpr Color Color::CLEAR{0, 0, 0, 0};

/// Placed by its lowest corner. In JSON: [x, y, width, height].
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    [[nodiscard]] Vec2 Min() const { return {x, y}; }
    [[nodiscard]] Vec2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] Vec2 Size() const { return {width, height}; }
    [[nodiscard]] Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] bool IsEmpty() const { return !(width > 0 && height > 0); }
    /// The upper edges are outside.
    [[nodiscard]] bool Contains(Vec2 point) const;
    [[nodiscard]] bool Overlaps(const Rect& other) const;
    [[nodiscard]] Rect Intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;

    void ReadJson(base::json::Node node);
    void WriteJson(base::json::Writer& writer) const;
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction = FORWARD;

    [[nodiscard]] Vec3 PointAt(float distance) const { return origin + direction * distance; }
    /// The distance to a plane; none when the ray runs along it or away from it.
    [[nodiscard]] std::optional<float> HitPlane(Vec3 pointOnPlane, Vec3 normal) const;
};

/// A box along the axes.
struct Bounds {
    Vec3 center{0};
    Vec3 size{0};

    static Bounds FromCorners(Vec3 min, Vec3 max) { return {(min + max) / 2.0F, max - min}; }

    [[nodiscard]] Vec3 Extents() const { return size / 2.0F; }
    [[nodiscard]] Vec3 Min() const { return center - Extents(); }
    [[nodiscard]] Vec3 Max() const { return center + Extents(); }
    [[nodiscard]] bool Contains(Vec3 point) const;
    /// The smallest box around this one after a transformation.
    [[nodiscard]] Bounds Transformed(const Mat4& matrix) const;
    /// Where a ray enters, in lengths of its direction; none when it misses or starts inside.
    [[nodiscard]] std::optional<float> Hit(const Ray& ray) const;
};

}  // namespace base

/// Vectors are arrays. One number stands for all components, and a `Vec3` may leave out a z of 0.
namespace base::json {
void ReadJson(Tag<Vec2>, Node node, Vec2& target);
void ReadJson(Tag<Vec3>, Node node, Vec3& target);
void ReadJson(Tag<Vec4>, Node node, Vec4& target);
void WriteJson(Tag<Vec2>, Writer& writer, const Vec2& value);
void WriteJson(Tag<Vec3>, Writer& writer, const Vec3& value);
void WriteJson(Tag<Vec4>, Writer& writer, const Vec4& value);
}  // namespace base::json
