/*
 * Shows or hides the ship's renderers and its collider together, depending on whether the gift
 * list is empty.
 */
#include "view/city/animation/gift_ship_visual.h"

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/world/box_collider.h"
#include "model/events/gift_manager.h"
#include "model/game/game_manager.h"

namespace tidecrown {

void GiftShipVisual::WhenStarted() {
    Game().giftManager->OnGiftItemListChanged.Add(this, &GiftShipVisual::OnGiftItemListChanged);
    // The event reports later changes only, so the state at the start is applied by hand.
    OnGiftItemListChanged();
}

void GiftShipVisual::OnGiftItemListChanged() {
    const bool giftsWait = !Game().giftManager->GiftItemList().empty();
    for (const auto& renderer : GetNode().GetAllInChildren<engine::Renderer>(engine::Search::All)) {
        renderer->SetEnabled(giftsWait);
    }
    GetNode().Get<engine::BoxCollider>()->SetEnabled(giftsWait);
}

}  // namespace tidecrown
