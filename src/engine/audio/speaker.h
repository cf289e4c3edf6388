#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"

namespace engine {

class AudioClip;

/// The sound device, and the mixer that sums what plays on its channels. Not for the game.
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
    struct Voice;

    /// Asked by the device's thread for the next samples.
    static void Fill(void* speaker, unsigned char* stream, int bytes);

    unsigned _device = 0;
    std::vector<std::unique_ptr<Voice>> _channels;  // null when free; the device's thread reads them under its lock
    std::vector<int> _sums;                         // the device's thread's own
    std::optional<std::string> _failure;
};

}  // namespace engine
