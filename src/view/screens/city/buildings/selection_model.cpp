/*
 * Keeps two camera records, each with a flag that tells whether it holds anything; clearing one
 * resets only the flag.
 */
#include "view/screens/city/buildings/selection_model.h"

#include "view/city/camera/village_camera.h"

namespace tidecrown {

void SelectionModel::SaveDefaultPosition() {
    defaultPosition = VillageCamera::Instance()->CameraPosition();
    defaultZoom = VillageCamera::Instance()->CameraZoom();
    defaultPositionSaved = true;
}

bool SelectionModel::IsCurrentPosition(engine::Vec3 position) const {
    // Compared with a squared distance, which saves a square root: 1e-10 means closer than 0.00001
    // units.
    constexpr float SAME_PLACE_SQUARED = 1e-10F;
    const engine::Vec3 offset = position - currentPosition;
    return currentPositionIsSaved && glm::dot(offset, offset) < SAME_PLACE_SQUARED;
}

void SelectionModel::SaveCurrentPosition(engine::Vec3 position) {
    currentPosition = position;
    currentPositionIsSaved = true;
}

}  // namespace tidecrown
