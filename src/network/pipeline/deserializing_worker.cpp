/*
 * Parses server responses on a background thread, so that callers can queue texts and collect the
 * outcomes later. Items enter the queue through EnqueueServerResponse, but nothing is parsed until
 * TryStartDeserialization is called. The thread takes items in order, stores a result or an
 * exception in each, and ends when the queue is empty or a stop is asked for. The static methods
 * at the end all pass to one shared worker.
 */
#include "network/pipeline/deserializing_worker.h"

#include <deque>
#include <mutex>
#include <thread>

#include "base/globals.h"
#include "network/pipeline/server_response.h"

namespace tidecrown {

/// The thread and its queue. One lock guards the queue and the outcomes of all items.
class DeserializingWorker {
public:
    using Item = std::shared_ptr<ResponseTextAndType>;

    // Destroying a std::thread that is still joinable terminates the program, so the thread is
    // joined first.
    ~DeserializingWorker() { Stop(); }

    void Enqueue(Item item) {
        const std::scoped_lock lock(_mutex);
        _responsesToDeserialize.push_back(std::move(item));
    }

    void Start() {
        {
            const std::scoped_lock lock(_mutex);
            if (_running || _responsesToDeserialize.empty()) {
                return;
            }
            // Set before the thread exists, so that a second call in the meantime returns above
            // instead of starting another.
            _running = true;
        }
        // The last thread may have left its loop without being joined, and assigning to a joinable
        // std::thread terminates the program. Start and Stop use the thread object outside the
        // lock, so they must not run at the same time.
        Join();
        _deserializationThread = std::thread([this] { DeserializeLatestServerResponse(); });
    }

    // Waits for the item in hand to be finished. Items still queued stay there, and the next Start
    // goes on with them.
    void Stop() {
        SetStopping(true);
        Join();
        SetStopping(false);
    }

    // Null until the item is parsed, after a failure, and again once the result has been taken.
    std::unique_ptr<ServerEnvelope> TakeResult(ResponseTextAndType& item) {
        const std::scoped_lock lock(_mutex);
        return std::move(item._result);
    }

    std::exception_ptr TakeException(ResponseTextAndType& item) {
        const std::scoped_lock lock(_mutex);
        // The exchange clears the exception, so one failure is handed out once.
        return std::exchange(item._exception, nullptr);
    }

    bool IsBusy() {
        const std::scoped_lock lock(_mutex);
        return _running;
    }

private:
    void DeserializeLatestServerResponse() {
        while (const Item item = TryDequeueServerResponse()) {
            try {
                // Parsing runs without the lock, so callers can queue and ask for results during a
                // long one.
                std::unique_ptr<ServerEnvelope> response = item->type();
                response->Read(item->data);
                const std::scoped_lock lock(_mutex);
                item->_result = std::move(response);
            } catch (...) {
                const std::scoped_lock lock(_mutex);
                // An exception that left the thread's function would terminate the program. Stored
                // here, it reaches the caller, and the loop goes on with the next item.
                item->_exception = std::current_exception();
            }
        }
    }

    /// Null tells the thread to end. That is decided under the queue's lock, so no item is missed.
    Item TryDequeueServerResponse() {
        const std::scoped_lock lock(_mutex);
        if (_stopping || _responsesToDeserialize.empty()) {
            _running = false;
            return nullptr;
        }
        Item item = std::move(_responsesToDeserialize.front());
        _responsesToDeserialize.pop_front();
        return item;
    }

    void SetStopping(bool stopping) {
        const std::scoped_lock lock(_mutex);
        _stopping = stopping;
    }

    void Join() {
        if (_deserializationThread.joinable()) {
            _deserializationThread.join();
        }
    }

    std::mutex _mutex;
    std::deque<Item> _responsesToDeserialize;
    bool _running = false;
    bool _stopping = false;
    std::thread _deserializationThread;
};

namespace {

DeserializingWorker& Worker() {
    return base::Global<DeserializingWorker>();
}

}  // namespace

ResponseTextAndType::ResponseTextAndType(std::string text, Factory factory) : data(std::move(text)), type(factory) {}

ResponseTextAndType::~ResponseTextAndType() = default;

void RequestsDeserializingThreadManager::EnqueueServerResponse(std::shared_ptr<ResponseTextAndType> item) {
    Worker().Enqueue(std::move(item));
}

void RequestsDeserializingThreadManager::TryStartDeserialization() {
    Worker().Start();
}

void RequestsDeserializingThreadManager::TryStopDeserialization() {
    Worker().Stop();
}

std::unique_ptr<ServerEnvelope> RequestsDeserializingThreadManager::GetResult(ResponseTextAndType& item) {
    return Worker().TakeResult(item);
}

std::exception_ptr RequestsDeserializingThreadManager::TryGetException(ResponseTextAndType& item) {
    return Worker().TakeException(item);
}

bool RequestsDeserializingThreadManager::IsBusy() {
    return Worker().IsBusy();
}

}  // namespace tidecrown
