#pragma once

#include "engine/scene/behaviour.h"

namespace tidecrown {

/// The gift ship can be seen and tapped only while gifts wait.
class GiftShipVisual final : public engine::Behaviour {
private:
    void WhenStarted() override;
    void OnGiftItemListChanged();
};

}  // namespace tidecrown
