/*
 * Loads sound clips by their path below the sounds folder and keeps those it found for later
 * calls. The asynchronous way tries the same cache and direct load first, and passes its request
 * on to the project resources only when both give nothing.
 */
#include "view/content/sound_assets.h"

#include "base/globals.h"
#include "view/content/project_resources.h"

namespace tidecrown {
namespace {

struct LoadedSounds {
    std::unordered_map<std::string, base::Ref<engine::AudioClip>> byAssetPath;
};

std::string AssetPathOf(const std::string& path) {
    return std::string(Sounds::SOUNDS_PATH) + path;
}

}  // namespace

base::Ref<engine::AudioClip> SoundAssets::GetAudio(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    // A miss is tried again, because the clip's bundle may have arrived since.
    base::Ref<engine::AudioClip>& clip = base::Global<LoadedSounds>().byAssetPath[AssetPathOf(path)];
    if (!clip) {
        // The reference leads into the map, so this assignment fills the cache itself, and a null
        // result leaves the entry empty.
        clip = ProjectResources::GetAsset<engine::AudioClip>(AssetPathOf(path));
    }
    return clip;
}

bool SoundAssets::TryGetAudioAsync(const SoundConfig* config, AudioRequest::AssetRequestCallback callback,
                                   AudioRequest::ExpectingChecker checker, std::any tag) {
    if (!callback || !checker || !config || config->Path().empty()) {
        return false;
    }
    // Both outcomes need the request: it delivers a clip that is at hand, or goes on to the
    // sources.
    const auto request =
        base::Make<AudioRequest>(AssetPathOf(config->Path()), std::move(tag), std::move(checker), std::move(callback));
    if (const base::Ref<engine::AudioClip> clip = GetAudio(config->Path())) {
        request->TryInvokeCallback(AssetResponse<engine::AudioClip>{clip, true});
        return true;
    }
    return ProjectResources::GetAssetAsync(request);
}

}  // namespace tidecrown
