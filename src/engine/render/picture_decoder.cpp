/*
 * Decodes PNG pictures on up to three worker threads, so that the thread that draws mostly finds
 * them done. Static calls on the main thread put jobs in one of two queues, for expected pictures
 * and for those the next frame needs; `Run` moves each job through `_underWay` into `_finished`,
 * and `Take` hands the result out or throws its error. One mutex guards what both sides touch, and
 * one condition variable serves workers and `Take` alike. `_neededAhead` counts the pixels of
 * needed pictures from their start until they are dropped or taken, and so limits how many are
 * begun.
 */
#include "engine/render/picture_decoder.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "base/files.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

/// A start decodes a handful of large pictures; more threads would only take cores from the rasteriser.
constexpr unsigned MOST_WORKERS = 3;
/// Pixels of needed pictures under way or waiting for the device, past which no other is begun: two large pages, with
/// their smaller levels some 40 MB. One is always begun.
constexpr std::int64_t MOST_NEEDED_AHEAD = 2 * 2048 * 2048;

// The decoder that the static methods work on. While it is null they do nothing, or answer with an
// empty value, zero or false.
PictureDecoder* current = nullptr;

}  // namespace

PictureDecoder::PictureDecoder() {
    if (current) {
        throw std::logic_error("There is a picture decoder already");
    }
    current = this;
}

// The flag is set under the lock so that a worker about to sleep cannot miss it. Queued jobs are
// discarded, but a picture being decoded is finished first. The lock must be free again before the
// joins, since a worker takes it to store its result and to leave.
PictureDecoder::~PictureDecoder() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
        _jobs.clear();
        _neededJobs.clear();
    }
    _changed.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
    current = nullptr;
}

void PictureDecoder::Expect(const std::vector<std::string>& files) {
    if (!current) {
        return;
    }
    {
        const std::scoped_lock lock(current->_mutex);
        current->_expected = {files.begin(), files.end()};
        // What `Ahead` asked for stays expected through a new list.
        current->_expected.insert(current->_ahead.begin(), current->_ahead.end());
        std::erase_if(current->_jobs, [](const Job& job) { return !current->_expected.contains(job.file); });
        // Being needed by the coming frame also keeps a finished picture, even when the new list
        // lacks it.
        for (auto entry = current->_finished.begin(); entry != current->_finished.end();) {
            const auto next = std::next(entry);
            if (!current->IsWanted(entry->first)) {
                current->Drop(entry);
            }
            entry = next;
        }
    }
    std::erase_if(current->_textures, [](const auto& entry) { return !current->_expected.contains(entry.first); });
    for (const std::string& file : files) {
        // One that is not on disk is offered when its texture reads it.
        const AssetSource& source = Resources::Source();
        if (const std::optional<std::string> name = source.FindFile(file, {""}); name && *name == file) {
            if (std::optional<std::filesystem::path> disk = source.PathOnDisk(file)) {
                current->StartWorkers();
                {
                    const std::scoped_lock lock(current->_mutex);
                    // A file listed twice, or still queued, under way or finished from an earlier
                    // call, gets no second job.
                    if (current->Knows(file)) {
                        continue;
                    }
                    current->_jobs.push_back({.file = file, .disk = std::move(*disk)});
                }
                current->_changed.notify_one();
            }
        }
    }
}

std::vector<std::string> PictureDecoder::Taken() {
    return current ? current->_taken : std::vector<std::string>();
}

int PictureDecoder::TakenAhead() {
    return current ? current->_takenAhead : 0;
}

// Finished pictures that wait to be taken do not count, nor does a pending request to return
// memory.
bool PictureDecoder::IsBusy() {
    if (!current) {
        return false;
    }
    const std::scoped_lock lock(current->_mutex);
    return !current->_jobs.empty() || !current->_neededJobs.empty() || !current->_underWay.empty();
}

// Reads without the lock: only the main thread changes `_expected`, and the workers only read it.
// Changes still need the lock because of those reads.
bool PictureDecoder::Expects(const std::string& file) {
    return current && current->_expected.contains(file);
}

void PictureDecoder::Ahead(const std::string& file, std::filesystem::path disk, std::string png,
                           const base::Ref<Texture>& texture) {
    if (!current) {
        return;
    }
    // Noted even when the picture is known already, since `Ready` finds a finished picture only
    // through its texture.
    current->_textures[file] = texture;
    current->StartWorkers();
    {
        const std::scoped_lock lock(current->_mutex);
        current->_expected.insert(file);
        current->_ahead.insert(file);
        if (current->Knows(file)) {
            return;
        }
        current->_jobs.push_back({.file = file, .png = std::move(png), .disk = std::move(disk)});
    }
    current->_changed.notify_one();
}

void PictureDecoder::Offer(const std::string& file, const std::string& png, const base::Ref<Texture>& texture) {
    if (!current || !current->_expected.contains(file)) {
        return;
    }
    // Without a texture, one noted earlier for the file stays.
    if (texture) {
        current->_textures[file] = texture;
    }
    current->StartWorkers();
    {
        const std::scoped_lock lock(current->_mutex);
        if (current->Knows(file)) {
            return;
        }
        current->_jobs.push_back({file, png});
    }
    current->_changed.notify_one();
}

// Takes the lock itself, so the caller must not hold it. An expected job that is still queued
// moves to the needed queue with its source and now its pixels. One already under way or finished
// keeps the count it has, which is 0 if it began as an expected one.
bool PictureDecoder::MarkNeeded(const std::string& file, std::int64_t pixels) {
    const std::scoped_lock lock(_mutex);
    _needed.insert(file);
    const auto expected = std::ranges::find(_jobs, file, &Job::file);
    if (expected != _jobs.end()) {
        AddNeeded({.file = file,
                   .png = std::move(expected->png),
                   .pixels = pixels,
                   .disk = std::move(expected->disk),
                   .read = std::move(expected->read)});
        _jobs.erase(expected);
        _changed.notify_one();
        return true;
    }
    return Knows(file);
}

void PictureDecoder::Need(const std::string& file, const std::function<std::string()>& png, IVec2 size) {
    // Here `png` runs on the calling thread, and not at all when the picture is known already.
    NeedJob(file, size, [&] { return Job{.file = file, .png = png()}; });
}

void PictureDecoder::NeedReadOnAWorker(const std::string& file, std::function<std::string()> read, IVec2 size) {
    // `NeedJob` calls this at most once, so `read` can be moved out of the capture.
    NeedJob(file, size, [&] { return Job{.file = file, .read = std::move(read)}; });
}

void PictureDecoder::NeedJob(const std::string& file, IVec2 size, const std::function<Job()>& job) {
    if (!current) {
        return;
    }
    current->StartWorkers();
    // Widened before multiplying, so that a large size does not overflow an int.
    const std::int64_t pixels = std::int64_t(size.x) * size.y;
    if (current->MarkNeeded(file, pixels)) {
        return;
    }
    // Made unlocked, its file perhaps read: only this thread adds jobs, so none for the file comes meanwhile.
    Job needed = job();
    needed.pixels = pixels;
    {
        const std::scoped_lock lock(current->_mutex);
        current->AddNeeded(std::move(needed));
    }
    current->_changed.notify_one();
}

void PictureDecoder::AddNeeded(Job job) {
    // The largest first: the frame waits for the last of them, which so comes sooner.
    const auto before =
        std::ranges::find_if(_neededJobs, [&](const Job& queued) { return queued.pixels < job.pixels; });
    // Goes before the first smaller job, so equal sizes keep their order: 200 pixels go between
    // 400 and 100, and a second 100 goes last.
    _neededJobs.insert(before, std::move(job));
}

bool PictureDecoder::HasBegun(const std::string& file) {
    if (!current) {
        return false;
    }
    const std::scoped_lock lock(current->_mutex);
    return current->Knows(file);
}

bool PictureDecoder::ReturnFreedMemory() {
    if (!current) {
        return false;
    }
    current->StartWorkers();
    {
        const std::scoped_lock lock(current->_mutex);
        current->_returnFreed = true;
    }
    current->_changed.notify_one();
    return true;
}

// Pictures under way are left alone: with `_needed` empty, their worker discards them on finishing
// unless they are expected.
void PictureDecoder::ForgetNeeded() {
    if (!current) {
        return;
    }
    {
        const std::scoped_lock lock(current->_mutex);
        current->_neededJobs.clear();
        current->_needed.clear();
        for (auto entry = current->_finished.begin(); entry != current->_finished.end();) {
            // Taken first, because `Drop` invalidates the iterator it is given.
            const auto next = std::next(entry);
            if (!current->_expected.contains(entry->first)) {
                current->Drop(entry);
            } else {
                // Expected still: it waits for its texture, as the others do.
                current->_neededAhead -= std::exchange(entry->second.pixels, 0);
            }
            entry = next;
        }
    }
    // Nothing is woken: with the needed pictures gone no worker may begin another, and what else a worker waits for
    // stays as it was. A frame drawn ends here, thirty times a second.
}

// Under the lock. Gives the picture's pixels back to the budget before the entry that holds the
// number goes.
void PictureDecoder::Drop(std::map<std::string, Result>::iterator finished) {
    _neededAhead -= finished->second.pixels;
    _finished.erase(finished);
}

base::Ref<Texture> PictureDecoder::Ready() {
    if (!current) {
        return nullptr;
    }
    const std::scoped_lock lock(current->_mutex);
    std::erase_if(current->_textures, [](const auto& entry) {
        // What was asked for ahead is not kept for a texture that has gone.
        if (!entry.second && current->_ahead.erase(entry.first) > 0) {
            current->_expected.erase(entry.first);
            if (const auto finished = current->_finished.find(entry.first); finished != current->_finished.end()) {
                current->Drop(finished);
            }
        }
        return !entry.second;
    });
    // Goes by file name, not by the order of decoding. The same texture comes again until `Take`
    // removes its entry.
    for (const auto& [file, texture] : current->_textures) {
        if (current->_finished.contains(file)) {
            return texture.Lock();
        }
    }
    return nullptr;
}

std::optional<DecodedPicture> PictureDecoder::Take(const std::string& file) {
    if (!current) {
        return std::nullopt;
    }
    current->_textures.erase(file);
    // The set keeps repeats out and the list keeps the order. Files that were not decoded ahead
    // are noted too.
    if (current->_takenOnce.insert(file).second) {
        current->_taken.push_back(file);
    }
    std::unique_lock lock(current->_mutex);
    if (current->_ahead.erase(file) > 0) {
        current->_expected.erase(file);
    }
    // One that no worker has begun is quicker decoded here than waited for behind the others.
    std::erase_if(current->_jobs, [&](const Job& job) { return job.file == file; });
    std::erase_if(current->_neededJobs, [&](const Job& job) { return job.file == file; });
    // Waiting releases the lock, which the worker needs to finish its job.
    current->_changed.wait(lock, [&] { return !current->_underWay.contains(file); });
    const auto found = current->_finished.find(file);
    if (found == current->_finished.end()) {
        return std::nullopt;
    }
    Result result = std::move(found->second);
    current->Drop(found);
    lock.unlock();
    current->_changed.notify_all();  // room for another needed one

    if (result.error) {
        std::rethrow_exception(result.error);
    }
    // Reached only by a picture that decoded; a failure has been thrown above.
    ++current->_takenAhead;
    return std::move(result.picture);
}

// Under the lock. Looks in each place a job can be between being queued and being taken, which
// keeps a file from being decoded twice at once.
bool PictureDecoder::Knows(const std::string& file) const {
    const auto isOf = [&](const Job& job) { return job.file == file; };
    return _underWay.contains(file) || _finished.contains(file) || std::ranges::any_of(_jobs, isOf) ||
           std::ranges::any_of(_neededJobs, isOf);
}

bool PictureDecoder::IsWanted(const std::string& file) const {
    return _expected.contains(file) || _needed.contains(file);
}

// Under the lock. With one 2048 by 2048 page counted, a second brings the sum to exactly 8388608
// and may begin; a third must wait. A 4096 by 4096 picture exceeds the limit alone and begins only
// when the count is 0. Only the front job is tested, so smaller ones behind it wait as well.
bool PictureDecoder::MayBeginNeeded() const {
    return !_neededJobs.empty() &&
           (_neededAhead == 0 || _neededAhead + _neededJobs.front().pixels <= MOST_NEEDED_AHEAD);
}

// Threads start with the first work, so a decoder that is never asked for anything has none.
void PictureDecoder::StartWorkers() {
    if (!_workers.empty()) {
        return;
    }
    // Eight hardware threads give 4, cut to 3; four give 2. An unknown number is reported as 0 and
    // gives one worker.
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1U, MOST_WORKERS);
    for (unsigned worker = 0; worker < count; ++worker) {
        _workers.emplace_back(&PictureDecoder::Run, this);
    }
}

void PictureDecoder::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || MayBeginNeeded() || !_jobs.empty() || _returnFreed; });
        if (_stopping) {
            return;
        }
        // Memory is returned only when no picture can be begun. The flag is cleared before
        // unlocking, so a request made during the trim is kept for another round.
        if (!MayBeginNeeded() && _jobs.empty()) {
            _returnFreed = false;
            lock.unlock();
#ifdef __GLIBC__
            // A decoded picture is megabytes, which the C library otherwise keeps in its heap after it is freed.
            malloc_trim(0);
#endif
            lock.lock();
            continue;
        }
        // When the budget holds the needed pictures back, the expected ones go on; the check above
        // ensures that `_jobs` then has one.
        std::deque<Job>& from = MayBeginNeeded() ? _neededJobs : _jobs;
        Job job = std::move(from.front());
        from.pop_front();
        _underWay.insert(job.file);
        // Expected jobs carry 0 pixels and so take nothing from the budget.
        _neededAhead += job.pixels;
        lock.unlock();

        Result result{.pixels = job.pixels};
        try {
            // A path on disk comes before `read`, and what it holds replaces any `png` given. With
            // neither, `png` is decoded as it came.
            if (!job.disk.empty()) {
                try {
                    job.png = base::ReadFile(job.disk);
                } catch (const base::FileError& error) {
                    throw AssetError(job.file, error.what());
                }
            } else if (job.read) {
                job.png = job.read();
            }
            result.picture = DecodedPicture::FromPng(job.png, job.file);
        } catch (...) {
            // An exception leaving the thread would end the program, so it is kept for `Take` to
            // throw on the main thread.
            result.error = std::current_exception();
        }

        lock.lock();
        _underWay.erase(job.file);
        // Asked only now, as `Expect` or `ForgetNeeded` may have run during the decoding.
        if (IsWanted(job.file)) {
            _finished[job.file] = std::move(result);
        } else {
            _neededAhead -= job.pixels;
        }
        // Wakes all, because `Take` and the other workers sleep on the same condition and waking
        // just one might miss `Take`.
        _changed.notify_all();
    }
}

}  // namespace engine
