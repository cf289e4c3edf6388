/*
 * Builds server addresses from the current configuration and picks endpoints by item or march
 * type. An endpoint function calls `Url`, which calls `GAME_PATH`, which reads the configuration
 * once for the scheme and once for the host. Nothing is cached here, so the next address follows a
 * change of configuration. A failed lookup throws, returns none or falls back to a text, depending
 * on the function.
 */
#include "model/network/online_constants.h"

#include <stdexcept>

#include "base/log.h"
#include "model/designdata/types/item_types.h"
#include "model/game/game_settings.h"
#include "model/network/local_config.h"
#include "model/network/messages/march_types.h"
#include "model/network/server_response_constants.h"
#include "platform/device.h"

namespace tidecrown {
namespace {

const ServerConfiguration& Configuration() {
    // The pointer is null when the current name matches no configuration. Throwing here spares the
    // getters below a null check each.
    const ServerConfiguration* configuration = LocalConfig::GetCurrentServerConfiguration();
    if (!configuration) {
        throw std::runtime_error("There is no server configuration named " +
                                 LocalConfig::GetCurrentServerConfigurationName());
    }
    return *configuration;
}

}  // namespace

std::string OnlineConstants::DeviceID() {
    return platform::Device::UniqueId() + LocalConfig::USER_IDENTIFIER();
}

std::string OnlineConstants::KeltoUID() {
    return GameSettings::Current().support.game_id;
}

std::string OnlineConstants::RATE_US_ANDTROID_LINK() {
    // The store's own scheme is no address that the device may open, so the page comes from the settings.
    return fmt::format("{}?id={}", GameSettings::Current().rate_app_page, platform::Device::APPLICATION_ID);
}

std::string OnlineConstants::GetErrorMessage(int code) {
    const auto& messages = ServerResponseConstants::CodeMessage();
    const auto found = messages.find(code);
    // The explicit `std::string` gives both arms of the conditional the same type.
    return found != messages.end() ? std::string(found->second)
                                   : fmt::format("Unknown Error [Invalid response code] {}", code);
}

std::string OnlineConstants::GAME_SERVER() {
    return Configuration().GameServer;
}

std::string OnlineConstants::DESIGN_DATA_SERVER() {
    return Configuration().DesignDataServer;
}

std::string OnlineConstants::EDITOR_DEVICE_PREFIX() {
    return Configuration().EditorDevicePrefix;
}

std::string OnlineConstants::TRANSFER_PROTOCOL() {
    return Configuration().useSSL ? "https" : "http";
}

bool OnlineConstants::SEND_VERSION() {
    return Configuration().sendVersion;
}

std::string OnlineConstants::GAME_PATH() {
    return fmt::format("{}://{}{}", TRANSFER_PROTOCOL(), GAME_SERVER(), API_PATH);
}

std::string OnlineConstants::DESIGN_DATA() {
    // `GAME_PATH` leaves the closing slash out because the path families bring their own leading
    // one.
    return fmt::format("{}://{}/", TRANSFER_PROTOCOL(), DESIGN_DATA_SERVER());
}

std::optional<std::string> OnlineConstants::GetBuyItemBuyURL(ItemType type) {
    switch (type) {
        case ItemType::Boost:
            return BUY_BUFF();
        case ItemType::Shield:
        case ItemType::AntiScout:
        case ItemType::Teleport:
        case ItemType::Chest:
            return BUY_UTILITY();
        case ItemType::RssPack:
            return BUY_RESOURCE();
        case ItemType::SpeedUp:
        case ItemType::SailSpeedUp:
            return BUY_SPEEDUP();
        // An item type without a case above ends here, so a new purchasable type needs its own
        // case before it can be bought through this function.
        default:
            base::Log::Error("BuyConsumable Action, wrong type {}", base::EnumName(type));
            return std::nullopt;
    }
}

std::optional<std::string> OnlineConstants::GetMarchURL(MarchType type) {
    switch (type) {
        case MarchType::ATTACK:
            return ATTACK();
        case MarchType::REINFORCE:
            return REINFORCE();
        case MarchType::GATHER_OUTWARD:
            return GATHER();
        case MarchType::ENCAMP_OUTWARD:
            return ENCAMP();
        // Types other than the four above, such as a return march, get no address, and the caller
        // must handle the empty result.
        default:
            base::Log::Error("Wrong march type or not implemented {}", base::EnumName(type));
            return std::nullopt;
    }
}

std::string OnlineConstants::Url(std::string_view family, std::string_view rest) {
    // Joins without adding a separator: `/building` and `/upgrade` give `/building/upgrade` behind
    // the game path.
    return GAME_PATH().append(family).append(rest);
}

}  // namespace tidecrown
