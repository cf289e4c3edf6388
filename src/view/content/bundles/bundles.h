#pragma once

#include "model/game/bundle_notifications.h"
#include "view/content/asset_request.h"
#include "view/content/bundles/loaders.h"

namespace tidecrown::AssetBundles {

/// Brings the bundles onto the device and answers lookups from them. At start-up it loads the two
/// manifests, the on-demand index and the required bundles; any other bundle is fetched when one of
/// its assets is first asked for. Neither in process nor completed means that the attempt failed.
class Bundles final : public AbstractProcessor {
public:
    static constexpr float FULL_PROGRESS = 1;
    static constexpr std::int64_t UNDEFINED_SIZE = -1;
    static constexpr float UNASSIGNED_MANIFEST_LOADING_INFLUENCE = 0;
    static constexpr std::string_view REQUIRED_BUNDLE_NAME_PREFIX = "required";
    static constexpr float DELAY_BEFORE_RETRYING_OF_BUNDLE_LOADING = 1;  // seconds

    static Bundles& Instance();
    /// Throws when the settings have no item for this platform.
    [[nodiscard]] static const AssetBundles::SettingsItem& SettingsItem();
    [[nodiscard]] static bool IsBundleRequired(std::string_view name);

    Bundles();

    /// Starts, resumes after a failure, or starts over for other addresses. Completion is final.
    void StartLoading(const std::string& baseUrl, const std::string& manifestPath);
    /// Starts the chain at its beginning.
    void StartLoading();
    /// Lets go of every loaded bundle, and so of what was loaded from it.
    void UnloadAll();
    bool TryStartOrRestoreLoading();
    void SetBrackwellBaseUrl(std::string url) { _brackwellBaseUrl = std::move(url); }

    [[nodiscard]] float Progress01() const override;
    /// Whether a download of the content that the start waits for is on its way, and slow.
    [[nodiscard]] bool IsDownloadSlow() const;
    /// Gives those downloads up, which ends the loading without completing it, to be started again.
    void StopDownloads();
    [[nodiscard]] std::int64_t GetDownloadingSize() const;
    [[nodiscard]] size_t GetRequiredAssetBundlesQuantity() const;
    [[nodiscard]] float GetManifestLoadingProgressInfluence() const;
    [[nodiscard]] float GetBundlesLoadingProgressInfluence() const { return 1 - GetManifestLoadingProgressInfluence(); }

    /// From an opened bundle, the required ones first.
    [[nodiscard]] base::Ref<base::Object> GetAsset(std::string_view assetPath, AssetType type) const;
    template <class T>
    [[nodiscard]] base::Ref<T> GetAsset(std::string_view assetPath, base::Ref<T> fallback = nullptr) const {
        const base::Ref<T> asset = GetAsset(assetPath, AssetType::Of<T>()).template As<T>();
        return asset ? asset : fallback;
    }
    /// Answers now, or when the asset's bundle has arrived.
    void GetAssetAsync(const base::Ref<AbstractAssetRequest>& request);
    [[nodiscard]] bool IsOnDemand(std::string_view assetPath) const;

private:
    template <class T>
    using Completion = OperationCompletedEventArgs<T>;
    using Loader = AbstractLoader<base::Ref<Bundle>>;

    void SetProgress01(float progress) override;
    void ResetForAddresses(const std::string& baseUrl, const std::string& manifestPath);

    void StartBrackwellManifestLoading();
    void StartManifestLoading();
    void StartOnDemandContentDataLoading();
    void StartRequiredBundlesLoading();
    void StartCachedOnDemandBundlesLoading();
    void StartOnDemandLoader(BundleLoader& loader);

    void DoOnBrackwellManifestLoadingComplete(const Completion<base::Ref<BrackwellManifest>>& args);
    void DoOnManifestLoadingComplete(const Completion<base::Ref<BundleManifest>>& args);
    void DoOnOnDemandContentDataLoadingComplete(const Completion<OnDemandContentData>& args);
    void DoOnSingleRequiredBundleLoadingComplete(Loader& sender, const Loader::CompletedArgs& args);
    void DoOnSingleOnDemandBundleLoadingComplete(Loader& sender, const Loader::CompletedArgs& args);
    void RetryOnDemandBundle(const std::string& name);
    void AnswerWaitingRequests(const Bundle& bundle);

    base::Ref<BrackwellManifestLoader> GetCurrentBrackwellManifestLoader();
    base::Ref<ManifestLoader> GetCurrentManifestLoader();
    base::Ref<BundleLoader> GetOnDemandBundleLoader(const std::string& name);
    base::Ref<BundleLoader> AddLoader(std::vector<base::Ref<BundleLoader>>& loaders, const std::string& name);
    void RemoveLoader(std::vector<base::Ref<BundleLoader>>& loaders, const Loader& loader);
    [[nodiscard]] const BrackwellManifestNode* PlatformFolder() const;

    void NotifyAboutCountOfBundlesInLoading();
    void NotifyAboutRequest(EventType type, const base::Ref<AbstractAssetRequest>& request);

    std::optional<AssetBundles::SettingsItem> _settings;
    std::string _brackwellBaseUrl;
    std::string _brackwellManifestLocalPath;
    std::string _manifestUri;

    base::Ref<BrackwellManifest> _brackwellManifest;
    base::Ref<BundleManifest> _manifest;
    OnDemandContentData _onDemandContent;
    std::vector<base::Ref<Bundle>> _requiredBundles;
    std::vector<base::Ref<Bundle>> _onDemandBundles;

    base::Ref<BrackwellManifestLoader> _currentBrackwellManifestLoader;
    base::Ref<ManifestLoader> _currentManifestLoader;
    base::Ref<OnDemandContentDataLoader> _onDemandContentDataLoader;
    std::vector<base::Ref<BundleLoader>> _requiredLoaders;
    std::vector<base::Ref<BundleLoader>> _onDemandLoaders;
    std::vector<base::Ref<AbstractAssetRequest>> _assetRequests;

    // The loading screen asks for the progress every frame.
    mutable std::int64_t _totalSizeOfDataForDownloading = UNDEFINED_SIZE;
    mutable float _manifestLoadingProgressInfluence = UNASSIGNED_MANIFEST_LOADING_INFLUENCE;
};

}  // namespace tidecrown::AssetBundles
