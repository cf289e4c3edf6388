/*
 * Finds a scene's camera through one replaceable function pointer, so the model needs no link to
 * the code that owns cameras.
 */
#include "model/game/zoom_source.h"

#include "base/globals.h"

namespace tidecrown {
namespace {

ZoomSource* (*currentFinder)(ZoomSource::Scene) = nullptr;

}  // namespace

ZoomSource* ZoomSource::Of(Scene scene) {
    return currentFinder ? currentFinder(scene) : nullptr;
}

void ZoomSource::SetFinder(ZoomSource* (*find)(Scene scene)) {
    currentFinder = find;
    base::AtReset([] { currentFinder = nullptr; });
}

}  // namespace tidecrown
