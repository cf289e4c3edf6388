#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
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
    /// One opened on a thread of its own, which ends once it is open.
    static std::future<std::unique_ptr<Speaker>> OpenMeanwhile();

    /// Opens the device, on any thread. A machine without sound is no error.
    Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    /// Gives the channel, which is the caller's until it calls `Stop`; -1 when the clip cannot be played.
    int Play(const AudioClip& clip, float volume, bool loop);
    void SetVolume(int channel, float volume);
    void Stop(int channel);
    /// On the main thread: plays from now on, or says why it cannot.
    void Serve();

private:
    std::vector<Mix_Chunk*> _channels;  // null when free
    std::optional<std::string> _failure;
};

}  // namespace engine
