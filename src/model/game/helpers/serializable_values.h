/*
 * Carries positions and rotations between glm's types and plain structs with JSON fields. The
 * conversions to glm are implicit, those from it go through the named functions.
 */
#pragma once

#include <string>

#include <fmt/core.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "base/json.h"
#include "base/numbers.h"

namespace tidecrown {

/// A position as the map's stored data carries it.
struct SerializableVector3 {
    // Fills the fields in the order of their declaration, so reordering them would mix up the
    // axes.
    static SerializableVector3 FromVector3(glm::vec3 vector) { return {vector.x, vector.y, vector.z}; }
    [[nodiscard]] glm::vec3 ToVector3() const { return {x, y, z}; }
    operator glm::vec3() const { return ToVector3(); }

    [[nodiscard]] std::string ToString() const {
        return fmt::format("[{0}, {1}, {2}]", base::ToText(x), base::ToText(y), base::ToText(z));
    }

    float x = 0;
    float y = 0;
    float z = 0;
};
JSON_FIELDS(SerializableVector3, x, y, z);

/// A rotation as the map's stored data carries it.
struct SerializableQuaternion {
    static SerializableQuaternion FromQuaternion(glm::quat turn) { return {turn.x, turn.y, turn.z, turn.w}; }
    // The constructor of glm's quaternion takes w first, while the fields here keep it last.
    [[nodiscard]] glm::quat ToQuaternion() const { return {w, x, y, z}; }
    operator glm::quat() const { return ToQuaternion(); }

    float x = 0;
    float y = 0;
    float z = 0;
    // A default value is all zeros, whereas the identity rotation has w = 1.
    float w = 0;
};
JSON_FIELDS(SerializableQuaternion, x, y, z, w);

}  // namespace tidecrown
