/*
 * Turns JSON keys into a curve and evaluates it at a time. Every value is held as four numbers,
 * whether it was written as a bool, a color or a vector, so one interpolation serves them all. A
 * key's ease shapes the stretch that leads up to it, and evaluation relies on the keys being in
 * order of time.
 */
#include "engine/animation/curve.h"

#include "base/json.h"

namespace engine {
namespace {

namespace json = base::json;

Vec4 ReadKeyValue(json::Node node) {
    // A bool fills all four numbers with 1 or 0.
    if (node.GetKind() == json::Kind::Bool) {
        return Vec4(node.AsBool() ? 1 : 0);
    }
    if (node.GetKind() == json::Kind::String) {
        Color color;
        color.ReadJson(node);
        return {color.r, color.g, color.b, color.a};
    }
    if (node.GetKind() == json::Kind::Array && node.Size() < 4) {
        Vec3 vector{0};
        json::Read(node, vector);
        // A shorter array gets 1 as its fourth number.
        return {vector, 1};
    }
    Vec4 vector{0};
    json::Read(node, vector);
    return vector;
}

Curve::Key ReadKey(json::Node node) {
    if (node.GetKind() != json::Kind::Array || node.Size() < 2 || node.Size() > 3) {
        throw json::Error("expected [time, value] or [time, value, ease]");
    }
    Curve::Key key;
    int position = 0;
    node.ForEachElement([&](json::Node part) {
        if (position == 0) {
            json::Read(part, key.time);
        } else if (position == 1) {
            key.value = ReadKeyValue(part);
            // Bools switch without values in between unless the key names an ease, which is read
            // after this and replaces the default.
            key.ease = part.GetKind() == json::Kind::Bool ? Ease::Step : Ease::Linear;
        } else {
            json::Read(part, key.ease);
        }
        ++position;
    });
    return key;
}

}  // namespace

// Maps 0 to 0 and 1 to 1. Half way, In gives 0.25, Out 0.75 and Back 1.0875, past the target
// before it returns.
float ApplyEase(Ease ease, float t) {
    constexpr float OVERSHOOT = 1.7F;
    const float left = 1 - t;
    switch (ease) {
        case Ease::Step:
            return t >= 1 ? 1 : 0;
        case Ease::In:
            return t * t;
        case Ease::Out:
            return 1 - left * left;
        case Ease::InOut:
            return t * t * (3 - 2 * t);
        case Ease::Back:
            return 1 - left * left * ((OVERSHOOT + 1) * left - OVERSHOOT);
        case Ease::Linear:
            break;
    }
    return t;
}

// Rises from 0 to 1 in one second; the ease sits on the second key, as the first has no stretch
// before it.
Curve::Curve(Ease ease) : _keys{{0, Vec4(0)}, {1, Vec4(1), ease}} {}

Vec4 Curve::EvaluateVector(float time) const {
    if (_keys.empty()) {
        return Vec4(0);
    }
    // Finds the first key later than the time. Where two keys share a time, the later one applies
    // from then on, and the stretch used below always has a length above zero.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin() || next == _keys.end()) {
        // Before the first key its value holds, and from the last key onwards the last value.
        return next == _keys.begin() ? next->value : _keys.back().value;
    }
    const Key& previous = *std::prev(next);
    return previous.value +
           (next->value - previous.value) * ApplyEase(next->ease, InverseLerp(previous.time, next->time, time));
}

void Curve::ReadJson(json::Node node) {
    // A text alone names an ease and stands for the whole curve from 0 to 1.
    if (node.GetKind() == json::Kind::String) {
        Ease ease{};
        json::Read(node, ease);
        *this = Curve(ease);
        return;
    }
    _keys.clear();
    node.ForEachElement([this](json::Node element) {
        const Key key = ReadKey(element);
        // Equal times are allowed and make the value jump.
        if (!_keys.empty() && key.time < _keys.back().time) {
            throw json::Error("keys must be in order of time");
        }
        _keys.push_back(key);
    });
}

}  // namespace engine
