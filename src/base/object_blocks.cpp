#include "base/object_blocks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define TIDECROWN_BLOCKS_CHECKED 1
#endif
#endif

namespace base {
namespace {

constexpr std::size_t BLOCK = 64 * 1024;
constexpr std::size_t HEADER = 16;  // keeps every piece on 16 bytes
constexpr std::size_t LARGEST = BLOCK / 8;
// Address space only: a block takes memory once it is written. Beyond it objects come from the heap again.
constexpr std::size_t REGION = 128 * 1024 * 1024;
// Blocks left empty that keep their pages for the next rows, as the heap would keep them (a page of a thousand rows
// takes about 250); those beyond give theirs back.
constexpr std::size_t KEPT = 512;
// How far ahead of the carving a block's lines are asked for. A block taken again has mostly left the caches since its
// objects went, and a list's row writes some 12 KB into one: asked for ahead, the lines arrive while the row is being
// made, where each store to a new line would wait for it. A few lines are asked for at a time.
constexpr std::size_t AHEAD = 2048;
constexpr std::size_t LINE = 64;
constexpr std::size_t FETCHED_AT_ONCE = 8 * LINE;

// Set once the region is reserved, which the first scope that carves does; until then nothing is in a block.
std::atomic<const char*> regionStart{nullptr};

bool InRegion(const void* memory) {
    const char* start = regionStart.load(std::memory_order_acquire);
    const auto* byte = static_cast<const char*>(memory);
    return start && byte >= start && byte < start + REGION;
}

// What the thread carving a block holds of its count: more than a block has pieces, so that pieces given back while
// it carves never bring the count to the last one.
constexpr std::int32_t CARVER = 1 << 30;

struct Block {
    // Pieces not given back, and `CARVER` less the pieces carved while a thread carves it. The carver counts its
    // pieces on its own and settles once as it leaves, rather than with a locked add for each.
    std::atomic<std::int32_t> live;
};

void Poison(void* memory, std::size_t size) {
#ifdef TIDECROWN_BLOCKS_CHECKED
    ASAN_POISON_MEMORY_REGION(memory, size);
#else
    static_cast<void>(memory);
    static_cast<void>(size);
#endif
}

void Unpoison(void* memory, std::size_t size) {
#ifdef TIDECROWN_BLOCKS_CHECKED
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
#else
    static_cast<void>(memory);
    static_cast<void>(size);
#endif
}

std::size_t Rounded(std::size_t size) {
    return (size + HEADER - 1) & ~(HEADER - 1);
}

/// The blocks of all threads.
class Region {
public:
    static Region& Get() {
        static auto* region = new Region;  // never destroyed: objects may be given back while the process ends
        return *region;
    }

    /// Null once every block is taken.
    Block* Acquire() {
        const std::scoped_lock lock(_mutex);
        Block* block = nullptr;
        if (!_warm.empty()) {
            block = _warm.back();
            _warm.pop_back();
        } else if (!_cold.empty()) {
            block = _cold.back();
            _cold.pop_back();
        } else if (_start && _fresh + BLOCK <= _start + REGION) {
            block = reinterpret_cast<Block*>(_fresh);
            _fresh += BLOCK;
        }
        if (block) {
            Unpoison(block, HEADER);
            block->live.store(CARVER, std::memory_order_relaxed);
            Poison(reinterpret_cast<char*>(block) + HEADER, BLOCK - HEADER);
        }
        return block;
    }

    /// One piece given back.
    void Release(Block* block) { Drop(block, 1); }

    /// The carver leaving a block it carved so many pieces from.
    void Leave(Block* block, std::int32_t carved) { Drop(block, CARVER - carved); }

    static Block* BlockOf(const void* memory) {
        return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(memory) & ~(BLOCK - 1));
    }

private:
    void Drop(Block* block, std::int32_t count) {
        if (block->live.fetch_sub(count, std::memory_order_acq_rel) != count) {
            return;
        }
        const std::scoped_lock lock(_mutex);
        if (_warm.size() < KEPT) {
            _warm.push_back(block);
            return;
        }
        Unpoison(block, BLOCK);
        madvise(block, BLOCK, MADV_DONTNEED);
        _cold.push_back(block);
    }

    Region() {
        void* mapped =
            mmap(nullptr, REGION + BLOCK, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped == MAP_FAILED) {
            return;  // everything from the heap
        }
        const auto aligned = (reinterpret_cast<std::uintptr_t>(mapped) + BLOCK - 1) & ~(BLOCK - 1);
        _start = reinterpret_cast<char*>(aligned);
        _fresh = _start;
        _warm.reserve(KEPT);
#ifdef TIDECROWN_BLOCKS_CHECKED
        // What the objects in the blocks point at is reachable, as it would be from the heap's chunks.
        __lsan_register_root_region(_start, REGION);
#endif
        regionStart.store(_start, std::memory_order_release);
    }

    std::mutex _mutex;
    char* _start = nullptr;
    char* _fresh = nullptr;
    std::vector<Block*> _warm;  // the latest given back last
    std::vector<Block*> _cold;
};

/// The block that a thread carves from. Nothing to destroy, so that reaching it costs no check of whether the
/// thread has made it yet: `CarvingEnd` leaves the block as the thread ends.
struct Carving {
    void* Take(std::size_t size) {
        if (current && next + size <= limit) [[likely]] {
            void* piece = next;
            next += size;
            ++carved;
            if (next + AHEAD > fetched) [[unlikely]] {
                FetchAhead();
            }
            Unpoison(piece, size);
            return piece;
        }
        return TakeFromNewBlock(size);
    }

    void* TakeFromNewBlock(std::size_t size);

    void FetchAhead() {
        const char* end = next + std::min<std::size_t>(AHEAD + FETCHED_AT_ONCE, limit - next);
        for (; fetched < end; fetched += LINE) {
            __builtin_prefetch(fetched, 1);
        }
    }

    int depth = 0;
    Block* current = nullptr;
    std::int32_t carved = 0;  // from `current`
    char* next = nullptr;
    char* limit = nullptr;
    const char* fetched = nullptr;  // the lines of `current` below it have been asked for
};

thread_local Carving carving;

/// Made on a thread as it takes its first block.
struct CarvingEnd {
    ~CarvingEnd() {
        if (carving.current) {
            Region::Get().Leave(carving.current, carving.carved);
        }
    }
    bool made = false;
};

thread_local CarvingEnd carvingEnd;

void* Carving::TakeFromNewBlock(std::size_t size) {
    carvingEnd.made = true;
    if (current) {
        Region::Get().Leave(std::exchange(current, nullptr), carved);
    }
    current = Region::Get().Acquire();
    carved = 0;
    if (!current) {
        return nullptr;
    }
    next = reinterpret_cast<char*>(current) + HEADER;
    limit = reinterpret_cast<char*>(current) + BLOCK;
    fetched = next;
    return Take(size);  // a piece fits in any block
}

}  // namespace

ObjectBlockScope::ObjectBlockScope() {
    ++carving.depth;
}

ObjectBlockScope::~ObjectBlockScope() {
    --carving.depth;
}

void* ObjectMemory::Take(std::size_t size) {
    if (carving.depth > 0 && size <= LARGEST) {
        if (void* piece = carving.Take(Rounded(size))) {
            return piece;
        }
    }
    return ::operator new(size);
}

void ObjectMemory::Give(void* memory, std::size_t size) noexcept {
    if (!InRegion(memory)) {
        ::operator delete(memory, size);
        return;
    }
    Poison(memory, Rounded(size));
    Region::Get().Release(Region::BlockOf(memory));
}

bool ObjectMemory::InBlock(const void* memory) {
    return InRegion(memory);
}

}  // namespace base
