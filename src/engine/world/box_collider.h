#pragma once

#include <limits>
#include <optional>

#include "engine/math.h"
#include "engine/scene/behaviour.h"

namespace engine {

/// A box in its node's space that rays can hit. Without a size it takes the bounds of the node's
/// renderer when it wakes, or else is a unit cube. Fields: center, size.
class BoxCollider final : public Behaviour {
public:
    Vec3 center{0};
    Vec3 size{0};

    [[nodiscard]] Bounds WorldBounds() const;

    void DescribeFields(Fields& fields) override;

private:
    void WhenWoken() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    size_t _slot = 0;
};

struct RayHit {
    base::Ref<BoxCollider> collider;
    Vec3 point{0};
    float distance = 0;
};

/// The nearest live collider on one of `layers`.
[[nodiscard]] std::optional<RayHit> CastRay(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                            std::uint32_t layers = ~0U);

}  // namespace engine
