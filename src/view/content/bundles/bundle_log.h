#pragma once

#include <string>
#include <string_view>

namespace tidecrown::AssetBundles {

/// The delivery layer's log. It writes information only: a failed download must not end the game.
class StringExtensions {
public:
    static constexpr std::string_view ASSET_BUNDLES_MAIN_TAG = "[AssetBundles]";

    [[nodiscard]] static std::string ToLogMessage(std::string_view text);
    static void Log(std::string_view text);
};

}  // namespace tidecrown::AssetBundles
