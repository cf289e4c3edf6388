#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "view/scene/pool_manager.h"

namespace tidecrown {

/// Where an asset is. Fields: path, name (of a sprite, when the path is that of its atlas).
struct AssetReferenceBase {
    void DescribeFields(engine::Fields& fields);

    std::string path;
    std::string name;

protected:
    [[nodiscard]] base::Ref<engine::Sprite> LoadSprite() const;
};

/// An asset that is loaded when it is first needed.
template <class T>
struct AssetReference : AssetReferenceBase {
    /// Null when there is none; the next call tries again.
    const base::Ref<T>& GetPrefab() const {
        if (!referenceCache.IsAlive() && !path.empty()) {
            if constexpr (std::same_as<T, engine::Sprite>) {
                referenceCache = LoadSprite();
            } else {
                referenceCache = engine::Resources::Load<T>(path);
            }
        }
        return referenceCache;
    }

private:
    mutable base::Ref<T> referenceCache;
};

/// A template with its pool of copies. Without the template there is nothing to take.
template <class T>
struct AssetPoolReference : AssetReference<T> {
    void CreatePool(const base::Ref<engine::Node>& container) const {
        if (this->GetPrefab()) {
            PoolManager::Instance().AddPool(this->GetPrefab(), container);
        }
    }

    [[nodiscard]] base::Ref<T> GetFromPool() const { return PoolManager::Instance().GetFromPool(this->GetPrefab()); }

    /// Hands back what is held, if anything, and lets go of it.
    void AddToPool(base::Weak<T>& held) const {
        if (const base::Ref<T> copy = std::exchange(held, nullptr)) {
            PoolManager::Instance().AddToPool(copy, this->GetPrefab());
        }
    }

    /// Holds one copy while it is needed. True when it has just been taken.
    bool GetIfNeeded(base::Weak<T>& held, bool needed) const {
        if (!needed) {
            AddToPool(held);
        } else if (!held) {
            held = GetFromPool();
            return static_cast<bool>(held);
        }
        return false;
    }
};

/// Idle copies of a template that has no poolable behaviour. They wait, inactive, under a container.
class SceneObjectPool final : public base::Object {
public:
    SceneObjectPool(base::Ref<engine::Node> original, const base::Ref<engine::Node>& container);

    /// False once its scene is gone.
    [[nodiscard]] bool HasContainer() const { return static_cast<bool>(_container); }
    [[nodiscard]] base::Ref<engine::Node> Get();
    void Push(const base::Ref<engine::Node>& instance);

private:
    base::Ref<engine::Node> _original;
    base::Weak<engine::Node> _container;
    std::vector<base::Ref<engine::Node>> instances;
};

}  // namespace tidecrown
