#pragma once

#include <vector>

#include "base/enum_names.h"
#include "engine/math.h"

namespace engine {

/// How a value travels from one key to the next. `Back` overshoots a little before it settles.
NAMED_ENUM(Ease, Linear, Step, In, Out, InOut, Back);

[[nodiscard]] float ApplyEase(Ease ease, float t);

/// An authored function of one number, flat beyond its ends. In JSON: the name of an ease, which runs
/// from (0, 0) to (1, 1), or keys [[time, value], [time, value, "ease towards this key"], ...],
/// where a value is a number, a bool, a vector or a colour.
class Curve {
public:
    struct Key {
        float time = 0;
        Vec4 value{0};
        Ease ease = Ease::Linear;
    };

    /// Always 0.
    Curve() = default;
    explicit Curve(Ease ease);
    /// In order of time.
    explicit Curve(std::vector<Key> keys) : _keys(std::move(keys)) {}

    [[nodiscard]] float Evaluate(float time) const { return EvaluateVector(time).x; }
    [[nodiscard]] Vec4 EvaluateVector(float time) const;
    [[nodiscard]] float EndTime() const { return _keys.empty() ? 0 : _keys.back().time; }

    void ReadJson(base::json::Node node);

private:
    std::vector<Key> _keys;
};

}  // namespace engine
