#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/task.h"

namespace engine {

class Node;

enum class SceneMode { Alone, Additive };

/// A scene on its way in: read in one frame, brought to life in the next.
class SceneLoad final : public base::Object {
public:
    /// 0, then 0.9 once it is read, then 1.
    [[nodiscard]] float Progress() const { return _progress; }
    [[nodiscard]] bool IsDone() const { return _progress >= 1; }
    /// While held, the load waits at 0.9.
    void Hold(bool held) { _held = held; }

    base::Event<> OnDone;

private:
    friend class Scenes;

    float _progress = 0;
    bool _held = false;
};

/// The loaded scenes. A scene named "Main" is the resource "Scenes/Main.scene.json".
class Scenes {
public:
    /// Alone, it first destroys every root that does not survive loads, and becomes the active scene.
    /// Throws `AssetError`, with nothing changed, for a missing or malformed scene.
    static void Load(std::string_view name, SceneMode mode = SceneMode::Alone);
    /// A fault is logged, and the load never finishes.
    static base::Ref<SceneLoad> LoadInBackground(std::string name, SceneMode mode = SceneMode::Alone);
    /// If it was the active scene, the first of the others takes over.
    static void Unload(std::string_view name);

    [[nodiscard]] static bool IsLoaded(std::string_view name);
    /// Where new roots go. Empty before the first load.
    [[nodiscard]] static std::string Active();
    /// False when it is not loaded.
    static bool SetActive(std::string_view name);
    [[nodiscard]] static std::vector<base::Ref<Node>> RootsOf(std::string_view name);

    /// Destroys every node, survivors too.
    static void Clear();

private:
    static base::Task LoadInSteps(base::Ref<SceneLoad> load, std::string name, SceneMode mode);
};

}  // namespace engine
