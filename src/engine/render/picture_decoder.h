#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/ref.h"
#include "engine/render/texture.h"

namespace engine {

/// Decodes pictures on worker threads ahead of the frame that first draws them, so that this frame only hands them
/// to the graphics device. It decodes the files that it has been told to expect as soon as their textures are read,
/// and those that a frame about to be drawn needs, all at once; and notes every file that the device decodes, for a
/// later start to expect. The threads hand each picture back through a queue and are joined when the decoder goes.
/// The loop keeps one while it draws. Main thread only.
class PictureDecoder {
public:
    PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    ~PictureDecoder();

    /// The files, as a texture names them, to decode: those of the built-in resources at once, read by the workers,
    /// the others once they are read. Pictures of files that are no longer expected and have not been taken are
    /// dropped. Nothing happens while no loop draws.
    static void Expect(const std::vector<std::string>& files);
    /// The files whose pictures the device has taken, in order, each once.
    [[nodiscard]] static std::vector<std::string> Taken();
    /// How many of those had been decoded ahead.
    [[nodiscard]] static int TakenAhead();
    /// Some picture waits for a worker or is being decoded.
    [[nodiscard]] static bool IsBusy();

    /// Whether `file` is one of the files to decode.
    [[nodiscard]] static bool Expects(const std::string& file);
    /// For textures: the picture of `file`, which no frame draws yet, is decoded as the expected ones are, by a worker
    /// from `disk` or else from `png`, and `texture` is then ready for the device (`Ready`). It is expected until it
    /// is taken, whatever `Expect` says meanwhile.
    static void Ahead(const std::string& file, std::filesystem::path disk, std::string png,
                      const base::Ref<Texture>& texture);
    /// For textures: starts decoding `png` when `file` is expected and not decoded or under way already.
    static void Offer(const std::string& file, const std::string& png, const base::Ref<Texture>& texture = nullptr);
    /// For the device, before it draws, and for textures about to be drawn: `file`, a picture of `size`, is drawn
    /// by the next frame and the device does not hold it, so it is decoded before the others, expected or not; `png`
    /// reads its file, and only when it is not under way already. Workers begin another such picture only while
    /// those begun or waiting for the device are few: the device takes them one after another.
    static void Need(const std::string& file, const std::function<std::string()>& png, IVec2 size);
    /// The same for a file that a worker reads itself, with `read`, which holds what it needs and nothing of the game.
    static void NeedReadOnAWorker(const std::string& file, std::function<std::string()> read, IVec2 size);
    /// For the loop, once a frame is drawn: the pictures that were needed and not taken are dropped.
    static void ForgetNeeded();
    /// Whether the picture of `file` waits for a worker, is being decoded or waits for the device.
    [[nodiscard]] static bool HasBegun(const std::string& file);
    /// For the device, after drawing with pictures that it was handed or letting go of some: a worker gives the
    /// memory freed so far back to the system. The thread that draws need not wait for that. False when there is no
    /// decoder to do it.
    static bool ReturnFreedMemory();
    /// For the loop, between frames: a texture whose picture is decoded and waits for the device, if any.
    [[nodiscard]] static base::Ref<Texture> Ready();
    /// For the device: the picture of `file`, once decoded, or none when it was not decoded ahead. Waits for a
    /// picture that a worker has begun. Throws what the decoding of that file threw.
    [[nodiscard]] static std::optional<DecodedPicture> Take(const std::string& file);

private:
    struct Job {
        std::string file;
        std::string png;
        std::int64_t pixels = 0;            // of a needed one
        std::filesystem::path disk;         // where the worker reads the file itself, when `png` is not given
        std::function<std::string()> read;  // or how it reads it, when neither is given
    };
    /// A picture, or why there is none.
    struct Result {
        DecodedPicture picture;
        std::exception_ptr error;
        std::int64_t pixels = 0;  // counted in `_neededAhead`
    };

    /// For `Need`: `job` makes the job, once it is known that none is under way for `file`.
    static void NeedJob(const std::string& file, IVec2 size, const std::function<Job()>& job);
    void Run();
    void StartWorkers();
    /// Under the lock.
    void AddNeeded(Job job);
    /// Marks `file` needed; whether it is under way, decoded or queued already, an expected one among the needed now.
    [[nodiscard]] bool MarkNeeded(const std::string& file, std::int64_t pixels);
    [[nodiscard]] bool Knows(const std::string& file) const;
    [[nodiscard]] bool IsWanted(const std::string& file) const;
    [[nodiscard]] bool MayBeginNeeded() const;
    void Drop(std::map<std::string, Result>::iterator finished);

    std::set<std::string> _expected;  // written under the lock
    std::set<std::string> _ahead;     // of those, what `Ahead` asked for
    std::map<std::string, base::Weak<Texture>> _textures;
    std::vector<std::string> _taken;
    std::set<std::string> _takenOnce;
    int _takenAhead = 0;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _jobs;
    std::deque<Job> _neededJobs;  // before the others, the largest first
    std::set<std::string> _needed;
    std::int64_t _neededAhead = 0;            // pixels of needed pictures begun, or decoded and not yet taken
    std::set<std::string> _underWay;          // begun by a worker
    bool _returnFreed = false;                // once they are
    std::map<std::string, Result> _finished;  // handed back, not yet taken
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace engine
