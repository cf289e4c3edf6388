/*
 * Puts the delivery layer's tag before a text and logs it as information: "x" becomes
 * "[AssetBundles]x".
 */
#include "view/content/bundles/bundle_log.h"

#include "base/log.h"

namespace tidecrown::AssetBundles {

std::string StringExtensions::ToLogMessage(std::string_view text) {
    return std::string(ASSET_BUNDLES_MAIN_TAG).append(text);
}

void StringExtensions::Log(std::string_view text) {
    base::Log::Info(ToLogMessage(text));
}

}  // namespace tidecrown::AssetBundles
