/*
 * Moves a layer controller through several zooms and checks that a listener hears of a change of
 * the mask, with the new and old values, and of nothing else.
 */
#include "view/kingdom/camera/kingdom_zoom_controller.h"

#include <gtest/gtest.h>

namespace tidecrown {
namespace {

TEST(KingdomLayerController, TellsOnlyOfChangesOfTheMask) {
    using enum ZoomLevelMask;
    struct Listener : base::Object {
        void OnChange(ZoomLevelMask mask, ZoomLevelMask old) { heard.emplace_back(mask, old); }
        std::vector<std::pair<ZoomLevelMask, ZoomLevelMask>> heard;
    };
    KingdomLayerController<ZoomLevelMask> layers({{VISUAL, 0, 100}, {NAME, 80, 300}});
    layers.OnCameraZoom(90);
    const auto listener = base::Make<Listener>();
    layers.RegisterToLayerChange(listener.Get(), &Listener::OnChange);
    // A range includes its upper end: at 100 both layers still show, as at 90, so nothing is told;
    // 150 leaves NAME alone.
    for (const float zoom : {100.0F, 150.0F, 400.0F}) {
        layers.OnCameraZoom(zoom);
    }
    // A zoom that no layer covers shows nothing.
    EXPECT_EQ(listener->heard,
              (decltype(listener->heard){{NAME, VISUAL | NAME}, {static_cast<ZoomLevelMask>(0), NAME}}));
}

}  // namespace
}  // namespace tidecrown
