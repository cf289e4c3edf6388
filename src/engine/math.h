#pragma once

#include "base/math.h"

/// The engine's names for the value types of `base/math.h`.
namespace engine {

using base::Bounds;
using base::Color;
using base::Color32;
using base::IVec2;
using base::Mat4;
using base::Quat;
using base::Ray;
using base::Rect;
using base::Vec2;
using base::Vec3;
using base::Vec4;

using base::FORWARD;
using base::NO_ROTATION;
using base::RIGHT;
using base::UP;

using base::AngleAxis;
using base::Clamp01;
using base::FromEuler;
using base::InverseLerp;
using base::Lerp;
using base::LookRotation;
using base::Normalized;
using base::ToEuler;
using base::TransformPoint;

}  // namespace engine
