/*
 * Checks the content service's decoded answers by throwing. BrackwellCmd catches what is thrown
 * while it decodes and rejects the request, so a bad answer ends in the error callback instead of
 * the ok one.
 */
#include "view/content/bundles/brackwell_cmd.h"

#include "platform/http.h"

namespace tidecrown::AssetBundles {
namespace {

void RequireAddress(const std::string& key, std::string_view address) {
    if (!platform::IsHttpsUrl(address)) {
        throw std::runtime_error(key + " must be an https address");
    }
}

}  // namespace

void EnvironmentResponse::OnJsonRead() const {
    RequireAddress("dlc_check", dlc_check);
}

void DlcVersionResponse::OnJsonRead() const {
    RequireAddress("base_url", base_url);
    if (manifest.empty()) {
        throw std::runtime_error("manifest is missing");
    }
}

}  // namespace tidecrown::AssetBundles
