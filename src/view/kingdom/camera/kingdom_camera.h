#pragma once

#include <cstdint>

#include "view/scene/camera_controller.h"

namespace tidecrown {

/// The camera of the sea map: the middle of its view stays over the map.
class KingdomCamera final : public CameraController {
public:
    /// Null until the map has been shown.
    static base::Ref<KingdomCamera> Instance();

    void Init();
    /// Looks at a point at once.
    void GoTo(engine::Vec3 point);
    void CenterOnPlayerVillage();

    /// Steps once a frame, however many call it.
    void OnUpdate() override;
    bool CheckBounds(engine::Vec3 camPosition, engine::Vec3& correctedPoistion, const BoundingBox& collider) override;
    bool InsideBounds(engine::Vec3 position, const BoundingBox& collider) override;
    float GetOutSideRubberBandRatio() override;

private:
    void SetupCamera() override;
    BoundingBox CreateBox(std::string name, engine::Vec3 center);
    void UpdateKingdomBoundsScale(float zoom);
    /// From the box to the ground that a camera at that position looks at; zero inside.
    [[nodiscard]] engine::Vec3 Overshoot(engine::Vec3 position, const BoundingBox& box) const;

    float mapWidth = 0;
    float mapHeight = 0;
    std::int64_t _steppedFrame = -1;
};

}  // namespace tidecrown
