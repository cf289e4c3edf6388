#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tidecrown {

/// Runs jobs in order, off the main thread. Its thread exists only while there is work.
class SerialWorker {
public:
    ~SerialWorker() { Stop(); }

    /// The job must not throw. Main thread only, like `Stop`.
    void Post(std::function<void()> job);
    /// Drops the jobs that wait, and lets the running one finish.
    void Stop();

    /// Some worker has a job left. A simulated clock should stand still meanwhile.
    [[nodiscard]] static bool IsBusy();

private:
    void Run();

    std::mutex _mutex;
    std::deque<std::function<void()>> _jobs;
    bool _running = false;  // changes under the same lock as the queue, so that no job is left behind
    std::thread _thread;
};

}  // namespace tidecrown
