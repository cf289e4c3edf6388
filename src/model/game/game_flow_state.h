#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// One bit for each state, the start-up states in the order in which they run.
NAMED_ENUM(GameFlowState, DEVICE_SETUP = 1, PERMISSION_SETUP = 2, TERMS_AND_CONDITIONS = 4, SERVER_SELECT = 8,
           FIRST_PARTY_LOGIN = 16, ONLINE_LOGIN = 32, LOAD_BUNDLES = 64, DOWNLOAD_DESING_DATA = 128,
           WARMUP_SHADERS = 256, LOAD_MAIN_SCENE = 512, LOAD_USER_DATA = 1024, VILLAGE = 2048, KINGDOM = 4096,
           EXIT_GAME = 8192, RESTART_GAME = 16384);

[[nodiscard]] constexpr bool IsPlayState(GameFlowState state) {
    return state == GameFlowState::VILLAGE || state == GameFlowState::KINGDOM;
}

}  // namespace tidecrown
