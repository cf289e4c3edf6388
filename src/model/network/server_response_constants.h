/*
 * Names result codes as plain compile-time integers, so they compare directly with a number and
 * can serve as case labels. `CodeMessage` hands out a map from code to text by reference. A
 * `std::map` iterates in rising order, so negative codes come before zero, and its views do not
 * own their texts, which must outlive them.
 */
#pragma once

#include <map>
#include <string_view>

namespace tidecrown {

/// The result codes that the client acts on. The negative ones are its own.
struct ServerResponseConstants {
    // The client's own codes run from -1 down to -4 and the others here start at 0, so a test for
    // below zero separates the two groups.
    static constexpr int UNKNOWN_ERROR = -1;
    static constexpr int SERVER_JSON_ERROR = -2;
    static constexpr int NETWORK_ERROR = -3;
    static constexpr int HTTP_ERROR = -4;
    // The one zero in the list, so a zero-initialised result code equals this one.
    static constexpr int SUCCES = 0;
    static constexpr int SERVER_CRASH_ERROR = 10;
    static constexpr int S2S_CALL_FAILED = 11;
    static constexpr int SERVER_SPAM_ERROR = 13;
    static constexpr int DESIGN_VERSION_DOES_NOT_MATCH = 41;
    static constexpr int DATA_DESIGN_IS_BEING_UPDATED = 42;
    static constexpr int MARCH_EXCEEDED_AMOUNT = 601;
    static constexpr int EMBASSY_CAPACITY_EXCEEDED = 628;
    static constexpr int SERVER_MAINTENANCE = 900;
    static constexpr int CLANS_CONFICT = 4011;
    static constexpr int ALLIANCE_TAG_NAME_ALREADY_USED = 4051;
    static constexpr int MAPTILE_ALREADY_OCCUPIED = 5004;
    static constexpr int TICKET_INVALID = 8000;
    static constexpr int TICKET_EXPIRED = 8008;
    static constexpr int INCOMPATIBLE_CLIENT = 8009;
    static constexpr int USER_NAME_ALREADY_IN_USE = 8501;
    static constexpr int USER_NAME_USE_OFFENSIVE_WORDS = 8502;
    static constexpr int DESCRIPTION_OFFENSIVE = 8503;
    static constexpr int MOTTO_OFFENSIVE = 8504;
    static constexpr int ALLIANCE_TAG_OFFENSIVE = 8505;
    static constexpr int OFFENSIVE_WORDS = 8506;
    static constexpr int HERO_SET_CITY_LEADER = 10006;
    static constexpr int CARGO_ALREADY_OFFLOADING = 10101;
    static constexpr int NO_GOOGLE_PLAY_ID = 10300;
    static constexpr int NO_GAME_CENTER_ID = 10301;
    static constexpr int USER_ALREADY_LINKED = 10304;
    static constexpr int BRACKWELL_TRANSACTION_ALREADY_FINISHED = 10402;
    static constexpr int BRACKWELL_DIFFERENT_GAME_ACCOUNT = 10406;
    static constexpr int BRACKWELL_TIMEOUT = 10407;

    /// The message identifier of every code. The spelling is the server's, and some are text keys.
    static const std::map<int, std::string_view>& CodeMessage();
};

}  // namespace tidecrown
