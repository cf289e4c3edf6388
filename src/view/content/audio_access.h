#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/single_behaviour.h"

namespace tidecrown {

/// The node that owns the game's three audio channels, and outlives every scene.
class AudioAccess final : public engine::SingleBehaviour<AudioAccess> {
public:
    static constexpr const char* SNAPSHOT_NORMAL = "normal";
    static constexpr const char* SNAPSHOT_MUTED = "muted";

    base::Weak<engine::AudioSource> sfxASource;
    base::Weak<engine::AudioSource> musicASource;  // through a mixer with the two snapshots
    base::Weak<engine::AudioSource> voiceASource;

private:
    void OnAwake() override;
};

}  // namespace tidecrown
