#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <ranges>
#include <span>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// The driver's names of its objects (textures, buffers, framebuffers), by the names that the main thread gives
/// them, so that it never waits for one. Read and written on the drawing thread only; 0 stands for 0.
class DriverNames {
public:
    unsigned& operator[](std::uint32_t name) {
        if (name >= _names.size()) {
            _names.resize(name + 1);
        }
        return _names[name];
    }

private:
    std::vector<unsigned> _names{0};
};

/// Calls for the driver, recorded in order with what they need: what they capture is built in blocks that are
/// reused from one record to the next.
class CallRecord {
public:
    CallRecord() = default;
    CallRecord(const CallRecord&) = delete;
    CallRecord& operator=(const CallRecord&) = delete;
    ~CallRecord() { Clear(); }

    template <class Call>
    void Add(Call&& call) {
        using Kept = std::decay_t<Call>;
        void* at = Allocate(sizeof(Kept), alignof(Kept));
        new (at) Kept(std::forward<Call>(call));
        _calls.push_back({[](void* kept, DriverNames& names) {
                              Kept& run = *static_cast<Kept*>(kept);
                              if constexpr (std::is_invocable_v<Kept&, DriverNames&>) {
                                  run(names);
                              } else {
                                  run();
                              }
                          },
                          [](void* kept) { static_cast<Kept*>(kept)->~Kept(); }, at});
    }
    /// A copy that lasts until the record is cleared.
    std::span<const std::byte> Copy(std::span<const std::byte> bytes);

    [[nodiscard]] bool Empty() const { return _calls.empty(); }
    /// What its blocks take, in bytes.
    [[nodiscard]] size_t BlockBytes() const;
    /// Each call in turn; an exception that leaves one is logged.
    void Run(DriverNames& names);
    /// Lets go of what the calls hold, keeping the blocks but the largest and those long unused or little filled.
    void Clear();

private:
    struct Call {
        void (*run)(void*, DriverNames&);
        void (*destroy)(void*);
        void* kept;
    };
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        size_t size = 0;
        size_t filled = 0;  // bytes, by the record since it was last cleared
        int unused = 0;     // clears in a row that found it unused
    };

    void* Allocate(size_t size, size_t alignment);

    std::vector<Call> _calls;
    std::vector<Block> _blocks;
    size_t _block = 0;  // the one being filled
    size_t _used = 0;   // of it
};

/// The graphics driver's work, on a thread of its own that holds the context. The main thread records the calls of a
/// frame and hands them over; while the thread runs them, the main thread records the next frame, and before it
/// hands that one over it waits until the thread is done with the one before. Not for the game.
class DrawingThread {
public:
    enum class ContextStep {
        Leave,  // the thread that made the context lets go of it
        Take,   // the drawing thread makes it current
        End,    // the drawing thread lets go of it, and ends
    };
    /// Does each step on the thread that calls it.
    using Context = std::function<void(ContextStep)>;

    /// The calling thread lets go of the context, which the drawing thread then takes.
    explicit DrawingThread(Context context);
    DrawingThread(const DrawingThread&) = delete;
    DrawingThread& operator=(const DrawingThread&) = delete;
    /// Runs what was recorded, lets go of the context and joins.
    ~DrawingThread();

    /// `call()` or `call(DriverNames&)`, run on the drawing thread after every call recorded before it. What it
    /// captures goes with it and must not refer to the game's or the scene's objects.
    template <class Call>
    void Record(Call&& call) {
        _recording->Add(std::forward<Call>(call));
    }
    /// Like `Record`, for work that the frame being made needs later and that needs nothing recorded before it: the
    /// drawing thread takes it up as soon as it is done with what it runs, before any record handed over, and so
    /// while the frame is made. Its CPU time counts as that of the record run after it. What it captures is let go
    /// of once the thread has nothing else to run, or with what the frame after it held.
    template <class Call>
    void RecordAhead(Call&& call) {
        {
            const std::scoped_lock lock(_mutex);
            _recordingAhead->Add(std::forward<Call>(call));
        }
        _changed.notify_all();
    }
    /// A name for an object made ahead: never one that a call not yet run may still delete.
    std::uint32_t NewNameAhead() { return _nextName++; }
    /// A copy of `items` for the calls recorded next, which lasts until they have run.
    template <std::ranges::contiguous_range Items>
    auto Copy(const Items& items) {
        using T = std::ranges::range_value_t<Items>;
        const std::span<const T> from(std::ranges::data(items), std::ranges::size(items));
        const std::span<const std::byte> bytes = _recording->Copy(std::as_bytes(from));
        return std::span<const T>(reinterpret_cast<const T*>(bytes.data()), from.size());
    }
    /// Runs `release` on this thread once the calls recorded so far have run and the drawing thread has let go of what
    /// they captured: for what they read and that is too large to copy.
    void WhenDrawn(std::function<void()> release);

    /// A name for a driver's object, which its calls find in `DriverNames`.
    std::uint32_t NewName();
    /// For another object, once the call that deletes it is recorded.
    void FreeName(std::uint32_t name);

    /// Hands what was recorded to the drawing thread, once it is done with what it was handed before.
    void Submit();
    /// Hands it over and waits until all of it has run: for what must answer at once. What the calls captured may
    /// still be going meanwhile.
    void Finish();
    /// The CPU time that the drawing thread took for each record handed over since the last call, in seconds.
    std::vector<double> TakeCpuTimes();

private:
    void Work();
    /// With `lock` held: until the thread is done with the record it was handed.
    void WaitUntilIdle(std::unique_lock<std::mutex>& lock);
    void ReleaseDrawn();
    /// On the drawing thread: lets go of what the work run ahead held.
    void LetGoOfRunAhead();

    Context _context;
    std::unique_ptr<CallRecord> _recording = std::make_unique<CallRecord>();
    std::unique_ptr<CallRecord> _handedOver = std::make_unique<CallRecord>();
    std::unique_ptr<CallRecord> _recordingAhead = std::make_unique<CallRecord>();  // under the lock
    std::unique_ptr<CallRecord> _runningAhead = std::make_unique<CallRecord>();
    // Of the drawing thread: work run ahead whose calls still hold what they captured, and records let go of since.
    std::vector<std::unique_ptr<CallRecord>> _runAhead;
    std::vector<std::unique_ptr<CallRecord>> _spareAhead;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> _releases;  // by the record that reads it
    std::uint32_t _nextName = 1;
    std::vector<std::uint32_t> _freeNames;
    std::uint64_t _submitted = 0;  // records handed over

    std::mutex _mutex;
    std::condition_variable _changed;
    CallRecord* _handed = nullptr;  // to the thread, not yet run
    bool _lettingGo = false;        // of what the record run last holds
    bool _aheadUnderWay = false;
    double _aheadCpuTime = 0;  // of what was run ahead, for the record that follows it
    std::uint64_t _drawn = 0;  // records run and let go of
    bool _stopping = false;
    std::vector<double> _cpuTimes;
    DriverNames _names;  // of the thread
    std::thread _thread;
};

}  // namespace engine
