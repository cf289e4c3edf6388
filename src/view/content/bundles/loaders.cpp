#include "view/content/bundles/loaders.h"

#include "base/encoding.h"
#include "base/text.h"
#include "engine/resources/bundle.h"
#include "model/game/bundle_notifications.h"

namespace tidecrown::AssetBundles {
namespace {

/// Throws for a text that holds no `T`.
template <class T>
T Parse(std::string_view text) {
    T payload = AbstractFactory::Instance().GetJsonConverter().FromJson<T>(text);
    if (!payload) {
        throw std::runtime_error("the text holds no data");
    }
    return payload;
}

template <class T>
T ParseAsset(const WebRequest& request, std::string_view name) {
    const base::Ref<engine::Bundle> bundle = request.GetBundle();
    const base::Ref<engine::TextAsset> asset = bundle->Contains(name) ? bundle->Load<engine::TextAsset>(name) : nullptr;
    if (!asset) {
        throw engine::AssetError(name, "the bundle lacks it");
    }
    return Parse<T>(asset->Text());
}

}  // namespace

base::Ref<WebRequest> BrackwellManifestLoader::CreateRequest() const {
    return base::Make<WebRequest>(Uri());
}

base::Ref<BrackwellManifest> BrackwellManifestLoader::CreatePayload(WebRequest& request) const {
    return Parse<base::Ref<BrackwellManifest>>(BrackwellManifest::PrepareJsonTextForDeserialization(request.Text()));
}

base::Ref<WebRequest> ManifestLoader::CreateRequest() const {
    return base::Make<BundleRequest>(Uri());
}

base::Ref<BundleManifest> ManifestLoader::CreatePayload(WebRequest& request) const {
    return ParseAsset<base::Ref<BundleManifest>>(request, MANIFEST_ASSET_NAME);
}

OnDemandContentDataLoader::OnDemandContentDataLoader(const std::string& baseUrl, const SettingsItem& settings,
                                                     std::string hash)
    : AbstractWebRequestLoaderOnce(baseUrl + settings.LocalPath() +
                                   std::string(Constants::ON_DEMAND_CONTENT_DATA_BUNDLE_NAME)),
      _hash(std::move(hash)) {}

base::Ref<WebRequest> OnDemandContentDataLoader::CreateRequest() const {
    return base::Make<BundleRequest>(Uri(), std::string(Constants::ON_DEMAND_CONTENT_DATA_BUNDLE_NAME), _hash);
}

OnDemandContentData OnDemandContentDataLoader::CreatePayload(WebRequest& request) const {
    return ParseAsset<OnDemandContentData>(request, Constants::ON_DEMAND_CONTENT_FILE_NAME_WITHOUT_EXTENSION);
}

BundleLoader::BundleLoader(SettingsItem settings, std::string baseUri, std::string bundleName, std::string hash)
    : AbstractWebRequestLoaderOnce(std::move(baseUri)),
      _settings(std::move(settings)),
      _bundleName(std::move(bundleName)),
      _hash(std::move(hash)) {}

std::string BundleLoader::Uri() const {
    const std::string path = base::ReplaceAll(base::PercentEncode(_bundleName), "%2F", "/");
    return AbstractWebRequestLoaderOnce::Uri() + _settings.LocalPath() + path;
}

base::Ref<WebRequest> BundleLoader::CreateRequest() const {
    return base::Make<BundleRequest>(Uri(), _bundleName, _hash);
}

base::Ref<Bundle> BundleLoader::CreatePayload(WebRequest& request) const {
    return base::Make<Bundle>(_bundleName, request.GetBundle());
}

void BundleLoader::DoOnRequestSent(const WebRequest& /*request*/) {
    Notifications::Instance().Nofity(
        Notification(EventType::BundleLoadingStarted).SetData(Notification::NAME, _bundleName).SetSender(this));
}

void BundleLoader::DoOnRequestDone(const WebRequest& request) {
    const bool success = !request.HasError();
    Notifications::Instance().Nofity(Notification(EventType::BundleLoadingFinished)
                                         .SetData(Notification::NAME, _bundleName)
                                         .SetSender(this)
                                         .SetData(Notification::SUCCESS, success)
                                         .SetData(Notification::FROM_CACHE, success && request.ResponseCode() == 0)
                                         .SetData(Notification::FROM_INTERNET, success && request.ResponseCode() != 0)
                                         .SetData(Notification::DOWNLOADED_BYTES, request.DownloadedBytes()));
}

}  // namespace tidecrown::AssetBundles
