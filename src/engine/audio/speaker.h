#pragma once

#include <vector>

#include "base/ref.h"

struct Mix_Chunk;

namespace engine {

class AudioClip;

/// The sound device. Not for the game.
class Speaker {
public:
    /// Null while no device is open.
    static Speaker* Open();

    /// A machine without sound is no error.
    Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    /// Gives the channel, which is the caller's until it calls `Stop`; -1 when the clip cannot be played.
    int Play(const AudioClip& clip, float volume, bool loop);
    void SetVolume(int channel, float volume);
    void Stop(int channel);

private:
    std::vector<Mix_Chunk*> _channels;  // null when free
};

}  // namespace engine
