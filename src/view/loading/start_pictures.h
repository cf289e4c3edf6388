#pragma once

#include <string>
#include <vector>

namespace tidecrown {

/// The pictures that a start draws before the player can play: the loading screen's, then the city's or the sea's.
/// Each start remembers them in the cache, so that the next one decodes them while it logs in.
class StartPictures {
public:
    /// What the last start drew before play, for the loop to decode while the game starts.
    [[nodiscard]] static std::vector<std::string> Expected();
    /// Once the first frame of play is drawn; later calls in the same run do nothing.
    static void Remember();
};

}  // namespace tidecrown
