/*
 * Fills the name table that turns a behaviour's name into the factory that makes it. The engine's
 * entries are added by the constructor of a derived type, whose one global instance is handed out
 * as its base class. What the game adds later through `Current` therefore lands in the same map as
 * the engine's own.
 */
#include "engine/scene/behaviour_table.h"

#include "base/globals.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/text/world_text.h"
#include "engine/world/box_collider.h"

namespace engine {
namespace {

struct EngineBehaviours : BehaviourTable {
    EngineBehaviours() {
        Add<Animator>("Animator");
        Add<AudioSource>("AudioSource");
        Add<BoxCollider>("BoxCollider");
        Add<Camera>("Camera");
        Add<MeshRenderer>("MeshRenderer");
        Add<SpriteRenderer>("SpriteRenderer");

        Add<Button>("Button");
        Add<Canvas>("Canvas");
        Add<CanvasScaler>("CanvasScaler");
        Add<GridLayoutGroup>("GridLayoutGroup");
        Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        Add<Image>("Image");
        Add<InputField>("InputField");
        Add<LayoutElement>("LayoutElement");
        Add<Mask>("Mask");
        Add<RectTransform>("RectTransform");
        Add<ScrollRect>("ScrollRect");
        Add<SizeFitter>("SizeFitter");
        Add<Slider>("Slider");
        Add<Text>("Text");
        Add<TextureImage>("TextureImage");
        Add<VerticalLayoutGroup>("VerticalLayoutGroup");
        Add<WorldText>("WorldText");
    }
};

}  // namespace

BehaviourTable& BehaviourTable::Current() {
    return base::Global<EngineBehaviours>();
}

// Assigns only the base part, which is enough because `EngineBehaviours` has no data beyond the
// map. The old map goes as a whole, with the game's entries, while references got from `Current`
// stay valid.
void BehaviourTable::Reset() {
    Current() = EngineBehaviours();
}

}  // namespace engine
