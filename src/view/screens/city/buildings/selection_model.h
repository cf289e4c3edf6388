#pragma once

#include "base/ref.h"
#include "engine/math.h"

namespace tidecrown {

/// Where the city's camera stood before the first building screen, and on what it was last centred.
class SelectionModel final : public base::Object {
public:
    [[nodiscard]] bool DefaultPositionSaved() const { return defaultPositionSaved; }
    void SaveDefaultPosition();
    void ClearDefaultPosition() { defaultPositionSaved = false; }

    [[nodiscard]] bool IsCurrentPosition(engine::Vec3 position) const;
    void SaveCurrentPosition(engine::Vec3 position);
    void ClearCurrentPosition() { currentPositionIsSaved = false; }

private:
    engine::Vec3 defaultPosition{0};
    float defaultZoom = 0;
    bool defaultPositionSaved = false;
    engine::Vec3 currentPosition{0};
    bool currentPositionIsSaved = false;
};

}  // namespace tidecrown
