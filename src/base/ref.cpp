#include "base/ref.h"

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/object_blocks.h"

namespace base {
namespace {

/// Never destroyed, since static objects may still defer others while the process ends.
std::vector<Ref<Object>>& Deferred() {
    static auto* deferred = new std::vector<Ref<Object>>;
    return *deferred;
}

}  // namespace

void detail::ReleaseStrong(Lifetime* life) noexcept {
    if (--life->strong == 0) {
        ReleaseLastStrong(life);
    }
}

void detail::ReleaseLastStrong(Lifetime* life) noexcept {
    if (!life->object) {
        ReleaseWeak(life);
        return;
    }
    life->destroyed = true;
    life->strong = 1;  // given back by ~Object, so a destructor may still make handles to `this`
    delete life->object;
}

void detail::ReleaseWeak(Lifetime* life) noexcept {
    if (--life->weak == 0) {
        life->~Lifetime();
        ObjectMemory::Give(life, sizeof(Lifetime));
    }
}

void detail::ThrowNullHandle(const char* where) {
    std::string_view type = where;
    if (const size_t start = type.find("T = "); start != std::string_view::npos) {
        type = type.substr(start + 4, type.size() - start - 5);
    }
    throw std::logic_error("Null handle to " + std::string(type));
}

// Beside the object when both are carved from a block.
Object::Object() : _life(new(ObjectMemory::Take(sizeof(detail::Lifetime))) detail::Lifetime{.object = this}) {}

Object::~Object() {
    _life->object = nullptr;
    _life->destroyed = true;
    detail::ReleaseStrong(_life);
}

void Object::MarkDestroyed() {
    if (!_life->destroyed) {
        _life->destroyed = true;
        ReleaseAtEndOfFrame(this);
    }
}

void ReleaseAtEndOfFrame(Ref<Object> object) {
    Deferred().push_back(std::move(object));
}

void ReleaseDeferredObjects() {
    while (!Deferred().empty()) {
        std::exchange(Deferred(), {}).clear();  // destructors may defer more
    }
}

}  // namespace base
