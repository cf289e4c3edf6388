#include "view/kingdom/map_objects.h"

#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/camera/kingdom_design.h"

namespace tidecrown {

void KingdomVisualRenderer::DescribeFields(engine::Fields& fields) {
    VisualObject::DescribeFields(fields);
    fields.Add("meshRenderer", meshRenderer.renderer);
}

void ScreenSized::WhenEnabled() {
    _camera = KingdomDesign::Instance()->kingdomCamera->mainCamera;
    Fit();
}

void ScreenSized::Fit() {
    if (_zoom != _camera->size) {
        _zoom = _camera->size;
        GetNode().SetLocalScale(engine::Vec3(_zoom * _share));
    }
}

float ScreenSized::PixelsPerUnit() const {
    return _share * static_cast<float>(engine::Screen::Size().y) / 2;
}

void ScreenSized::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("share", _share);
}

}  // namespace tidecrown
