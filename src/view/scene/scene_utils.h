#pragma once

#include <string>

#include "engine/math.h"
#include "engine/scene/node.h"

namespace engine {
class Camera;
class Control;
class RectTransform;
class WorldText;
}  // namespace engine

namespace tidecrown {

namespace Utils {

/// A new child starts at the world's origin.
base::Ref<engine::Node> GetOrCreateSceneObject(const base::Ref<engine::Node>& parent, const std::string& name);

template <class T>
base::Ref<T> GetOrCreateComponent(engine::Node& node) {
    return node.GetOrAdd<T>();
}

/// The node disappears at once.
void DestroyCustom(engine::Node& node);
/// The behaviour alone; its node stays.
void DestroyCustom(engine::Behaviour& behaviour);

/// The text's size in the world, as if it were not rotated.
[[nodiscard]] engine::Vec3 TextMeshArea(const engine::WorldText& textmesh);

/// Only an editor could pause the game, or run its code while it is not playing.
inline void PauseApplication() {}
inline void ResumeApplication() {}
[[nodiscard]] constexpr bool IsAplicatioPlaying() {
    return true;
}

}  // namespace Utils

namespace Extensions {

/// Offsets from the parent's edges, x to the right and y up: `right` and `top` are negative inside it.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// Covers the parent, or the new `parent`, less a margin on every side.
void Stretch(engine::Node& node, int stretch = 0, const base::Ref<engine::Node>& parent = nullptr);
void Stretch(engine::Node& node, const RectOffset& rectOffset);
void Stretch(engine::RectTransform& rectTransform, const RectOffset& rectOffset);

/// To the world's origin, neither rotated nor scaled against its parent.
void ResetTransformation(engine::Node& node);
/// One tint for every state of the button.
void SetColor(engine::Control& button, engine::Color color);

}  // namespace Extensions

/// Conversions between the world and the screens' canvas.
namespace UIUtils {

/// From the rectangle's pivot to its centre, in world units.
[[nodiscard]] engine::Vec2 GetCenterPositionOffset(const engine::RectTransform& rectTrans);
[[nodiscard]] engine::Vec3 CenterPositionToWorldPosition(const engine::RectTransform& rectTrans);
/// These two are relative to the canvas's pivot.
[[nodiscard]] engine::Vec2 GetCanvasPositionFromWorldPosition(const engine::Camera& camera, engine::Vec3 worldPosition);
[[nodiscard]] engine::Vec2 GetViewportToCanvasPosition(engine::Vec3 viewportPoint);

}  // namespace UIUtils
}  // namespace tidecrown
