#pragma once

#include "engine/scene/node.h"

namespace tidecrown {

/// Makes the camera "UICamera" and the canvases that every screen stands on, and hands them to the
/// screen manager. They outlive every scene. Gives the root canvas's node, whose children are the screen
/// canvas and the two strips of the safe area; the loading screens go there too.
base::Ref<engine::Node> CreateUIRoot();

}  // namespace tidecrown
