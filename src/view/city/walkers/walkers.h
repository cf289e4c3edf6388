#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/scene/behaviour.h"

namespace tidecrown {

class CharacterPath;

/// A way on from the end of a path, and the point at which a walker joins it.
struct NextCharacterPath {
    void DescribeFields(engine::Fields& fields);

    base::Weak<CharacterPath> path;
    base::Weak<engine::Node> startingPoint;
};

/// A chain of points that the townsfolk walk along. Fields: points, nextPaths.
class CharacterPath final : public engine::Behaviour {
public:
    /// Any of the ways on; null when there is none.
    [[nodiscard]] const NextCharacterPath* getNextCharacterPath() const;
    /// The first point for one that is not on the path, and null after the last.
    [[nodiscard]] base::Ref<engine::Node> GetNextPoint(const base::Ref<engine::Node>& current) const;
    /// Puts a walker on each stretch, once.
    void InstantiateChar();

    void DescribeFields(engine::Fields& fields) override;

    std::vector<base::Weak<engine::Node>> points;
    std::vector<NextCharacterPath> nextPaths;

private:
    bool hasCharacter = false;
};

/// A walker. At a path's end it takes a way on, or else appears at the start of an active path. It is shown where it
/// has walked once that is a pixel or more on the screen from where it is shown, and once it has passed a point of its
/// path. With a step it is shown so only as the game clock reaches a multiple of the step, as the city's other motion
/// is, and so it moves in the same frames as they do. Fields: speed, step, and figure: a cut-out that faces right, and
/// is kept turned to the camera.
class Character final : public engine::Behaviour {
public:
    void Init(const base::Ref<CharacterPath>& newPath, const base::Ref<engine::Node>& point);

    void DescribeFields(engine::Fields& fields) override;

    int speed = 0;    // world units a second
    double step = 0;  // seconds of the game clock, 0 for any frame

private:
    void EachFrame() override;
    void ShowWalked();
    void TakeAnotherPath();
    void LookAtPoint(engine::Vec3 way);

    base::Weak<engine::Node> figure;
    base::Weak<CharacterPath> path;
    base::Weak<engine::Node> nextPoint;   // null at the end of a path
    std::optional<engine::Vec3> _walked;  // where it is, when it is not shown there
    bool _arrived = false;                // far from the origin, rounding would keep a walker just short of its point
    bool _passedPoint = false;            // since it was last shown
};

/// Knows the walkers' templates and the paths on which they may appear.
/// Fields: startPaths, which are activated and peopled when the scene starts.
class CharactersPathController final : public engine::Behaviour {
public:
    [[nodiscard]] static base::Ref<CharactersPathController> Instance();

    /// Both are null when there is none.
    [[nodiscard]] base::Ref<CharacterPath> getRandomPath() const;
    [[nodiscard]] base::Ref<Character> getRandomCharacter() const;
    void AddActivePath(const base::Ref<CharacterPath>& path);

    void DescribeFields(engine::Fields& fields) override;

private:
    void WhenWoken() override;
    void WhenStarted() override;
    void LoadCharacters();

    std::vector<base::Weak<CharacterPath>> startPaths;
    std::vector<base::Weak<CharacterPath>> activePaths;
    std::vector<base::Ref<Character>> characters;
};

}  // namespace tidecrown
