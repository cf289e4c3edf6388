#pragma once

#include <optional>
#include <span>

#include "view/kingdom/map_objects.h"

namespace tidecrown {

class MarchData;

/// A route: a strip of unit length along its y axis, laid on the sea, as wide as the row of arrows that its shader
/// draws at the camera's zoom. While the camera rests, a fleet's route is drawn as a triangle around each of its
/// arrows in sight, and nothing between them. Fields: meshRenderer, width.
class MarchLineObject final : public KingdomVisualRenderer {
public:
    /// Material flags, beside the `TINTED` ones.
    enum Flag { FULL = 8, FAINT = 16, MOVING = 32, STILL = 64, MARCH_TEXTURE = 128, RALLY_TEXTURE = 256 };

    void Init(base::Ref<MaterialBuilder> builder);
    void UpdateTrajectory(engine::Vec3 source, engine::Vec3 destination);
    void SetColor(UserStatus status);
    void SetType(const MarchData& march, bool fullLine);

    /// The routes take their strips while the camera moves, and the pieces of their arrows at each step of the arrows
    /// once it has rested a moment. Called once a frame, once the camera has moved.
    static void FollowTheCamera(const engine::Camera& camera);
    /// Whether it is drawn as the pieces of its arrows.
    [[nodiscard]] bool Pieced() const { return _piecedAt.has_value(); }

    void DescribeFields(engine::Fields& fields) override;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void OnCameraZoom(float zoom);
    void MakeStrip();
    /// The pieces of the arrows in `sight`, the rays through the view's corners.
    void MakePieces(std::span<const engine::Ray> sight);
    /// The time of the arrows' place, which moves in the steps of their shader.
    [[nodiscard]] float ArrowsTime() const;
    /// Those steps, in seconds; 0 for a time that flows.
    [[nodiscard]] double ArrowsStep() const;

    float width = 1;  // the most that the shader may fill
    float _shownWidth = 1;
    float _length = 0;
    bool _sails = false;             // a fleet's route, whose picture is one chevron an arrow
    std::optional<float> _piecedAt;  // the arrows' time, while drawn as pieces
};

/// The name that sails with a ship. Fields: villageName.
class KingdomMarchHUD final : public VisualObject {
public:
    /// Those of the ships in sight.
    [[nodiscard]] static const std::vector<KingdomMarchHUD*>& Live();

    void Init(const MarchData& march);
    void SetColor(UserStatus status);
    void SetMarchLineName(std::string name);
    /// Where the name is drawn, or would be, on the screen, in pixels; none while the ship is out of sight.
    [[nodiscard]] std::optional<engine::Rect> ScreenRect(const engine::Camera& camera) const;
    /// The same on the map.
    [[nodiscard]] std::optional<engine::Rect> MapRect(const MapProjection& map) const;
    /// Hides the name while it gives way to another label.
    void OnNameState(bool shown);

    void DescribeFields(engine::Fields& fields) override;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;

    base::Weak<engine::WorldText> villageName;
};

using KingdomMarchBookmark = KingdomBookmark;

}  // namespace tidecrown
