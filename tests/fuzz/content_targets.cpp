#include "base/encoding.h"
#include "base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/resources/bundle.h"
#include "fuzz/target_list.h"
#include "model/designdata/design_data.h"
#include "model/network/design_loading/design_data_file_system.h"
#include "model/network/design_loading/design_data_source.h"
#include "support/ui_stage.h"
#include "view/content/bundles/brackwell_manifest.h"
#include "view/content/bundles/bundle.h"
#include "view/content/bundles/bundle_cache.h"
#include "view/content/bundles/bundle_content.h"
#include "view/content/bundles/factory.h"
#include "view/content/bundles/loaders.h"
#include "view/ui/layout/pax_symbol.h"
#include "view/ui/layout/pax_ui_builder.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace test::fuzz {
namespace {

using namespace tidecrown;

/// As the bundle loaders do: a missing or unreadable text is a failed load, for start-up to retry.
template <class T>
void ParseIfPresent(engine::Bundle& bundle, std::string_view name) {
    if (!bundle.Contains(name)) {
        return;
    }
    try {
        std::ignore = AssetBundles::AbstractFactory::Instance().GetJsonConverter().FromJson<T>(
            bundle.Load<engine::TextAsset>(name)->Text());
    } catch (const std::exception&) {
        // rejected as the loaders reject it
    }
}

void ReadBundle(const base::Ref<engine::Bundle>& bundle) {
    for (const std::string& name : bundle->FileNames()) {
        std::ignore = bundle->Load<engine::TextAsset>(name);
    }
    ParseIfPresent<base::Ref<AssetBundles::BundleManifest>>(*bundle, AssetBundles::ManifestLoader::MANIFEST_ASSET_NAME);
    ParseIfPresent<AssetBundles::OnDemandContentData>(
        *bundle, AssetBundles::Constants::ON_DEMAND_CONTENT_FILE_NAME_WITHOUT_EXTENSION);
    const auto content = base::Make<AssetBundles::Bundle>("fuzzed", bundle);
    for (const std::string& path : bundle->AssetPaths()) {
        std::ignore = content->TryGetAsset<engine::TextAsset>(path);
    }
}

/// The listing of the published content, which the content service sends as text.
void ReadListing(std::string_view text) {
    try {
        const auto listing = AssetBundles::AbstractFactory::Instance()
                                 .GetJsonConverter()
                                 .FromJson<base::Ref<AssetBundles::BrackwellManifest>>(
                                     AssetBundles::BrackwellManifest::PrepareJsonTextForDeserialization(text));
        if (!listing) {
            return;
        }
        std::ignore = listing->GetSize();
        if (const AssetBundles::BrackwellManifestNode* root = listing->GetRoot("Default")) {
            for (const AssetBundles::BrackwellManifestNode& entry : root->content) {
                std::ignore = root->GetChild(entry.Name());
            }
        }
    } catch (const base::json::Error&) {
        // a failed load, for start-up to retry
    }
}

}  // namespace

void DesignTable(std::string_view input) {
    if (input.empty()) {
        return;
    }
    const FreshRun run;
    const std::vector<DesignDataSource> sources = DesignDataSources();
    const auto selector = static_cast<unsigned char>(input[0]);
    const DesignDataSource& source = sources[(selector & 0x7F) % sources.size()];
    std::string text(input.substr(1));
    try {
        if (selector & 0x80) {
            const std::string name = DesignDataFileSystem::RemoveFileExtension(source.Path);
            base::WriteFile(DesignDataFileSystem::PathOf(name), text);
            text = DesignDataFileSystem::LoadDesignFile(name).Data;
        }
        source.Data->Init(source.Data->GetSourceType()(text));
    } catch (const std::exception&) {
        // a cached text is then downloaded again, and a downloaded one leads to the restart popup
    }
}

void Bundle(std::string_view input) {
    const FreshRun run;
    if (input.starts_with('[')) {
        return ReadListing(input);
    }
    const std::string hash = base::Md5Hex(input);
    AssetBundles::BundleCache::Store("fuzzed", hash, input);
    if (const base::Ref<engine::Bundle> cached = AssetBundles::BundleCache::Open("fuzzed", hash)) {
        try {
            ReadBundle(cached);
        } catch (const engine::AssetError&) {
            // a damaged file of a cached bundle fails its load, and the bundle is fetched again
        }
    }
}

void Layout(std::string_view input) {
    const FreshRun run;
    UiStage stage;
    try {
        const base::Ref<PaxSymbol> symbol = PaxBuilder::BuildFromSource(input);
        const ComponentRef root = PaxUIBuilder::BuildFromSymbol(symbol, BuildMode::Prebuilt, &UI().Canvas()->GetNode());
        root->OnBuildingComplete(nullptr, nullptr);
        stage.Step(2);
    } catch (const std::exception&) {
        // the frame loop logs it and the game leaves in order
    }
}

}  // namespace test::fuzz
