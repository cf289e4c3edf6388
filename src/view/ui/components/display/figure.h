#pragma once

#include "base/ref.h"
#include "engine/math.h"

namespace engine {
class Node;
}

namespace tidecrown {

/// A copy of a figure's template (a hero or a raider, a picture or sprites with an animator) standing in the
/// middle of a screen's element, at a scale of the template's own size; the element's canvas draws it among its
/// pictures. The copy goes with the element.
base::Ref<engine::Node> PlaceFigure(const base::Ref<engine::Node>& figure, engine::Node& holder,
                                    engine::Vec3 scale = engine::Vec3(1));

}  // namespace tidecrown
