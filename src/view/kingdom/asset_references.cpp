/*
 * Loads sprites by path, alone or out of an atlas, and recycles scene nodes: Get hands out an idle
 * copy or else clones the template, and Push switches a copy off and stores it.
 */
#include "view/kingdom/asset_references.h"

#include "engine/scene/fields.h"

namespace tidecrown {

void AssetReferenceBase::DescribeFields(engine::Fields& fields) {
    fields.Add("path", path);
    fields.Add("name", name);
}

base::Ref<engine::Sprite> AssetReferenceBase::LoadSprite() const {
    if (name.empty()) {
        return engine::Resources::Load<engine::Sprite>(path);
    }
    const auto sheet = engine::Resources::Load<engine::Atlas>(path);
    // Null for a missing atlas leaves the cache of GetPrefab empty, so its next call loads again.
    return sheet ? sheet->Find(name) : nullptr;
}

SceneObjectPool::SceneObjectPool(base::Ref<engine::Node> original, const base::Ref<engine::Node>& container)
    : _original(std::move(original)), _container(container) {}

base::Ref<engine::Node> SceneObjectPool::Get() {
    if (instances.empty()) {
        return _original->Clone(_container);
    }
    // The copy last pushed goes out first, moved from its slot before that slot is removed.
    const base::Ref<engine::Node> instance = std::move(instances.back());
    instances.pop_back();
    instance->SetActive(true);
    return instance;
}

void SceneObjectPool::Push(const base::Ref<engine::Node>& instance) {
    instance->SetActive(false);
    instance->SetParent(_container, engine::Keep::Local);
    instances.push_back(instance);
}

}  // namespace tidecrown
