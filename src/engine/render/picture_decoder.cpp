#include "engine/render/picture_decoder.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

/// A start decodes a handful of large pictures; more threads would only take cores from the rasteriser.
constexpr unsigned MOST_WORKERS = 3;

PictureDecoder* current = nullptr;

}  // namespace

PictureDecoder::PictureDecoder() {
    if (current) {
        throw std::logic_error("There is a picture decoder already");
    }
    current = this;
}

PictureDecoder::~PictureDecoder() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
        _jobs.clear();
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
        std::erase_if(current->_jobs, [](const Job& job) { return !current->_expected.contains(job.file); });
        std::erase_if(current->_finished, [](const auto& entry) { return !current->_expected.contains(entry.first); });
    }
    std::erase_if(current->_textures, [](const auto& entry) { return !current->_expected.contains(entry.first); });
    for (const std::string& file : files) {
        // One that cannot be read now is offered when its texture reads it, or reports its fault then.
        std::optional<AssetSource::File> read;
        try {
            read = Resources::Source().Open(file, {""});
        } catch (const AssetError&) {
        }
        if (read && read->name == file) {
            Offer(file, read->content);
        }
    }
}

std::vector<std::string> PictureDecoder::Taken() {
    return current ? current->_taken : std::vector<std::string>();
}

int PictureDecoder::TakenAhead() {
    return current ? current->_takenAhead : 0;
}

bool PictureDecoder::IsBusy() {
    if (!current) {
        return false;
    }
    const std::scoped_lock lock(current->_mutex);
    return !current->_jobs.empty() || !current->_underWay.empty();
}

void PictureDecoder::Offer(const std::string& file, const std::string& png, const base::Ref<Texture>& texture) {
    if (!current || !current->_expected.contains(file)) {
        return;
    }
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

base::Ref<Texture> PictureDecoder::Ready() {
    if (!current) {
        return nullptr;
    }
    std::erase_if(current->_textures, [](const auto& entry) { return !entry.second; });
    const std::scoped_lock lock(current->_mutex);
    for (const auto& [file, texture] : current->_textures) {
        if (current->_finished.contains(file)) {
            return texture.Lock();
        }
    }
    return nullptr;
}

std::optional<std::vector<Bitmap>> PictureDecoder::Take(const std::string& file) {
    if (!current) {
        return std::nullopt;
    }
    current->_textures.erase(file);
    if (current->_takenOnce.insert(file).second) {
        current->_taken.push_back(file);
    }
    std::unique_lock lock(current->_mutex);
    // One that no worker has begun is quicker decoded here than waited for behind the others.
    std::erase_if(current->_jobs, [&](const Job& job) { return job.file == file; });
    current->_changed.wait(lock, [&] { return !current->_underWay.contains(file); });
    const auto found = current->_finished.find(file);
    if (found == current->_finished.end()) {
        return std::nullopt;
    }
    Result result = std::move(found->second);
    current->_finished.erase(found);
    lock.unlock();

    if (result.error) {
        std::rethrow_exception(result.error);
    }
    ++current->_takenAhead;
    return std::move(result.levels);
}

bool PictureDecoder::Knows(const std::string& file) const {
    return _underWay.contains(file) || _finished.contains(file) ||
           std::ranges::any_of(_jobs, [&](const Job& job) { return job.file == file; });
}

void PictureDecoder::StartWorkers() {
    if (!_workers.empty()) {
        return;
    }
    // Its first call readies the PNG reader, which is not safe from two threads at once.
    IMG_Init(IMG_INIT_PNG);
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1U, MOST_WORKERS);
    for (unsigned worker = 0; worker < count; ++worker) {
        _workers.emplace_back(&PictureDecoder::Run, this);
    }
}

void PictureDecoder::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_stopping) {
            SDL_TLSCleanup();  // the reader's error texts, kept for each thread
            return;
        }
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        _underWay.insert(job.file);
        lock.unlock();

        Result result;
        try {
            result.levels = Texture::Levels(Bitmap::FromPng(job.png, job.file));
        } catch (...) {
            result.error = std::current_exception();
        }

        lock.lock();
        _underWay.erase(job.file);
        if (_expected.contains(job.file)) {
            _finished[job.file] = std::move(result);
        }
        _changed.notify_all();
    }
}

}  // namespace engine
