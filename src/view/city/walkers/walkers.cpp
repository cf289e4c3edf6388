/*
 * Moves walkers along chains of points. When the scene starts, the controller activates its start
 * paths and has them filled with clones of random characters, which were loaded when it woke. In
 * its frames a walker advances a position of its own and copies it to its node only when the
 * change is worth drawing. After the last point it goes over to a linked path or, failing that, to
 * a random active one.
 */
#include "view/city/walkers/walkers.h"

#include <algorithm>

#include "base/clock.h"
#include "base/globals.h"
#include "base/random.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"

namespace tidecrown {
namespace {

using engine::Vec3;

constexpr std::string_view CHARACTERS_FOLDER = "Characters/";
constexpr float ARRIVED_DISTANCE = 0.00001F;
/// A walker is shown again once it has gone this far on the screen: a step of a fraction of a pixel hardly changes
/// its look, but draws it and all that it stands over once more.
constexpr float SHOWN_STEP = 1;  // pixels

/// Whether `walked` stands a shown step or more away from `shown` on the main camera's screen; always without one.
bool ShowsElsewhere(Vec3 shown, Vec3 walked) {
    const auto camera = engine::Camera::Main();
    if (!camera) {
        return true;
    }
    const engine::Vec2 apart = glm::abs(engine::Vec2(camera->WorldToScreen(walked) - camera->WorldToScreen(shown)));
    // The larger axis counts, not the diagonal: 0.8 pixels across and 0.9 up stay below the step,
    // though the straight distance is over a pixel.
    return std::max(apart.x, apart.y) >= SHOWN_STEP;
}

template <class T>
const T& AnyOf(const std::vector<T>& choices) {
    // The list must not be empty, since at() would throw; the callers check this first.
    return choices.at(static_cast<size_t>(base::Random::Range(0, static_cast<int>(choices.size()))));
}

}  // namespace

void NextCharacterPath::DescribeFields(engine::Fields& fields) {
    fields.Add("path", path);
    fields.Add("startingPoint", startingPoint);
}

void CharacterPath::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("points", points);
    fields.Add("nextPaths", nextPaths);
}

const NextCharacterPath* CharacterPath::getNextCharacterPath() const {
    return nextPaths.empty() ? nullptr : &AnyOf(nextPaths);
}

base::Ref<engine::Node> CharacterPath::GetNextPoint(const base::Ref<engine::Node>& current) const {
    const auto found = std::find(points.begin(), points.end(), current);
    // With points A, B and C, B leads to C and C to null. On an empty path the beginning is
    // already the end, which gives null too. A node listed twice leads on from its first place.
    const auto next = found == points.end() ? points.begin() : found + 1;
    return next == points.end() ? nullptr : next->Lock();
}

void CharacterPath::InstantiateChar() {
    if (std::exchange(hasCharacter, true)) {
        return;
    }
    // Four points make three stretches and so three walkers, each set at the start of its stretch
    // and sent to the end. A path of fewer than two points gets none.
    for (size_t next = 1; next < points.size(); ++next) {
        if (const auto original = CharactersPathController::Instance()->getRandomCharacter()) {
            const auto walker = engine::Clone(original, &GetNode());
            walker->GetNode().SetPosition(points[next - 1]->Position());
            walker->Init(this, points[next]);
        }
    }
}

void Character::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("speed", speed);
    fields.Add("step", step);
    fields.Add("figure", figure);
}

void Character::Init(const base::Ref<CharacterPath>& newPath, const base::Ref<engine::Node>& point) {
    path = newPath;
    nextPoint = point;
    // Without a walked position the next frame starts from where the node stands, so the node must
    // be in its right place by then.
    _walked.reset();
    _passedPoint = false;
    GetNode().SetName("Character");
    GetNode().SetParent(&newPath->GetNode());
}

void Character::EachFrame() {
    if (!path) {
        return;
    }
    const bool shownNow = base::Clock::Stepped(step);
    if (!nextPoint) {
        if (shownNow) {
            ShowWalked();  // so that a way on starts where this one ended
            TakeAnotherPath();
        }
        return;
    }
    // The way is measured from the walked position, which may be ahead of the shown one; otherwise
    // steps too small to show would be lost.
    const Vec3 at = _walked.value_or(GetNode().Position());
    const Vec3 way = nextPoint->Position() - at;
    const float distance = glm::length(way);
    if (_arrived || distance <= ARRIVED_DISTANCE) {
        _arrived = false;
        _passedPoint = true;  // shown next on the new stretch, turned to it
        nextPoint = path->GetNextPoint(nextPoint);
        return;
    }
    const float walked = static_cast<float>(speed) * base::Clock::DeltaTime();
    _arrived = walked >= distance;
    // The cap keeps a walker from overshooting. At speed 2 and a frame of 0.5 seconds it walks 1
    // unit: with 4 left it covers a quarter of the way, with 0.8 left it lands on the point and
    // counts as arrived.
    _walked = at + way * std::min(walked / distance, 1.0F);
    if (shownNow && (_passedPoint || ShowsElsewhere(GetNode().Position(), *_walked))) {
        ShowWalked();
        LookAtPoint(way);
    }
}

void Character::ShowWalked() {
    if (_walked) {
        GetNode().SetPosition(*_walked);
    }
    _passedPoint = false;
}

/// Without any path to go to, the walker waits where it is.
void Character::TakeAnotherPath() {
    // A linked path leaves the walker where it is, to walk over to the joining point. A random
    // path places it straight on the first point, after Init has made that the next one.
    if (const NextCharacterPath* wayOn = path->getNextCharacterPath()) {
        Init(wayOn->path, wayOn->startingPoint);
    } else if (const auto other = CharactersPathController::Instance()->getRandomPath()) {
        Init(other, other->points.at(0));
        GetNode().SetPosition(nextPoint->Position());
    }
}

void Character::LookAtPoint(Vec3 way) {
    // The height is dropped, so that a walker on a slope turns without tilting.
    GetNode().SetRotation(engine::LookRotation({way.x, 0, way.z}));
    if (const auto camera = figure ? engine::Camera::Main() : nullptr) {
        Vec3 scale = figure->LocalScale();
        // Only the sign changes: a scale of 1.5 becomes -1.5 when the way leads to the camera's
        // left, which mirrors the figure.
        scale.x = std::copysign(scale.x, glm::dot(way, camera->GetNode().Right()));
        figure->SetLocalScale(scale);
        figure->SetRotation(camera->GetNode().Rotation());
    }
}

base::Ref<CharactersPathController> CharactersPathController::Instance() {
    return base::Global<base::Weak<CharactersPathController>>().Lock();
}

void CharactersPathController::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("startPaths", startPaths);
}

void CharactersPathController::WhenWoken() {
    // The global reference is weak, so it does not keep the controller alive. A controller that
    // wakes later takes its place.
    base::Global<base::Weak<CharactersPathController>>() = this;
    LoadCharacters();
}

void CharactersPathController::WhenStarted() {
    for (const auto& path : startPaths) {
        AddActivePath(path);
        path->InstantiateChar();
    }
}

void CharactersPathController::LoadCharacters() {
    for (const std::string& file : engine::Resources::Source().FileNames()) {
        if (file.starts_with(CHARACTERS_FOLDER) && file.ends_with(".template.json")) {
            if (const auto character = engine::Resources::Load<Character>(file)) {
                characters.push_back(character);
            }
        }
    }
}

void CharactersPathController::AddActivePath(const base::Ref<CharacterPath>& path) {
    // A path listed twice would come up twice as often in the random choice.
    if (std::find(activePaths.begin(), activePaths.end(), path) == activePaths.end()) {
        activePaths.emplace_back(path);
    }
}

base::Ref<CharacterPath> CharactersPathController::getRandomPath() const {
    return activePaths.empty() ? nullptr : AnyOf(activePaths).Lock();
}

base::Ref<Character> CharactersPathController::getRandomCharacter() const {
    return characters.empty() ? nullptr : AnyOf(characters);
}

}  // namespace tidecrown
