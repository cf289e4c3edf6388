#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "base/object_blocks.h"

namespace engine {

/// A vector that keeps its first `N` elements in itself, and its elements in the object memory once there are more:
/// beside the objects where a row is copied, from the heap elsewhere. A node's parts and children are mostly a few,
/// and a list of a thousand rows would otherwise take a block for each list of each of their nodes.
template <class T, std::uint32_t N>
class InlineVector {
    static_assert(N > 0);
    static_assert(alignof(T) <= alignof(std::max_align_t));  // as the object memory gives

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;
    InlineVector(InlineVector&& other) noexcept { TakeFrom(other); }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~InlineVector() { Release(); }

    [[nodiscard]] std::size_t size() const { return _size; }
    [[nodiscard]] bool empty() const { return _size == 0; }
    [[nodiscard]] std::size_t capacity() const { return _capacity; }
    [[nodiscard]] T* data() { return _data; }
    [[nodiscard]] const T* data() const { return _data; }
    [[nodiscard]] T* begin() { return _data; }
    [[nodiscard]] T* end() { return _data + _size; }
    [[nodiscard]] const T* begin() const { return _data; }
    [[nodiscard]] const T* end() const { return _data + _size; }
    T& operator[](std::size_t index) { return _data[index]; }
    const T& operator[](std::size_t index) const { return _data[index]; }
    [[nodiscard]] const T& at(std::size_t index) const {
        if (index >= _size) {
            throw std::out_of_range("InlineVector::at");
        }
        return _data[index];
    }
    T& back() { return _data[_size - 1]; }

    void reserve(std::size_t capacity) {
        if (capacity > _capacity) {
            Grow(capacity);
        }
    }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (_size == _capacity) {
            T made(std::forward<Args>(args)...);  // the arguments may lie in the storage that growing moves
            Grow(2 * _capacity);
            return *std::construct_at(_data + _size++, std::move(made));
        }
        return *std::construct_at(_data + _size++, std::forward<Args>(args)...);
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    T* erase(T* first, T* last) {
        T* kept = std::move(last, end(), first);
        std::destroy(kept, end());
        _size -= static_cast<std::uint32_t>(last - first);
        return first;
    }
    T* erase(T* position) { return erase(position, position + 1); }

private:
    [[nodiscard]] T* Room() { return std::launder(reinterpret_cast<T*>(_room)); }
    [[nodiscard]] bool IsInline() const { return _data == reinterpret_cast<const T*>(_room); }

    void Grow(std::size_t capacity) {
        T* moved = static_cast<T*>(base::ObjectMemory::Take(capacity * sizeof(T)));
        std::uninitialized_move(begin(), end(), moved);
        std::destroy(begin(), end());
        FreeHeap();
        _data = moved;
        _capacity = static_cast<std::uint32_t>(capacity);
    }

    void FreeHeap() {
        if (!IsInline()) {
            base::ObjectMemory::Give(_data, _capacity * sizeof(T));
        }
    }

    void Release() {
        std::destroy(begin(), end());
        FreeHeap();
        _data = Room();
        _size = 0;
        _capacity = N;
    }

    void TakeFrom(InlineVector& other) {
        if (other.IsInline()) {
            std::uninitialized_move(other.begin(), other.end(), Room());
            std::destroy(other.begin(), other.end());
            _data = Room();
            _capacity = N;
        } else {
            _data = std::exchange(other._data, other.Room());
            _capacity = std::exchange(other._capacity, N);
        }
        _size = std::exchange(other._size, 0);
    }

    T* _data = Room();
    std::uint32_t _size = 0;
    std::uint32_t _capacity = N;
    alignas(T) std::byte _room[N * sizeof(T)];
};

}  // namespace engine
