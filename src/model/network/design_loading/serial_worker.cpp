#include "model/network/design_loading/serial_worker.h"

#include <atomic>

#include "base/wake.h"

namespace tidecrown {

namespace {

std::atomic<int> runningWorkers = 0;

}  // namespace

void SerialWorker::Post(std::function<void()> job) {
    const std::scoped_lock lock(_mutex);
    _jobs.push_back(std::move(job));
    if (!_running) {
        if (_thread.joinable()) {
            _thread.join();  // it has left the lock for the last time
        }
        _thread = std::thread(&SerialWorker::Run, this);
        _running = true;
        ++runningWorkers;
    }
}

void SerialWorker::Stop() {
    {
        const std::scoped_lock lock(_mutex);
        _jobs.clear();
    }
    if (_thread.joinable()) {
        _thread.join();
    }
}

bool SerialWorker::IsBusy() {
    return runningWorkers > 0;
}

void SerialWorker::Run() {
    std::unique_lock lock(_mutex);
    while (!_jobs.empty()) {
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        lock.unlock();
        job();
        base::tasks::Wake();  // what waits for the job goes on without waiting for a frame
        lock.lock();
    }
    _running = false;
    --runningWorkers;
}

}  // namespace tidecrown
