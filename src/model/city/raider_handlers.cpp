/*
 * Passes the server's push of landed raiders on to `CityRaiders` as a spawn with animation.
 */
#include "model/city/raider_handlers.h"

#include "model/city/city_raiders.h"
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"

namespace tidecrown {

void NpcSpawnActionHandler::Handle(const OnlineEventData& data) {
    Game().cityRaiders->Spawn(data.GetMessageBody<NPCCitySpawnAndGetResponse>({"npcs"}), true);
}

}  // namespace tidecrown
