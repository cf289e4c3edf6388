#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "model/registry/sounds.h"
#include "view/content/asset_request.h"

namespace tidecrown {

using AudioRequest = AssetRequest<engine::AudioClip>;

/// The clips that the sounds of `Sounds` name, from the loaded sources.
class SoundAssets {
public:
    /// Null while no loaded source has the clip.
    [[nodiscard]] static base::Ref<engine::AudioClip> GetAudio(const std::string& path);
    /// Answers at once, or after a download if `checker` still says yes then. False when nothing can serve it.
    static bool TryGetAudioAsync(const SoundConfig* config, AudioRequest::AssetRequestCallback callback,
                                 AudioRequest::ExpectingChecker checker, std::any tag = {});
};

}  // namespace tidecrown
