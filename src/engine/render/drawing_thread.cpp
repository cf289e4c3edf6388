#include "engine/render/drawing_thread.h"

#include <bit>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>

#include <pthread.h>

#include "base/log.h"

namespace engine {
namespace {

/// A frame's calls fit in one; its vertices take blocks of their own.
constexpr size_t BLOCK = size_t(64) << 10;
/// Larger blocks, for the pixels of a texture made in memory, go once they have been read: they are rare, and would
/// otherwise stay for as long as the device.
constexpr size_t KEPT_BLOCK = size_t(2) << 20;
/// About a second of frames.
constexpr int UNUSED_CLEARS = 30;
/// A larger block that the records fill less than a quarter of counts as unused: once it has gone, the next record
/// that needs more than the blocks left makes one of its size.
constexpr size_t FILLED_PARTS = 4;

/// At most so many, should nobody take them.
constexpr size_t KEPT_CPU_TIMES = 4096;
/// Records of work run ahead kept, with their blocks, for the next: a first opening runs about five before its frame.
constexpr size_t SPARE_AHEAD = 4;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

void* CallRecord::Allocate(size_t size, size_t alignment) {
    const auto fits = [&](const Block& block, size_t used) {
        const size_t at = (used + alignment - 1) / alignment * alignment;
        return at + size <= block.size ? std::optional(at) : std::nullopt;
    };
    std::optional<size_t> at = _block < _blocks.size() ? fits(_blocks[_block], _used) : std::nullopt;
    while (!at) {
        // A block too small for this is left unused until the next record.
        if (_block < _blocks.size()) {
            ++_block;
        }
        _used = 0;
        if (_block == _blocks.size()) {
            const size_t need = size + alignment;
            const size_t bytes = std::max(BLOCK, need > KEPT_BLOCK ? need : std::bit_ceil(need));
            _blocks.push_back({std::make_unique<std::byte[]>(bytes), bytes});
        }
        at = fits(_blocks[_block], 0);
    }
    _used = *at + size;
    _blocks[_block].filled = _used;
    return _blocks[_block].bytes.get() + *at;
}

std::span<const std::byte> CallRecord::Copy(std::span<const std::byte> bytes) {
    if (bytes.empty()) {
        return {};
    }
    void* at = Allocate(bytes.size(), alignof(std::max_align_t));
    std::memcpy(at, bytes.data(), bytes.size());
    return {static_cast<const std::byte*>(at), bytes.size()};
}

size_t CallRecord::BlockBytes() const {
    size_t bytes = 0;
    for (const Block& block : _blocks) {
        bytes += block.size;
    }
    return bytes;
}

void CallRecord::Run(DriverNames& names) {
    for (const Call& call : _calls) {
        base::CatchAndLog([&] { call.run(call.kept, names); });
    }
}

void CallRecord::Clear() {
    for (const Call& call : _calls) {
        call.destroy(call.kept);
    }
    _calls.clear();
    // What frames need is kept for the next ones; what a frame out of the ordinary needed goes a while after it.
    for (Block& block : _blocks) {
        const bool used = block.filled > 0 && (block.size <= BLOCK || block.filled * FILLED_PARTS > block.size);
        block.unused = used ? 0 : block.unused + 1;
        block.filled = 0;
    }
    std::erase_if(_blocks, [](const Block& block) { return block.unused > UNUSED_CLEARS || block.size > KEPT_BLOCK; });
    _block = 0;
    _used = 0;
}

DrawingThread::DrawingThread(Context context) : _context(std::move(context)) {
    _context(ContextStep::Leave);
    _thread = std::thread([this] { Work(); });
}

DrawingThread::~DrawingThread() {
    Finish();
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void DrawingThread::Work() {
#ifdef __linux__
    pthread_setname_np(pthread_self(), "drawing");  // as profilers and the system's tools list it
#endif
    _context(ContextStep::Take);
    std::unique_lock lock(_mutex);
    while (true) {
        const auto hasWork = [this] { return !_recordingAhead->Empty() || _handed || _stopping; };
        if (!_runAhead.empty() && !hasWork()) {
            lock.unlock();
            LetGoOfRunAhead();
            lock.lock();
        }
        _changed.wait(lock, hasWork);
        const bool ahead = !_recordingAhead->Empty();
        if (!ahead && !_handed) {
            break;
        }
        if (ahead) {
            std::swap(_recordingAhead, _runningAhead);  // the one run before is cleared
            _aheadUnderWay = true;
        }
        CallRecord* record = ahead ? _runningAhead.get() : _handed;
        lock.unlock();
        const double before = ThreadCpuSeconds();
        record->Run(_names);
        if (ahead) {
            // What it held, the pixels of the pictures copied in among it, is let go of once the thread has nothing
            // else to run or has shown the frame after it: a frame handed over meanwhile waits only for its own calls.
            _runAhead.push_back(std::move(_runningAhead));
            if (_spareAhead.empty()) {
                _runningAhead = std::make_unique<CallRecord>();
            } else {
                _runningAhead = std::move(_spareAhead.back());
                _spareAhead.pop_back();
            }
            lock.lock();
            _aheadUnderWay = false;
            _aheadCpuTime += ThreadCpuSeconds() - before;
            _changed.notify_all();
            continue;
        }
        // The frame is drawn and shown: whoever waits for it goes on while the thread lets go of what its calls
        // held, the pixels of the pictures handed over among them.
        lock.lock();
        _handed = nullptr;
        _lettingGo = true;
        _changed.notify_all();
        lock.unlock();
        record->Clear();
        LetGoOfRunAhead();
        const double cpu = ThreadCpuSeconds() - before;
        lock.lock();
        _lettingGo = false;
        ++_drawn;
        if (_cpuTimes.size() == KEPT_CPU_TIMES) {
            _cpuTimes.erase(_cpuTimes.begin(), _cpuTimes.begin() + KEPT_CPU_TIMES / 2);
        }
        _cpuTimes.push_back(cpu + std::exchange(_aheadCpuTime, 0));
        _changed.notify_all();
    }
    lock.unlock();
    LetGoOfRunAhead();
    _context(ContextStep::End);
}

void DrawingThread::LetGoOfRunAhead() {
    for (std::unique_ptr<CallRecord>& record : _runAhead) {
        record->Clear();
        if (_spareAhead.size() < SPARE_AHEAD) {
            _spareAhead.push_back(std::move(record));
        }
    }
    _runAhead.clear();
}

void DrawingThread::WhenDrawn(std::function<void()> release) {
    _releases.emplace_back(_submitted + 1, std::move(release));
}

std::uint32_t DrawingThread::NewName() {
    if (_freeNames.empty()) {
        return _nextName++;
    }
    const std::uint32_t name = _freeNames.back();
    _freeNames.pop_back();
    return name;
}

void DrawingThread::FreeName(std::uint32_t name) {
    if (name != 0) {
        _freeNames.push_back(name);
    }
}

void DrawingThread::WaitUntilIdle(std::unique_lock<std::mutex>& lock) {
    // The record let go of is the one that recording goes on in next.
    _changed.wait(lock, [this] { return !_handed && !_lettingGo; });
}

void DrawingThread::Submit() {
    if (_recording->Empty()) {
        ReleaseDrawn();
        return;
    }
    {
        std::unique_lock lock(_mutex);
        WaitUntilIdle(lock);
        _handed = _recording.get();
        ++_submitted;
    }
    _changed.notify_all();
    std::swap(_recording, _handedOver);
    ReleaseDrawn();
}

void DrawingThread::Finish() {
    Submit();
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return !_handed && !_aheadUnderWay && _recordingAhead->Empty(); });
    }
    ReleaseDrawn();
}

void DrawingThread::ReleaseDrawn() {
    std::uint64_t drawn = 0;
    {
        const std::scoped_lock lock(_mutex);
        drawn = _drawn;
    }
    const auto end = std::ranges::find_if(_releases, [drawn](const auto& entry) { return entry.first > drawn; });
    for (auto entry = _releases.begin(); entry != end; ++entry) {
        base::CatchAndLog(entry->second);
    }
    _releases.erase(_releases.begin(), end);
}

std::vector<double> DrawingThread::TakeCpuTimes() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_lettingGo; });  // whose time counts with its frame's
    return std::exchange(_cpuTimes, {});
}

}  // namespace engine
