/*
 * Keeps the list of loaded scenes and the active one in step with the root nodes, which carry the
 * id of their scene. Both ways of loading parse the file into a template and end in BringIn, which
 * clears the old scenes if the new one comes alone, lists it under a new id and plants its nodes.
 * Unloading goes the other way: the scene leaves the list, then its roots are destroyed.
 */
#include "engine/scene/scenes.h"

#include "engine/resources/resources.h"
#include "engine/scene/internals.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

// Gives the first entry of that name, or null. The pointer leads into the list of scenes, so it
// holds only until that list changes.
const SceneTree::Scene* FindScene(std::string_view name) {
    const auto& scenes = SceneTree::Current().scenes;
    const auto found = std::ranges::find(scenes, name, &SceneTree::Scene::name);
    return found == scenes.end() ? nullptr : &*found;
}

base::Ref<Template> ReadScene(std::string_view name) {
    const std::string path = fmt::format("Scenes/{}.scene.json", name);
    const std::optional<AssetSource::File> file = Resources::Source().Open(path, {""});
    if (!file) {
        throw AssetError(path, "there is no such scene");
    }
    return Template::Parse(file->content, file->name, Resources::Source());
}

/// Goes on until none is left, since a node may make others as it is destroyed.
template <class Predicate>
void DestroyRoots(Predicate isDoomedScene) {
    // Each pass starts with the flag lowered, and a root destroyed in it raises it again; a pass
    // that destroys none is the last.
    for (bool again = true; std::exchange(again, false);) {
        for (const base::Ref<Node>& root : Node::Roots()) {
            if (!root->RawParent() && isDoomedScene(NodeAccess::SceneOf(*root))) {
                root->Destroy();
                again = again || root->IsDestroyed();  // not so while its own hooks are still running
            }
        }
    }
}

void BringIn(const Template& content, std::string_view name, SceneMode mode) {
    SceneTree& tree = SceneTree::Current();
    if (mode == SceneMode::Alone) {
        DestroyRoots([](int scene) { return scene != SceneTree::SURVIVORS; });
        tree.scenes.clear();
    }
    const int id = ++tree.lastSceneId;
    // An added scene becomes active only when no other is loaded. One loaded alone gets here with
    // the list just emptied, so it becomes active too.
    if (tree.scenes.empty()) {
        tree.activeScene = id;
    }
    // Listed before planting, so that code run by Plant already finds the scene loaded.
    tree.scenes.push_back({std::string(name), id});
    NodeAccess::Plant(*content.Root(), id);
}

}  // namespace

void Scenes::Load(std::string_view name, SceneMode mode) {
    // ReadScene runs to its end before BringIn starts, so a scene that fails to parse leaves the
    // loaded ones as they were.
    BringIn(*ReadScene(name), name, mode);
}

base::Ref<SceneLoad> Scenes::LoadInBackground(std::string name, SceneMode mode) {
    base::Ref<SceneLoad> load = base::Make<SceneLoad>();
    SceneTree::Current().loads.Start(LoadInSteps(load, std::move(name), mode));
    return load;
}

// The scene is read at once, and comes in from the next frame on: a start waits for it frame by frame.
base::Task Scenes::LoadInSteps(base::Ref<SceneLoad> load, std::string name, SceneMode mode) {
    const base::Ref<Template> content = ReadScene(name);
    load->_progress = 0.9F;
    // Waits at least one frame, even when the load is not held.
    do {
        co_await base::NextFrame();
    } while (load->_held);
    BringIn(*content, name, mode);
    // Set before the event, so that its handlers find IsDone true.
    load->_progress = 1;
    load->OnDone.Raise();
}

void Scenes::Unload(std::string_view name) {
    const SceneTree::Scene* scene = FindScene(name);
    if (!scene) {
        return;
    }
    SceneTree& tree = SceneTree::Current();
    // Copied out, since erasing from the list moves or removes the entry that the pointer leads
    // to.
    const int id = scene->id;
    std::erase_if(tree.scenes, [id](const SceneTree::Scene& loaded) { return loaded.id == id; });
    if (tree.activeScene == id) {
        tree.activeScene = tree.scenes.empty() ? 0 : tree.scenes.front().id;
    }
    DestroyRoots([id](int owner) { return owner == id; });
}

bool Scenes::IsLoaded(std::string_view name) {
    return FindScene(name) != nullptr;
}

std::string Scenes::Active() {
    const SceneTree& tree = SceneTree::Current();
    const auto found = std::ranges::find(tree.scenes, tree.activeScene, &SceneTree::Scene::id);
    return found == tree.scenes.end() ? std::string() : found->name;
}

bool Scenes::SetActive(std::string_view name) {
    const SceneTree::Scene* scene = FindScene(name);
    if (scene) {
        SceneTree::Current().activeScene = scene->id;
    }
    return scene != nullptr;
}

std::vector<base::Ref<Node>> Scenes::RootsOf(std::string_view name) {
    const SceneTree::Scene* scene = FindScene(name);
    std::vector<base::Ref<Node>> roots = Node::Roots();
    // Without such a scene every root is erased, and the result is empty.
    std::erase_if(roots, [scene](const auto& root) { return !scene || NodeAccess::SceneOf(*root) != scene->id; });
    return roots;
}

void Scenes::Clear() {
    SceneTree& tree = SceneTree::Current();
    // Stopped first, so that no load in progress brings its scene in after the clearing.
    tree.loads.StopAll();
    DestroyRoots([](int) { return true; });
    tree.scenes.clear();
    tree.activeScene = 0;
}

}  // namespace engine
