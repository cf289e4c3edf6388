/*
 * Builds and takes apart rotations, tests rectangles, boxes and rays against each other, and
 * converts colours and vectors to and from JSON. Rotations go through glm, with degrees turned
 * into radians at the border. `Normalized` returns zero for vectors too short to have a direction,
 * and `LookRotation` relies on that to notice degenerate input. JSON input is checked for its
 * count of numbers before any is stored, and output is written as plain arrays.
 */
#include "base/math.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "base/json.h"

namespace base {
namespace {

// Vectors no longer than this have no direction, and rays whose approach to a plane is smaller
// count as parallel.
constexpr float TINY = 1e-5F;

std::uint8_t ToByte(float channel) {
    // Clamping comes first because converting a float outside the byte's range is undefined; it
    // also turns NaN into 0. Adding a half rounds to nearest: 0.5 becomes 127.5, then 128.
    return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5F);
}

/// An array of `fewest` to `most` numbers, laid over `values`.
Vec4 ReadNumbers(base::json::Node node, size_t fewest, size_t most, Vec4 values) {
    // This check also keeps `index` below within the four components, so `most` must not exceed 4.
    if (node.GetKind() != base::json::Kind::Array || node.Size() < fewest || node.Size() > most) {
        throw base::json::Error(fewest == most ? fmt::format("expected {} numbers", most)
                                               : fmt::format("expected {} or {} numbers", fewest, most));
    }
    int index = 0;
    // Components without a number keep what `values` brought along, such as an alpha of 1.
    node.ForEachElement([&](base::json::Node number) { values[index++] = static_cast<float>(number.AsDouble()); });
    return values;
}

Vec4 ReadVector(base::json::Node node, size_t fewest, size_t most) {
    const bool single = node.GetKind() == base::json::Kind::Integer || node.GetKind() == base::json::Kind::Double;
    return single ? Vec4(static_cast<float>(node.AsDouble())) : ReadNumbers(node, fewest, most, Vec4(0));
}

template <class Vector>
void WriteVector(base::json::Writer& writer, const Vector& vector) {
    writer.BeginArray();
    for (int index = 0; index < Vector::length(); ++index) {
        writer.Float(vector[index]);
    }
    writer.EndArray();
}

}  // namespace

Quat FromEuler(Vec3 degrees) {
    // The rightmost factor turns first, so the factors stand in reverse order of the turns.
    return AngleAxis(degrees.y, UP) * AngleAxis(degrees.x, RIGHT) * AngleAxis(degrees.z, FORWARD);
}

// Column 2 of the matrix is where `FORWARD` ends up: its height gives x and its horizontal part
// gives y. As `level` is never negative, x stays within 90 degrees of level, so angles may come
// back in another form: (100, 0, 0) returns as about (80, 180, 180), the same rotation.
Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    const float level = std::hypot(m[2].x, m[2].z);
    Vec3 angles(std::atan2(-m[2].y, level), std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y));
    if (level < 1e-4F) {  // looking straight up or down, y and z turn about the same axis
        // The whole turn is put into y and z is set to 0. Looking straight down with y 30 and z 10
        // gives (90, 20, 0).
        angles = {angles.x, std::atan2(-m[0].z, m[0].x), 0};
    }
    angles = glm::degrees(angles);
    for (int axis = 0; axis < 3; ++axis) {
        // -90 becomes 270. Rounding noise just below zero becomes 0, as adding 360 would make it
        // nearly a full turn.
        angles[axis] = angles[axis] < -1e-3F ? angles[axis] + 360 : std::max(0.0F, angles[axis]);
    }
    return angles;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3(0)) {
        return NO_ROTATION;
    }
    Vec3 right = Normalized(glm::cross(up, forward));
    if (right == Vec3(0)) {
        // `up` runs along `forward`, so another one is chosen that cannot be parallel to it. For a
        // steep view it is taken from `FORWARD`, which keeps `RIGHT` on the right when looking
        // straight up or down; otherwise `UP` serves.
        right = Normalized(glm::cross(std::abs(forward.y) > 0.5F ? -FORWARD * forward.y : UP, forward));
    }
    // The columns are the images of the x, y and z axes. The second cross product gives an up that
    // is perpendicular to both others, whatever the angle of the `up` passed in.
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > TINY ? vector / length : Vec3(0);
}

Vec2 Normalized(Vec2 vector) {
    return Vec2(Normalized(Vec3(vector, 0)));
}

Color Color::FromBytes(Color32 bytes) {
    return {float(bytes.r) / 255, float(bytes.g) / 255, float(bytes.b) / 255, float(bytes.a) / 255};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Stray characters stop the scan early. Too many digits may overflow and still reach the end,
    // as does a lone "#", but the switch on the length turns both away.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) {
        return std::nullopt;
    }
    switch (text.size() - 1) {
        case 3:
            // Doubles each digit: 0xABC is spread to 0x0A0B0C, and times 0x11 that is 0xAABBCC.
            return Rgb(((value & 0xF00) << 8 | (value & 0xF0) << 4 | (value & 0xF)) * 0x11);
        case 6:
            return Rgb(value);
        case 8:
            // The lowest byte is alpha: "#FF000080" is red with 128/255.
            return Rgb(value >> 8, float(value & 255) / 255);
        default:
            return std::nullopt;
    }
}

Color32 Color::ToBytes() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

void Color::ReadJson(base::json::Node node) {
    if (node.GetKind() != base::json::Kind::String) {
        // Three numbers leave alpha at 1. Bad input throws before the assignment, so the colour
        // keeps its old value.
        const Vec4 channels = ReadNumbers(node, 3, 4, Vec4(1));
        *this = {channels.r, channels.g, channels.b, channels.a};
    } else if (const std::optional<Color> parsed = Parse(node.AsString())) {
        *this = *parsed;
    } else {
        throw base::json::Error("expected a colour like #RRGGBB or #RRGGBBAA");
    }
}

void Color::WriteJson(base::json::Writer& writer) const {
    WriteVector(writer, Vec4(r, g, b, a));
}

bool Rect::Contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict comparisons, so rectangles that merely share an edge do not overlap.
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
}

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    // The outer `max` keeps the size from going negative. Spans 0..2 and 5..6 give a low end of 5
    // and a high end of 2, which is raised to 5, so the width is 0.
    return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
}

void Rect::ReadJson(base::json::Node node) {
    const Vec4 numbers = ReadNumbers(node, 4, 4, Vec4(0));
    *this = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void Rect::WriteJson(base::json::Writer& writer) const {
    WriteVector(writer, Vec4(x, y, width, height));
}

std::optional<float> Ray::HitPlane(Vec3 pointOnPlane, Vec3 normal) const {
    // How far one length of `direction` moves along the normal. From height 10 with direction (0,
    // -2, 0) to the ground it is -2, and -10 / -2 gives 5 lengths.
    const float approach = glm::dot(direction, normal);
    if (std::abs(approach) < TINY) {
        return std::nullopt;
    }
    const float distance = glm::dot(pointOnPlane - origin, normal) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

bool Bounds::Contains(Vec3 point) const {
    // Unlike in `Rect`, all faces belong to the box.
    return glm::all(glm::lessThanEqual(glm::abs(point - center), Extents()));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // Each scaled column is one edge of the turned box, and the absolute values add up to its
    // reach along each axis. A unit box turned 45 degrees about y spans about 1.41 in x and z.
    // Translation affects only the centre.
    const Vec4 span = glm::abs(matrix[0] * size.x) + glm::abs(matrix[1] * size.y) + glm::abs(matrix[2] * size.z);
    return {TransformPoint(matrix, center), Vec3(span)};
}

// Cuts the ray at the box's two planes on each axis: it is inside from the last entry to the first
// exit. A box from z 2 to 4, met from the origin with direction (0, 0, 2), is entered at 1 and
// left at 2.
std::optional<float> Bounds::Hit(const Ray& ray) const {
    const Vec3 toMin = Min() - ray.origin;
    const Vec3 toMax = Max() - ray.origin;
    float enters = -std::numeric_limits<float>::infinity();
    float leaves = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (ray.direction[axis] != 0) {
            const float first = toMin[axis] / ray.direction[axis];
            const float second = toMax[axis] / ray.direction[axis];
            // A negative direction meets the upper plane first, hence the min and max.
            enters = std::max(enters, std::min(first, second));
            leaves = std::min(leaves, std::max(first, second));
        } else if (toMin[axis] > 0 || toMax[axis] < 0) {
            return std::nullopt;
        }
    }
    return enters >= 0 && enters <= leaves ? std::optional(enters) : std::nullopt;
}

}  // namespace base

namespace base::json {

void ReadJson(Tag<Vec2>, Node node, Vec2& target) {
    // `ReadVector` returns four components, and those beyond the target's are dropped.
    target = ReadVector(node, 2, 2);
}

void ReadJson(Tag<Vec3>, Node node, Vec3& target) {
    target = ReadVector(node, 2, 3);
}

void ReadJson(Tag<Vec4>, Node node, Vec4& target) {
    target = ReadVector(node, 4, 4);
}

void WriteJson(Tag<Vec2>, Writer& writer, const Vec2& value) {
    WriteVector(writer, value);
}

void WriteJson(Tag<Vec3>, Writer& writer, const Vec3& value) {
    WriteVector(writer, value);
}

void WriteJson(Tag<Vec4>, Writer& writer, const Vec4& value) {
    WriteVector(writer, value);
}

}  // namespace base::json
