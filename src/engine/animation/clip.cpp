/*
 * Reads a clip from its JSON file and checks it on the way, so that a wrong key, target or step
 * fails at loading rather than when an animator plays it. Each member of the root goes through
 * ReadMember, which hands tracks and events on to be parsed and stored. The length grows with
 * whatever is added, so the members may come in any order.
 */
#include "engine/animation/clip.h"

#include "engine/scene/behaviour_table.h"

namespace engine {
namespace {

namespace json = base::json;

constexpr std::string_view NODE_FIELDS[] = {"position", "rotation", "scale", "active"};

/// [time, operation] with a number or a text after it, if the operation takes one.
ClipEvent ReadEvent(json::Node node) {
    if (node.GetKind() != json::Kind::Array || node.Size() < 2 || node.Size() > 3) {
        throw json::Error("expected [time, operation] or [time, operation, argument]");
    }
    ClipEvent event;
    int position = 0;
    node.ForEachElement([&](json::Node part) {
        if (position == 0) {
            json::Read(part, event.time);
        } else if (position == 1) {
            json::Read(part, event.call);
        } else {
            part.GetKind() == json::Kind::String ? json::Read(part, event.text) : json::Read(part, event.number);
        }
        ++position;
    });
    return event;
}

// Accepts a track for a node's own field or for a behaviour's field whose type can be driven.
// Animator::Bind relies on this and does not check the field again.
void RequireDrivable(const Clip::Track& track) {
    if (track.behaviour.empty()) {
        if (std::ranges::find(NODE_FIELDS, track.field) == std::end(NODE_FIELDS)) {
            throw json::Error("expected position, rotation, scale, active or Behaviour.field");
        }
        return;
    }
    const Behaviour::Factory factory = BehaviourTable::Current().Find(track.behaviour);
    if (!factory) {
        throw json::Error("there is no such behaviour");
    }
    // The fields are described by an instance, so one is made just for this look.
    const base::Ref<Behaviour> sample = factory();
    const Fields fields = Fields::Of(*sample);
    if (const Fields::Field* field = fields.FindField(track.field); !field || !field->type->drive) {
        throw json::Error("there is no such field that a clip can drive");
    }
}

}  // namespace

base::Ref<Clip> Clip::Read(AssetSource& source, const std::string& path) {
    const std::optional<AssetSource::File> file = source.Open(path, {".clip.json"});
    // A missing file gives null, while a file with bad content is an error.
    if (!file) {
        return nullptr;
    }
    base::Ref<Clip> clip = base::Make<Clip>();
    AssetSource::ReadJson(*file, [&](json::Node root) {
        root.ForEachMember([&](std::string_view key, json::Node value) {
            if (!clip->ReadMember(key, value)) {
                throw json::Error("a clip has no such field");
            }
        });
    });
    return clip;
}

bool Clip::ReadMember(std::string_view key, json::Node value) {
    if (key == "length") {
        // A stated length can extend the clip but not cut it: 1 with a last key at 1.5 gives 1.5.
        _length = std::max(_length, static_cast<float>(value.AsDouble()));
    } else if (key == "loop") {
        _loops = value.AsBool();
    } else if (key == "step") {
        _step = value.AsDouble();
        // Written as a negation so that a NaN is refused as well.
        if (!(_step >= 0)) {
            throw json::Error("a step is seconds, 0 or more");
        }
    } else if (key == "tracks") {
        value.ForEachMember([this](std::string_view target, json::Node keys) { AddTrack(target, keys); });
    } else if (key == "events") {
        value.ForEachElement([this](json::Node event) { AddEvent(ReadEvent(event)); });
    } else {
        return false;
    }
    return true;
}

void Clip::AddEvent(const ClipEvent& event) {
    // Inserts after events of the same time, so these keep their order in the file.
    _events.insert(std::ranges::upper_bound(_events, event.time, {}, &ClipEvent::time), event);
    _length = std::max(_length, event.time);
}

void Clip::AddTrack(std::string_view target, json::Node keys) {
    Track track;
    // "Door/Lamp:Light.color" splits into the node path "Door/Lamp", the behaviour "Light" and the
    // field "color". The last colon ends the path; without one the path stays empty.
    if (const size_t colon = target.rfind(':'); colon != std::string_view::npos) {
        track.node = target.substr(0, colon);
        target.remove_prefix(colon + 1);
    }
    // Only the first dot separates, so any further ones stay in the field's name.
    if (const size_t dot = target.find('.'); dot != std::string_view::npos) {
        track.behaviour = target.substr(0, dot);
        target.remove_prefix(dot + 1);
    }
    track.field = target;
    RequireDrivable(track);
    track.curve.ReadJson(keys);
    _length = std::max(_length, track.curve.EndTime());
    _tracks.push_back(std::move(track));
}

}  // namespace engine
