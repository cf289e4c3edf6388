/*
 * Concrete loaders that each turn the answer to one web request into one kind of payload. The base
 * class drives them: StartLoading calls CreateRequest and starts a coroutine that sends and polls
 * the request, and CreatePayload is called only when the load succeeded so far. A CreatePayload
 * that throws turns the load into a failure that carries its message. Both are const, so what they
 * need must be in the loader beforehand.
 */
#pragma once

#include "view/content/bundles/brackwell_manifest.h"
#include "view/content/bundles/bundle.h"
#include "view/content/bundles/bundle_content.h"
#include "view/content/bundles/settings.h"
#include "view/content/bundles/web_request_loader.h"

namespace tidecrown::AssetBundles {

/// Fetches the tree of published files.
class BrackwellManifestLoader final : public AbstractWebRequestLoaderOnce<base::Ref<BrackwellManifest>> {
public:
    using AbstractWebRequestLoaderOnce::AbstractWebRequestLoaderOnce;

private:
    [[nodiscard]] base::Ref<WebRequest> CreateRequest() const override;
    [[nodiscard]] base::Ref<BrackwellManifest> CreatePayload(WebRequest& request) const override;
};

/// Fetches the list of bundles. It is never cached: it is what says which bundles have changed.
class ManifestLoader final : public AbstractWebRequestLoaderOnce<base::Ref<BundleManifest>> {
public:
    static constexpr std::string_view MANIFEST_ASSET_NAME = "assetbundlemanifest";

    using AbstractWebRequestLoaderOnce::AbstractWebRequestLoaderOnce;

private:
    [[nodiscard]] base::Ref<WebRequest> CreateRequest() const override;
    [[nodiscard]] base::Ref<BundleManifest> CreatePayload(WebRequest& request) const override;
};

/// Fetches the index of on-demand content.
class OnDemandContentDataLoader final : public AbstractWebRequestLoaderOnce<OnDemandContentData> {
public:
    using AbstractWebRequestLoaderOnce::AbstractWebRequestLoaderOnce;
    OnDemandContentDataLoader(const std::string& baseUrl, const SettingsItem& settings, std::string hash);

private:
    [[nodiscard]] base::Ref<WebRequest> CreateRequest() const override;
    [[nodiscard]] OnDemandContentData CreatePayload(WebRequest& request) const override;

    std::string _hash;
};

/// Fetches one bundle, and tells the notification hub when it starts and ends.
class BundleLoader final : public AbstractWebRequestLoaderOnce<base::Ref<Bundle>> {
public:
    BundleLoader(SettingsItem settings, std::string baseUri, std::string bundleName, std::string hash);

    [[nodiscard]] const std::string& BundleName() const { return _bundleName; }
    // The base logs this address when loading starts, so the override decides what the log shows.
    [[nodiscard]] std::string Uri() const override;

private:
    [[nodiscard]] base::Ref<WebRequest> CreateRequest() const override;
    [[nodiscard]] base::Ref<Bundle> CreatePayload(WebRequest& request) const override;
    // The request may already be done here: a BundleRequest found in the cache finishes inside
    // Send.
    void DoOnRequestSent(const WebRequest& request) override;
    // Called before the loader completes, and for a failed request too, which then holds an error.
    void DoOnRequestDone(const WebRequest& request) override;

    // A copy, so a later change to the settings asset does not reach a loader already made.
    SettingsItem _settings;
    std::string _bundleName;
    std::string _hash;
};

}  // namespace tidecrown::AssetBundles
