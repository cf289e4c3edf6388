#pragma once

namespace tidecrown {

/// Loaded first. It holds the flow, the texts, the UI canvas and the loading bar.
inline constexpr const char* START_SCENE = "LoadingScreen";
/// The city and the sea map. Once loaded it stays, also across restarts.
inline constexpr const char* MAIN_SCENE = "Main";

}  // namespace tidecrown
