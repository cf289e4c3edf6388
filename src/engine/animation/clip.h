#pragma once

#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/scene/fields.h"

namespace engine {

/// Curves that drive the nodes under an animator, and the operations that it calls on the way.
class Clip final : public Asset {
public:
    struct Track {
        std::string node;       // a path from the animator's node
        std::string behaviour;  // empty for the node's position, rotation, scale or active
        std::string field;
        Curve curve;
    };

    /// A ".clip.json".
    static base::Ref<Clip> Read(AssetSource& source, const std::string& path);

    /// Seconds.
    [[nodiscard]] float Length() const { return _length; }
    [[nodiscard]] bool Loops() const { return _loops; }
    /// Seconds of the game clock from one pose to the next, 0 for a pose in every frame. The poses fall on the clock's
    /// multiples of the step, whatever the animator's speed and whenever it started, so that all that moves in
    /// steps of one length changes in the same frames and the frames between draw nothing again. Motion that looks
    /// the same in steps is so drawn a few times a second rather than in every frame. The end is posed when it is
    /// reached, and events come at their own times. An animator on unscaled time counts the steps from its state's
    /// start.
    [[nodiscard]] double Step() const { return _step; }
    [[nodiscard]] const std::vector<Track>& Tracks() const { return _tracks; }
    /// In order of time.
    [[nodiscard]] const std::vector<ClipEvent>& Events() const { return _events; }

    /// False for a key that is not a clip's.
    bool ReadMember(std::string_view key, base::json::Node value);

private:
    void AddEvent(const ClipEvent& event);
    void AddTrack(std::string_view target, base::json::Node keys);

    float _length = 0;
    bool _loops = false;
    double _step = 0;  // as the shaders read theirs, so that equal steps fall in the same frames
    std::vector<Track> _tracks;
    std::vector<ClipEvent> _events;
};

}  // namespace engine
