#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "view/kingdom/map_objects.h"

namespace tidecrown {

/// Rectangles that others may not overlap, found through the cells of a grid that they cover, so that a test looks
/// at its neighbours only. A rectangle beyond the grid's area counts in the cells at its edge.
class RectGrid {
public:
    /// Empties it, with cells of `cell` units over `area`.
    void Reset(const base::Rect& area, float cell);
    [[nodiscard]] bool Overlaps(const base::Rect& rect) const;
    void Add(const base::Rect& rect);

private:
    struct Span {
        int low = 0;
        int high = 0;
    };
    [[nodiscard]] Span Columns(const base::Rect& rect) const;
    [[nodiscard]] Span Rows(const base::Rect& rect) const;

    base::Vec2 _origin{0};
    float _cell = 1;
    int _columns = 0;
    int _rows = 0;
    std::vector<std::vector<std::uint32_t>> _cells;  // row by row, each the rectangles that reach into it
    std::vector<base::Rect> _rects;
};

/// The names and badges on the sea giving way to one another. Once a frame, after the map has placed its objects,
/// what would cover a name already shown gives way: the ports' names, the player's own first, then allies', then by
/// level; then the badges of raiders, spots and encampments (`MapBadge`), which never give way to each other; then the
/// ships' names, which give way to the badges and the ports' pictures too, and to the ships' names before them. What
/// is out of sight takes no place and gives way to nothing.
///
/// Their places are worked out on the map rather than on the screen, so that a pan moves none of them, and the ports'
/// names and the badges give way anew only when one of them comes into sight, leaves it, or changes its place or size.
/// The ships sail on only at the sea's ticks, so while the camera rests between two ticks and no label comes or goes,
/// all stand as they gave way.
class MapLabels final : public base::Object {
public:
    void GiveWay(const engine::Camera& camera);

private:
    /// What the labels gave way under: the camera's projection, the sea's tick and who was there.
    struct Scene {
        MapProjection map;
        std::int64_t tick = 0;
        std::vector<const void*> present;

        bool operator==(const Scene&) const = default;
    };
    [[nodiscard]] static Scene SceneNow(const MapProjection& map);

    /// Whether the ports' names and the badges in sight stand as they stood when they last gave way.
    [[nodiscard]] bool StandStill() const;
    /// The ports' names and badges in sight give way anew, and `_still` takes those shown and the pictures.
    void GiveWayAmongStill(const base::Rect& screen);

    // Of those in sight, in the order in which they give way, this frame's and those that last gave way.
    std::vector<base::Rect> _names;
    std::vector<base::Rect> _badges;
    std::vector<base::Rect> _pictures;  // the ports'
    std::vector<base::Rect> _lastNames;
    std::vector<base::Rect> _lastBadges;
    std::vector<base::Rect> _lastPictures;
    std::vector<bool> _nameShown;  // of `_lastNames`
    std::vector<bool> _badgeShown;
    bool _gaveWay = false;
    std::optional<Scene> _scene;  // of the last frame that gave way
    std::uint64_t _round = 0;     // of the badges' measuring: one for each tick of the sea and placing of the map
    RectGrid _still;              // the names and badges shown, and the pictures, which the ships' names give way to
    RectGrid _ships;
};

}  // namespace tidecrown
