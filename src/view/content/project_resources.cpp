/*
 * Resolves a project path in two steps: the router may swap it for another path, then the sources
 * of the running platform are searched for the result. Router and queue are separate globals, each
 * built from the settings asset. Those settings come through a fixed queue of sources, because the
 * platform's own queue is not known until they are read. A request is first tried as a direct load
 * and goes to the sources as a request only when that finds nothing.
 */
#include "view/content/project_resources.h"

#include "base/files.h"
#include "base/globals.h"
#include "base/log.h"
#include "view/content/loading_algorithms.h"
#include "view/content/loading_router.h"

namespace tidecrown {
namespace {

base::Ref<ResourcesUtilsSettings> LoadSettings() {
    constexpr std::array DEFAULT_SOURCES_QUEUE = {AssetSources::Resources, AssetSources::AssetDatabase};
    return ResourcesUtilsSettings::TryCreate(LoadingAlgorithmsQueue(DEFAULT_SOURCES_QUEUE));
}

struct ConfiguredRouter {
    ConfiguredRouter() {
        const base::Ref<ResourcesUtilsSettings> settings = LoadSettings();
        if (!settings || !router.TryInit(settings->RoutesSource())) {
            base::Log::Info("Resouces router not ready");
        }
    }

    LoadingRouter router;
};

/// Without an entry for this platform there are no sources, and nothing is ever found.
struct ConfiguredQueue {
    ConfiguredQueue() {
        const base::Ref<ResourcesUtilsSettings> settings = LoadSettings();
        if (!settings) {
            return;
        }
        const auto item = std::ranges::find_if(settings->Items(), [](const ResourcesUtilsSettingsItem& candidate) {
            // Both conditions must hold, and the first such entry wins, so a second one for the
            // same platform has no effect.
            return candidate.Platform == RunningPlatform() && candidate.RequiresFinalBuildDefinition;
        });
        if (item != settings->Items().end()) {
            queue = std::make_unique<LoadingAlgorithmsQueue>(*item);
        }
    }

    // Starting with an empty queue keeps the pointer valid for Algorithm, which dereferences it,
    // when the settings or the platform's entry are missing.
    std::unique_ptr<LoadingAlgorithmsQueue> queue = std::make_unique<LoadingAlgorithmsQueue>();
};

// Parts of a path come from downloaded design data.
bool StaysInside(const std::string& path) {
    return base::ResolveInside("project", path).has_value();
}

std::string Routed(const std::string& path) {
    return ProjectResources::Router().TryGetRoute(path).value_or(path);
}

}  // namespace

base::Ref<base::Object> ProjectResources::GetAsset(const std::string& path, AssetType type) {
    const std::string target = Routed(path);
    if (target != path) {
        base::Log::Info("[Routing]{} instead of {}", target, path);
    }
    // The check is made on the routed path, since that is the one the sources receive.
    return StaysInside(target) ? Algorithm().TryGetAsset(target, type) : nullptr;
}

bool ProjectResources::GetAssetAsync(const base::Ref<AbstractAssetRequest>& request) {
    if (const base::Ref<base::Object> asset = GetAsset(request->AssetPath(), request->AssetType())) {
        request->TryInvokeCallback(asset);
        return true;
    }
    // The routed path must be set before the next line, which reads it back from the request for
    // the check.
    request->SetRoutedPath(Routed(request->AssetPath()));
    return StaysInside(request->RoutedPath()) && Algorithm().TryGetAssetAsync(request);
}

bool ProjectResources::IsOnDemand(const std::string& path) {
    return Algorithm().IsOnDemand(Routed(path));
}

const LoadingRouter& ProjectResources::Router() {
    return base::Global<ConfiguredRouter>().router;
}

const ILoadAssetAlgorithm& ProjectResources::Algorithm() {
    return *base::Global<ConfiguredQueue>().queue;
}

}  // namespace tidecrown
