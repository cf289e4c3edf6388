#pragma once

#include "engine/canvas/graphic.h"

namespace tidecrown {

/// Catches the touches on an element that has no picture to catch them, and draws nothing.
class TouchArea final : public engine::Graphic {
public:
    void Draw(engine::DrawList&, float) override {}

private:
    void BuildMesh(engine::CanvasMesh&) override {}
};

}  // namespace tidecrown
