/*
 * Drives loading as a chain: the Brackwell manifest, the bundle manifest, the on-demand index,
 * then the required bundles, where the completion of one step starts the next. A failed step
 * clears InProcess, and the next StartLoading resumes from what is still missing. On-demand
 * bundles run beside the chain: cached ones start once the index is in, others when an asset
 * request needs them, and a failed one is retried without a new start. Requests wait in a shared
 * list until a bundle that can answer them opens.
 */
#include "view/content/bundles/bundles.h"

#include <algorithm>

#include "base/globals.h"
#include "view/content/bundles/bundle_cache.h"

namespace tidecrown::AssetBundles {
namespace {

bool IsOpen(const std::vector<base::Ref<Bundle>>& bundles, std::string_view name) {
    return std::ranges::any_of(bundles, [&](const base::Ref<Bundle>& bundle) { return bundle->Name() == name; });
}

base::Ref<BundleLoader> FindLoader(const std::vector<base::Ref<BundleLoader>>& loaders, std::string_view name) {
    const auto found = std::ranges::find_if(
        loaders, [&](const base::Ref<BundleLoader>& loader) { return loader->BundleName() == name; });
    return found == loaders.end() ? nullptr : *found;
}

// Takes its own reference, so the loader outlives the completion callback, which clears the member
// or list entry that held it.
template <class Loader>
void Stop(base::Ref<Loader> loader) {
    if (loader) {
        loader->TryStopLoading();
    }
}

}  // namespace

// Lets go of the opened bundles only; the manifest, the index and the completed flag stay as they
// are.
void Bundles::UnloadAll() {
    _requiredBundles.clear();
    _onDemandBundles.clear();
}

Bundles& Bundles::Instance() {
    return base::Global<Bundles>();
}

Bundles::Bundles() {
    // Without an item for this platform construction still succeeds; SettingsItem() throws on
    // first use instead.
    if (const auto* item = AbstractFactory::Instance().GetSettingsSelector()->Select()) {
        _settings = *item;
    }
}

const SettingsItem& Bundles::SettingsItem() {
    // Inside the class the bare name means this method, so the type needs its namespace.
    const std::optional<AssetBundles::SettingsItem>& settings = Instance()._settings;
    if (!settings) {
        throw std::runtime_error("The bundle settings have no item for " + base::EnumName(RunningPlatform()));
    }
    return *settings;
}

bool Bundles::IsBundleRequired(std::string_view name) {
    return name.starts_with(REQUIRED_BUNDLE_NAME_PREFIX);
}

void Bundles::StartLoading(const std::string& baseUrl, const std::string& manifestPath) {
    BundleCache::CheckAhead();  // while the manifests come
    // Once everything is loaded, new addresses are ignored. With unchanged addresses nothing is
    // reset, so an interrupted load keeps what it already has.
    if (!IsCompleted() && (baseUrl != _brackwellBaseUrl || manifestPath != _brackwellManifestLocalPath)) {
        ResetForAddresses(baseUrl, manifestPath);
    }
    TryStartOrRestoreLoading();
}

// Drops all that came from the old addresses. The stops run the usual failure callbacks, which
// clear InProcess; without that, TryStartOrRestoreLoading would see a load under way and do
// nothing.
void Bundles::ResetForAddresses(const std::string& baseUrl, const std::string& manifestPath) {
    _totalSizeOfDataForDownloading = UNDEFINED_SIZE;
    _manifestLoadingProgressInfluence = UNASSIGNED_MANIFEST_LOADING_INFLUENCE;
    _brackwellManifestLocalPath = manifestPath;
    _brackwellManifest = nullptr;
    SetBrackwellBaseUrl(baseUrl);
    _manifestUri = baseUrl + SettingsItem().LocalPath() + SettingsItem().Name();

    // Each stop completes its loader as a failure, which takes it off the list.
    Stop(_currentBrackwellManifestLoader);
    Stop(_currentManifestLoader);
    Stop(_onDemandContentDataLoader);
    // Walks a copy, because each completion removes its loader from the member list.
    for (const base::Ref<BundleLoader>& loader : std::vector(_requiredLoaders)) {
        Stop(loader);
    }
    if (!std::exchange(_requiredLoaders, {}).empty()) {
        NotifyAboutCountOfBundlesInLoading();
    }

    _manifest = nullptr;
    _onDemandContent = {};
    _requiredBundles.clear();
    _onDemandBundles.clear();
}

void Bundles::StartLoading() {
    SetInProcess(true);
    StartBrackwellManifestLoading();
}

bool Bundles::TryStartOrRestoreLoading() {
    if (IsCompleted() || InProcess()) {
        return false;
    }
    SetInProcess(true);
    // Without the bundle manifest the chain starts over from the Brackwell manifest, even if that
    // one had arrived. With the manifest and the index in place, only the required bundles that
    // are neither open nor loading are asked for.
    if (!_manifest) {
        StartBrackwellManifestLoading();
    } else if (!_onDemandContent) {
        StartOnDemandContentDataLoading();
    } else {
        StartRequiredBundlesLoading();
    }
    return true;
}

// Covers the chain and the required bundles; a slow on-demand bundle does not count.
bool Bundles::IsDownloadSlow() const {
    return (_currentBrackwellManifestLoader && _currentBrackwellManifestLoader->IsSlow()) ||
           (_currentManifestLoader && _currentManifestLoader->IsSlow()) ||
           (_onDemandContentDataLoader && _onDemandContentDataLoader->IsSlow()) ||
           std::ranges::any_of(_requiredLoaders, [](const auto& loader) { return loader->IsSlow(); });
}

void Bundles::StopDownloads() {
    // A stop calls back at once, and the callbacks let the loaders go.
    std::vector<base::Ref<base::Object>> kept;
    const auto stop = [&kept](const auto& loader) {
        if (loader) {
            kept.emplace_back(loader);
            loader->TryStopLoading();
        }
    };
    stop(base::Ref(_currentBrackwellManifestLoader));
    stop(base::Ref(_currentManifestLoader));
    stop(base::Ref(_onDemandContentDataLoader));
    for (const base::Ref<BundleLoader>& loader : std::vector(_requiredLoaders)) {
        stop(loader);
    }
}

base::Ref<BrackwellManifestLoader> Bundles::GetCurrentBrackwellManifestLoader() {
    // Made on demand and cleared on completion, so each new attempt gets a fresh loader with the
    // current address.
    if (!_currentBrackwellManifestLoader) {
        _currentBrackwellManifestLoader =
            base::Make<BrackwellManifestLoader>(_brackwellBaseUrl + _brackwellManifestLocalPath);
    }
    return _currentBrackwellManifestLoader;
}

void Bundles::StartBrackwellManifestLoading() {
    GetCurrentBrackwellManifestLoader()->TryStartLoading(
        Guarded([this](auto& /*sender*/, const auto& args) { DoOnBrackwellManifestLoadingComplete(args); }));
}

void Bundles::DoOnBrackwellManifestLoadingComplete(const Completion<base::Ref<BrackwellManifest>>& args) {
    _currentBrackwellManifestLoader = nullptr;
    // After a success the flag stays set, because the next step follows at once. After a failure
    // it is cleared, which lets a later start through.
    SetInProcess(args.IsSuccess);
    if (args.IsSuccess) {
        _brackwellManifest = args.Payload;
        StartManifestLoading();
    }
}

base::Ref<ManifestLoader> Bundles::GetCurrentManifestLoader() {
    if (!_currentManifestLoader) {
        _currentManifestLoader = base::Make<ManifestLoader>(_manifestUri);
    }
    return _currentManifestLoader;
}

void Bundles::StartManifestLoading() {
    GetCurrentManifestLoader()->TryStartLoading(
        Guarded([this](auto& /*sender*/, const auto& args) { DoOnManifestLoadingComplete(args); }));
}

void Bundles::DoOnManifestLoadingComplete(const Completion<base::Ref<BundleManifest>>& args) {
    _currentManifestLoader = nullptr;
    SetInProcess(args.IsSuccess);
    if (args.IsSuccess) {
        _manifest = args.Payload;
        StartOnDemandContentDataLoading();
    }
}

void Bundles::StartOnDemandContentDataLoading() {
    if (_onDemandContentDataLoader) {
        return;
    }
    const auto loader = base::Make<OnDemandContentDataLoader>(
        _brackwellBaseUrl, SettingsItem(), _manifest->HashOf(Constants::ON_DEMAND_CONTENT_DATA_BUNDLE_NAME));
    // Stored before the start, so that a completion arriving during the call clears the member and
    // is not overwritten by it.
    _onDemandContentDataLoader = loader;
    loader->TryStartLoading(
        Guarded([this](auto& /*sender*/, const auto& args) { DoOnOnDemandContentDataLoadingComplete(args); }));
}

void Bundles::DoOnOnDemandContentDataLoadingComplete(const Completion<OnDemandContentData>& args) {
    _onDemandContentDataLoader = nullptr;
    SetInProcess(args.IsSuccess);
    if (args.IsSuccess) {
        _onDemandContent = args.Payload;
        StartRequiredBundlesLoading();
        StartCachedOnDemandBundlesLoading();
    }
}

void Bundles::StartRequiredBundlesLoading() {
    // With no required bundle no loader would ever complete, so the end is declared here.
    if (GetRequiredAssetBundlesQuantity() == 0) {
        SetInProcess(false);
        SetIsCompleted(true);
        return;
    }
    for (const BundleManifest::Entry& entry : _manifest->bundles) {
        // Makes a restart harmless to what is done or under way: with 3 required bundles, 1 open
        // and 1 loading, only the third gets a loader.
        if (IsBundleRequired(entry.name) && !IsOpen(_requiredBundles, entry.name) &&
            !FindLoader(_requiredLoaders, entry.name)) {
            AddLoader(_requiredLoaders, entry.name)
                ->TryStartLoading(base::Bind(this, &Bundles::DoOnSingleRequiredBundleLoadingComplete));
        }
    }
}

// A success never sets `InProcess` again: after a failure nothing loads the missing bundle until the next start.
void Bundles::DoOnSingleRequiredBundleLoadingComplete(Loader& sender, const Loader::CompletedArgs& args) {
    if (args.IsSuccess) {
        _requiredBundles.push_back(args.Payload);
        SetIsCompleted(_requiredBundles.size() >= GetRequiredAssetBundlesQuantity());
    }
    // One failure clears the flag even while other required bundles are still loading; their
    // loaders stay listed, so a restart does not double them.
    if (!args.IsSuccess || IsCompleted()) {
        SetInProcess(false);
    }
    RemoveLoader(_requiredLoaders, sender);
}

void Bundles::StartCachedOnDemandBundlesLoading() {
    for (const auto& [name, hash] : _manifest->bundles) {
        // Opens ahead what needs no download. The index bundle is left out, as its own loader has
        // already dealt with it.
        if (!IsBundleRequired(name) && name != Constants::ON_DEMAND_CONTENT_DATA_BUNDLE_NAME &&
            BundleCache::IsVersionCached(name, hash)) {
            StartOnDemandLoader(*GetOnDemandBundleLoader(name));
        }
    }
}

void Bundles::StartOnDemandLoader(BundleLoader& loader) {
    loader.TryStartLoading(base::Bind(this, &Bundles::DoOnSingleOnDemandBundleLoadingComplete));
}

void Bundles::DoOnSingleOnDemandBundleLoadingComplete(Loader& sender, const Loader::CompletedArgs& args) {
    // Removed before anything else, so that a retry makes a new loader instead of finding this
    // finished one.
    RemoveLoader(_onDemandLoaders, sender);
    if (args.IsSuccess) {
        // Listed before the requests are answered, so a callback that asks for another asset of
        // this bundle gets it directly.
        _onDemandBundles.push_back(args.Payload);
        AnswerWaitingRequests(*args.Payload);
    } else {
        RetryOnDemandBundle(static_cast<BundleLoader&>(sender).BundleName());
    }
}

void Bundles::RetryOnDemandBundle(const std::string& name) {
    // Each failure leads to another delayed attempt, with no limit on their number. Requests
    // waiting for the bundle stay in the list meanwhile.
    const base::Ref<BundleLoader> loader = GetOnDemandBundleLoader(name);
    loader->SetDelayBeforeSendingRequest(DELAY_BEFORE_RETRYING_OF_BUNDLE_LOADING);
    Notifications::Instance().Nofity(
        Notification(EventType::BundleLoadingRetrying).SetSender(this).SetData(Notification::NAME, name));
    StartOnDemandLoader(*loader);
}

// A request that waited for this bundle fails if the bundle lacks its asset: nothing else will bring it.
void Bundles::AnswerWaitingRequests(const Bundle& bundle) {
    std::vector<base::Ref<AbstractAssetRequest>> answered;
    // Walks a copy, because a callback may ask for a further asset and so add to the list.
    for (const base::Ref<AbstractAssetRequest>& request : std::vector(_assetRequests)) {
        const base::Ref<base::Object> asset = bundle.TryGetAsset(request->RoutedPath(), request->AssetType());
        if (asset || _onDemandContent.TryGetBundleNameByAssetPath(request->RoutedPath()) == bundle.Name()) {
            request->TryInvokeCallback(asset);
            answered.push_back(request);
        }
    }
    for (const base::Ref<AbstractAssetRequest>& request : answered) {
        std::erase(_assetRequests, request);
        NotifyAboutRequest(EventType::AssetRequestWaitingFinished, request);
    }
}

base::Ref<BundleLoader> Bundles::GetOnDemandBundleLoader(const std::string& name) {
    // One loader per name, so several requests for the same bundle share it.
    const base::Ref<BundleLoader> listed = FindLoader(_onDemandLoaders, name);
    return listed ? listed : AddLoader(_onDemandLoaders, name);
}

base::Ref<BundleLoader> Bundles::AddLoader(std::vector<base::Ref<BundleLoader>>& loaders, const std::string& name) {
    auto loader =
        base::Make<BundleLoader>(SettingsItem(), _brackwellBaseUrl, name, _manifest ? _manifest->HashOf(name) : "");
    loaders.push_back(loader);
    NotifyAboutCountOfBundlesInLoading();
    return loader;
}

void Bundles::RemoveLoader(std::vector<base::Ref<BundleLoader>>& loaders, const Loader& loader) {
    // Compares identity, not names, so another loader of the same bundle would stay.
    std::erase_if(loaders, [&](const base::Ref<BundleLoader>& listed) { return listed.Get() == &loader; });
    NotifyAboutCountOfBundlesInLoading();
}

base::Ref<base::Object> Bundles::GetAsset(std::string_view assetPath, AssetType type) const {
    // Required bundles come first, then on-demand ones in the order they opened; the first that
    // yields the asset wins.
    for (const auto* bundles : {&_requiredBundles, &_onDemandBundles}) {
        for (const base::Ref<Bundle>& bundle : *bundles) {
            if (base::Ref<base::Object> asset = bundle->TryGetAsset(assetPath, type)) {
                return asset;
            }
        }
    }
    return nullptr;
}

void Bundles::GetAssetAsync(const base::Ref<AbstractAssetRequest>& request) {
    const base::Ref<base::Object> asset = GetAsset(request->RoutedPath(), request->AssetType());
    const std::optional<std::string> bundleName =
        asset ? std::nullopt : _onDemandContent.TryGetBundleNameByAssetPath(request->RoutedPath());
    // Answers at once when waiting cannot help: the asset is found, no bundle is listed for it, or
    // its bundle is open and lacks it. In the last two cases the callback gets null. The name is
    // checked here because it comes from the index, which has no such check on reading.
    if (!bundleName || !BundleManifest::IsSafeName(*bundleName) || IsOpen(_onDemandBundles, *bundleName)) {
        request->TryInvokeCallback(asset);
        return;
    }
    const base::Ref<BundleLoader> loader = GetOnDemandBundleLoader(*bundleName);
    // Queued before the loader starts, so that its completion finds the request.
    _assetRequests.push_back(request);
    NotifyAboutRequest(EventType::AssetRequestWaitingStarted, request);
    StartOnDemandLoader(*loader);
}

bool Bundles::IsOnDemand(std::string_view assetPath) const {
    // Asks the index alone: true even when the bundle is already open, false until the index is
    // loaded.
    return _onDemandContent.TryGetBundleNameByAssetPath(assetPath).has_value();
}

float Bundles::Progress01() const {
    const float manifestShare = GetManifestLoadingProgressInfluence();
    if (!_manifest) {
        return _currentManifestLoader ? _currentManifestLoader->Progress01() * manifestShare : 0;
    }
    const size_t required = GetRequiredAssetBundlesQuantity();
    // Also covers zero required bundles, which keeps the division below from dividing by zero.
    if (_requiredBundles.size() >= required) {
        return FULL_PROGRESS;
    }
    auto loaded = static_cast<float>(_requiredBundles.size());
    for (const base::Ref<BundleLoader>& loader : _requiredLoaders) {
        // A completed loader may still be listed while its bundle already counts in
        // _requiredBundles, so it adds nothing here.
        loaded += loader->IsCompleted() ? 0 : loader->Progress01();
    }
    // With 4 required bundles, 2 open and one half loaded, loaded is 2.5, so 2.5 / 4 of the
    // bundles' share is added to the manifest's.
    return manifestShare + GetBundlesLoadingProgressInfluence() / static_cast<float>(required) * loaded;
}

void Bundles::SetProgress01(float /*progress*/) {
    throw std::logic_error("The progress of the bundles is computed, not set");
}

const BrackwellManifestNode* Bundles::PlatformFolder() const {
    return _brackwellManifest->GetRoot(SettingsItem().Name());
}

std::int64_t Bundles::GetDownloadingSize() const {
    if (!_brackwellManifest) {
        return 0;
    }
    if (_totalSizeOfDataForDownloading == UNDEFINED_SIZE) {
        const BrackwellManifestNode* folder = PlatformFolder();
        // Counts the whole platform folder, including bundles that the cache already holds. The
        // sum is kept until the addresses change.
        _totalSizeOfDataForDownloading = folder ? folder->GetSize() : 0;
    }
    return _totalSizeOfDataForDownloading;
}

float Bundles::GetManifestLoadingProgressInfluence() const {
    // A size above 0 also proves that the Brackwell manifest and the platform folder exist, so
    // PlatformFolder() can be followed without a check.
    if (_manifestLoadingProgressInfluence == UNASSIGNED_MANIFEST_LOADING_INFLUENCE && GetDownloadingSize() > 0) {
        // The manifest file bears the same name as its folder. A file of 2,000 bytes in a folder
        // of 100,000 gives a share of 0.02.
        if (const BrackwellManifestNode* file = PlatformFolder()->GetChild(SettingsItem().Name())) {
            _manifestLoadingProgressInfluence =
                static_cast<float>(file->GetSize()) / static_cast<float>(GetDownloadingSize());
        }
    }
    return _manifestLoadingProgressInfluence;
}

size_t Bundles::GetRequiredAssetBundlesQuantity() const {
    // Gives 0 before the manifest has arrived, so 0 alone does not mean that nothing is required.
    return _manifest ? std::ranges::count_if(_manifest->bundles, IsBundleRequired, &BundleManifest::Entry::name) : 0;
}

void Bundles::NotifyAboutCountOfBundlesInLoading() {
    const auto count = static_cast<int>(_requiredLoaders.size() + _onDemandLoaders.size());
    Notifications::Instance().Nofity(
        Notification(EventType::ChangedCountOfLoadingBundles).SetData(Notification::COUNT, count).SetSender(this));
}

void Bundles::NotifyAboutRequest(EventType type, const base::Ref<AbstractAssetRequest>& request) {
    // An asset that the index does not list is announced with an empty item, which has no labels.
    const ContentItem item =
        _onDemandContent.TryGetContentItemByAssetPath(request->RoutedPath()).value_or(ContentItem());
    Notifications::Instance().Nofity(Notification(type)
                                         .SetSender(this)
                                         .SetData(Notification::ASSET_REQUEST, request)
                                         .SetData(Notification::CONTENT_ITEM, item));
}

}  // namespace tidecrown::AssetBundles
