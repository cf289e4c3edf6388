/*
 * Copies both settings into strings at construction, so the accessors keep returning those values
 * if the settings change later.
 */
#include "model/store/toolkit/game_constants.h"

#include "base/globals.h"
#include "model/game/game_settings.h"

namespace tidecrown {

GameConstants::GameConstants()
    : _productId(GameSettings::Current().store.product_id), _publicKey(GameSettings::Current().store.public_key) {}

const GameConstants& GameConstants::Instance() {
    return base::Global<GameConstants>();
}

}  // namespace tidecrown
