#pragma once

#include "view/kingdom/map_objects.h"

namespace tidecrown {

class MarchData;

/// Convex pieces, none over another, that hold all that the route's shader can draw of one arrow: their corners, in
/// fractions of the arrow's picture from its top left. None when the arrows fill their row, and the strip is drawn
/// whole.
using ArrowPieces = std::vector<std::vector<engine::Vec2>>;

/// A route: a strip of unit length along its y axis, laid on the sea, as wide as the row of arrows that its shader
/// draws at the camera's zoom, of which only the arrows' pieces are drawn. Its arrows sail on, an arrow's length a
/// second, unless the fleet waits. Fields: meshRenderer, width.
class MarchLineObject final : public KingdomVisualRenderer {
public:
    /// Material flags, beside the `TINTED` ones.
    enum Flag { FULL = 8, FAINT = 16, MARCH_TEXTURE = 128, RALLY_TEXTURE = 256 };

    void Init(base::Ref<MaterialBuilder> builder, ArrowPieces marchArrow, ArrowPieces rallyArrow);
    void UpdateTrajectory(engine::Vec3 source, engine::Vec3 destination);
    void SetColor(UserStatus status) { meshRenderer.Show(TINTED.Of(status)); }
    void SetType(const MarchData& march, bool fullLine);

    void DescribeFields(engine::Fields& fields) override;

private:
    void EachFrame() override;
    void OnCameraZoom(float zoom);
    void MakeStrip();

    float width = 1;  // the most that the shader may fill
    float _shownWidth = 1;
    float _length = 0;
    bool _moving = true;
    bool _rally = false;
    ArrowPieces _marchArrow;
    ArrowPieces _rallyArrow;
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
