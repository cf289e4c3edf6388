/*
 * Carries the store's requests and answers, chiefly the steps of a purchase. `IAPStartRequest`
 * names a trade and gets back a transaction id, which the later steps must repeat.
 * `IAPValidateRequest` pairs that id with the store backend's own and is answered with the
 * rewards, while `IAPCancelRequest` needs the first id alone.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "model/designdata/types/loots.h"

namespace tidecrown {

struct GetAvailableTradesRequest {
    std::string game_version;
};
JSON_FIELDS(GetAvailableTradesRequest, game_version);

struct GetAvailableTradesResponse {
    std::vector<std::string> available_trades;
};
JSON_FIELDS(GetAvailableTradesResponse, available_trades);

/// Opens a purchase.
struct IAPStartRequest {
    std::string trade_id;
};
JSON_FIELDS(IAPStartRequest, trade_id);

struct IAPStartResponse {
    std::string transaction_id;  // becomes the payload of the platform's purchase
};
JSON_FIELDS(IAPStartResponse, transaction_id);

struct IAPValidateRequest {
    std::string transaction_id;           // the game server's
    // Must not be swapped with the id above: both are plain strings, so the compiler cannot tell
    // them apart.
    std::string kestrova_transaction_id;  // the store backend's
};
JSON_FIELDS(IAPValidateRequest, transaction_id, kestrova_transaction_id);

struct IAPValidateResponse {
    // Empty when the answer brings no rewards, so check it before use.
    std::optional<Loots> rewards;
};
JSON_FIELDS(IAPValidateResponse, rewards);

struct IAPCancelRequest {
    std::string transaction_id;
};
JSON_FIELDS(IAPCancelRequest, transaction_id);

struct BrackwellLoginRequestData {
    std::string device_id;
    std::string app_version = "v1";
    std::string lang = "en";
};
JSON_FIELDS(BrackwellLoginRequestData, device_id, app_version, lang);

struct BrackwellLoginResponseData {
    std::string federated_id;
    std::string zavavizar_access_token;
};
JSON_FIELDS(BrackwellLoginResponseData, federated_id, zavavizar_access_token);

}  // namespace tidecrown
