/*
 * Lays the map's labels out as rectangles in map pixels and lets the first taker of a place keep
 * it. `GiveWay` stops early when the projection, the tick and the objects present are those of its
 * last full pass. Otherwise it gathers the names, badges and pictures in sight, and
 * `GiveWayAmongStill` decides anew only when one of those rectangles differs. That step fills
 * `_still`, so it has to come before the ships' names, which are tested against it and against the
 * ships already placed.
 */
#include "view/kingdom/map_labels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "view/kingdom/map_objects.h"
#include "view/kingdom/march/march_objects.h"
#include "view/kingdom/village/village_objects.h"

namespace tidecrown {
namespace {

constexpr float CELL = 64;  // pixels: about two names' height, so that a name reaches into few cells

}  // namespace

void RectGrid::Reset(const base::Rect& area, float cell) {
    _origin = area.Min();
    _cell = cell;
    _columns = std::max(1, static_cast<int>(std::ceil(area.width / cell)));
    _rows = std::max(1, static_cast<int>(std::ceil(area.height / cell)));
    _cells.resize(static_cast<size_t>(_columns) * static_cast<size_t>(_rows));
    for (std::vector<std::uint32_t>& members : _cells) {
        members.clear();
    }
    _rects.clear();
}

RectGrid::Span RectGrid::Columns(const base::Rect& rect) const {
    // Clamped, and so in the edge's cells; two rectangles that overlap anywhere still share a cell.
    const auto at = [&](float x) {
        const float cell = (x - _origin.x) / _cell;
        // The limit is applied while the number is still a float, since casting one beyond the
        // range of int is undefined. With the origin at 100 and cells of 64, a rectangle from 150
        // to 250 spans columns 0 to 2.
        return cell >= 0 ? static_cast<int>(std::min(cell, static_cast<float>(_columns - 1))) : 0;
    };
    return {at(rect.x), at(rect.x + rect.width)};
}

RectGrid::Span RectGrid::Rows(const base::Rect& rect) const {
    const auto at = [&](float y) {
        const float cell = (y - _origin.y) / _cell;
        return cell >= 0 ? static_cast<int>(std::min(cell, static_cast<float>(_rows - 1))) : 0;
    };
    return {at(rect.y), at(rect.y + rect.height)};
}

bool RectGrid::Overlaps(const base::Rect& rect) const {
    const Span columns = Columns(rect);
    const Span rows = Rows(rect);
    for (int row = rows.low; row <= rows.high; ++row) {
        for (int column = columns.low; column <= columns.high; ++column) {
            for (const std::uint32_t index : _cells[static_cast<size_t>(row * _columns + column)]) {
                if (_rects[index].Overlaps(rect)) {
                    return true;
                }
            }
        }
    }
    return false;
}

void RectGrid::Add(const base::Rect& rect) {
    const auto index = static_cast<std::uint32_t>(_rects.size());
    _rects.push_back(rect);
    const Span columns = Columns(rect);
    const Span rows = Rows(rect);
    for (int row = rows.low; row <= rows.high; ++row) {
        for (int column = columns.low; column <= columns.high; ++column) {
            _cells[static_cast<size_t>(row * _columns + column)].push_back(index);
        }
    }
}

MapLabels::Scene MapLabels::SceneNow(const MapProjection& map) {
    Scene scene{.map = map, .tick = SeaTick()};
    const auto take = [&](const auto& live) {
        scene.present.insert(scene.present.end(), live.begin(), live.end());
        scene.present.push_back(nullptr);  // so that one leaving a list and one coming to the next still differ
    };
    take(KingdomVillageHUD::Live());
    take(MapBadge::Live());
    take(VillageMapObject::Live());
    take(KingdomMarchHUD::Live());
    return scene;
}

void MapLabels::GiveWay(const engine::Camera& camera) {
    const MapProjection map(camera);
    Scene scene = SceneNow(map);
    if (scene == _scene) {
        return;
    }
    // The first pass takes the round from 0 to 1, as `MapRectIn` reuses nothing for round 0. A
    // mere pan keeps the round, because it moves the screen and leaves the axes alone.
    if (!_scene || scene.tick != _scene->tick || !scene.map.SameAxes(_scene->map)) {
        ++_round;
    }
    _scene = std::move(scene);
    const base::Rect& screen = map.Screen();
    std::vector<KingdomVillageHUD*> names(KingdomVillageHUD::Live().begin(), KingdomVillageHUD::Live().end());
    std::ranges::stable_sort(names, std::greater{}, &KingdomVillageHUD::Rank);
    std::vector<KingdomVillageHUD*> namesInSight;
    _names.clear();
    for (KingdomVillageHUD* name : names) {
        // A name without a rectangle is left as it is. One out of sight is set to show, so that it
        // does not stay hidden by a neighbour from an earlier frame.
        if (const std::optional<base::Rect> rect = name->MapRect(map); rect && !rect->Overlaps(screen)) {
            name->SetShown(true);
        } else if (rect) {
            namesInSight.push_back(name);
            _names.push_back(*rect);
        }
    }
    std::vector<MapBadge*> badges;
    _badges.clear();
    for (MapBadge* badge : MapBadge::Live()) {
        const std::optional<base::Rect> rect = badge->MapRectIn(map, _round);
        if (rect && rect->Overlaps(screen)) {
            badges.push_back(badge);
            _badges.push_back(*rect);
        } else {
            badge->SetShown(rect.has_value());
        }
    }
    _pictures.clear();
    for (const VillageMapObject* port : VillageMapObject::Live()) {
        if (const std::optional<base::Rect> picture = port->MapRect(map); picture && picture->Overlaps(screen)) {
            _pictures.push_back(*picture);
        }
    }
    if (!StandStill()) {
        std::swap(_names, _lastNames);
        std::swap(_badges, _lastBadges);
        std::swap(_pictures, _lastPictures);
        GiveWayAmongStill(screen);
    }
    // Applied even when all stood still, since the same rectangles may now belong to other
    // objects. The indices match because the names in sight and their rectangles were filled in
    // step.
    for (size_t index = 0; index < namesInSight.size(); ++index) {
        namesInSight[index]->SetShown(_nameShown[index]);
    }
    for (size_t index = 0; index < badges.size(); ++index) {
        badges[index]->SetShown(_badgeShown[index]);
    }
    // The ships sail on, so their names give way anew in every frame.
    _ships.Reset(screen, CELL);
    for (KingdomMarchHUD* label : KingdomMarchHUD::Live()) {
        const std::optional<base::Rect> rect = label->MapRect(map);
        if (rect && !rect->Overlaps(screen)) {
            label->OnNameState(true);
            continue;
        }
        const bool free = rect && !_still.Overlaps(*rect) && !_ships.Overlaps(*rect);
        if (free) {
            _ships.Add(*rect);
        }
        label->OnNameState(free);
    }
}

bool MapLabels::StandStill() const {
    // Without `_gaveWay`, a first frame with no names, badges or pictures would compare equal, and
    // the ships would be tested against a grid that has no cells yet.
    return _gaveWay && _names == _lastNames && _badges == _lastBadges && _pictures == _lastPictures;
}

void MapLabels::GiveWayAmongStill(const base::Rect& screen) {
    _gaveWay = true;
    // The grid stays where the screen stood at this moment. A later pan that changes none of the
    // rectangles leaves it there, and ships beyond its area are still found through the cells at
    // the edge.
    _still.Reset(screen, CELL);
    _nameShown.clear();
    for (const base::Rect& name : _lastNames) {
        const bool free = !_still.Overlaps(name);
        // A name that gives way takes no place. Of three in a row at 0 to 100, 80 to 180 and 160
        // to 260, the second is hidden and the third shows.
        if (free) {
            _still.Add(name);
        }
        _nameShown.push_back(free);
    }
    // A badge of a raider or a spot gives way to the ports' names, which tell whose port it is, and never to another
    // badge; the raider itself still shows whether it is locked.
    _badgeShown.clear();
    for (const base::Rect& badge : _lastBadges) {
        _badgeShown.push_back(!_still.Overlaps(badge));
    }
    // Added in a second pass, as a badge added during the first would make later badges give way
    // to it.
    for (size_t index = 0; index < _lastBadges.size(); ++index) {
        if (_badgeShown[index]) {
            _still.Add(_lastBadges[index]);
        }
    }
    // A ship's name gives way to the ports' pictures too, which it would hide.
    for (const base::Rect& picture : _lastPictures) {
        _still.Add(picture);
    }
}

}  // namespace tidecrown
