#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace tidecrown {

/// Implemented by a `base::Object` that a pool can keep.
class IPoolObject {
public:
    virtual void SetActive(bool active) = 0;

protected:
    ~IPoolObject() = default;
};

/// A plain object, pooled by its class.
class IPoolSystemObject : public IPoolObject {};
/// A behaviour, pooled by the template that it is copied from.
class IPoolMonoObject : public IPoolObject {};

class IPool : public base::Object {};

/// Idle members, the one handed back last coming out first.
template <class T>
class ObjectPool final : public IPool {
public:
    explicit ObjectPool(std::function<base::Ref<T>()> generator) : _objectGenerator(std::move(generator)) {}

    /// A new member comes as the generator made it; one that was idle is activated.
    base::Ref<T> GetObject() {
        while (!_objects.empty()) {
            const base::Ref<T> member = std::move(_objects.back());
            _objects.pop_back();
            if (member.IsAlive()) {  // it may have gone with its container
                member->SetActive(true);
                return member;
            }
        }
        return _objectGenerator();
    }

    void PutObject(const base::Ref<T>& member) {
        member->SetActive(false);
        _objects.push_back(member);
    }

private:
    std::vector<base::Ref<T>> _objects;
    std::function<base::Ref<T>()> _objectGenerator;
};

/// Every pool. Without the pool in question, taking gives null and handing back does nothing.
class PoolManager {
public:
    static PoolManager& Instance();

    template <std::derived_from<IPoolSystemObject> T>
    void AddPool() {
        if (!PoolOf<T>()) {
            _poolList[typeid(T)] = base::Make<ObjectPool<T>>([] { return base::Make<T>(); });
        }
    }

    /// The copies go into a container of their own under `parent`.
    template <std::derived_from<IPoolMonoObject> T>
    base::Ref<ObjectPool<T>> AddPool(const base::Ref<T>& original, const base::Ref<engine::Node>& parent) {
        if (!_gameObjectList.contains(original)) {
            const auto container = engine::Node::Create(original->GetNode().Name() + "_Container", parent);
            _gameObjectList[original] =
                base::Make<ObjectPool<T>>([original, container] { return engine::Clone(original, container); });
        }
        return PoolOf(original);
    }

    template <class T>
    [[nodiscard]] base::Ref<T> GetFromPool() {
        return Take(PoolOf<T>());
    }
    template <class T>
    [[nodiscard]] base::Ref<T> GetFromPool(const base::Ref<T>& original) {
        return Take(PoolOf(original));
    }

    template <class T>
    void AddToPool(const base::Ref<T>& member) {
        Put(PoolOf<T>(), member);
    }
    template <class T>
    void AddToPool(const std::type_identity_t<base::Ref<T>>& member, const base::Ref<T>& original) {
        Put(PoolOf(original), member);
    }

    /// Forgets the pools; their members and containers stay in the scene.
    void Clear();

private:
    template <class T>
    base::Ref<ObjectPool<T>> PoolOf() const {
        const auto found = _poolList.find(typeid(T));
        return found == _poolList.end() ? nullptr : found->second.template As<ObjectPool<T>>();
    }
    template <class T>
    base::Ref<ObjectPool<T>> PoolOf(const base::Ref<T>& original) const {
        const auto found = _gameObjectList.find(original);
        return found == _gameObjectList.end() ? nullptr : found->second.template As<ObjectPool<T>>();
    }
    template <class T>
    static base::Ref<T> Take(const base::Ref<ObjectPool<T>>& pool) {
        return pool ? pool->GetObject() : nullptr;
    }
    template <class T>
    static void Put(const base::Ref<ObjectPool<T>>& pool, const base::Ref<T>& member) {
        if (pool) {
            pool->PutObject(member);
        }
    }

    std::unordered_map<std::type_index, base::Ref<IPool>> _poolList;
    std::unordered_map<base::Ref<engine::Behaviour>, base::Ref<IPool>> _gameObjectList;
};

}  // namespace tidecrown
