/*
 * On waking, creates three child nodes, each with its own audio source, and gives the music source
 * a mixer whose two snapshots stand at 1 and 0.
 */
#include "view/content/audio_access.h"

namespace tidecrown {

void AudioAccess::OnAwake() {
    const auto addChannel = [this](const char* name) {
        return engine::Node::Create(name, &GetNode())->Add<engine::AudioSource>();
    };
    sfxASource = addChannel("Sfx");
    musicASource = addChannel("Music");
    voiceASource = addChannel("Voice");

    base::OrderedMap<std::string, float> snapshots;
    snapshots[SNAPSHOT_NORMAL] = 1;
    snapshots[SNAPSHOT_MUTED] = 0;
    musicASource->mixer = base::Make<engine::AudioMixer>(std::move(snapshots));
}

}  // namespace tidecrown
