#include "model/network/pipeline/deserializing_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "base/globals.h"
#include "base/wake.h"
#include "model/network/encryptor.h"
#include "model/network/pipeline/server_response.h"

namespace tidecrown {

/// The thread and its queue. One lock guards the queue and the outcomes of all items. The thread lives from the
/// first start to the next stop and sleeps while there is nothing to read: a new thread for every answer would fault
/// in its stack and the parser's buffers each time.
class DeserializingWorker {
public:
    using Item = std::shared_ptr<ResponseTextAndType>;

    ~DeserializingWorker() { Stop(); }

    void Enqueue(Item item) {
        const std::scoped_lock lock(_mutex);
        _responsesToDeserialize.push_back(std::move(item));
        _wake.notify_one();
    }

    void Start() {
        const std::scoped_lock lock(_mutex);
        _reading = true;
        if (!_deserializationThread.joinable()) {
            _deserializationThread = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
        }
        _wake.notify_one();
    }

    /// Lets the item in hand finish and joins the thread; the rest stays queued for the next start.
    void Stop() {
        std::jthread thread;
        {
            const std::scoped_lock lock(_mutex);
            _reading = false;
            thread = std::move(_deserializationThread);
        }
        thread = {};  // asks it to stop, wakes it and joins it
    }

    std::unique_ptr<ServerEnvelope> TakeResult(ResponseTextAndType& item) {
        const std::scoped_lock lock(_mutex);
        return std::move(item._result);
    }

    std::exception_ptr TakeException(ResponseTextAndType& item) {
        const std::scoped_lock lock(_mutex);
        return std::exchange(item._exception, nullptr);
    }

    bool IsBusy() {
        const std::scoped_lock lock(_mutex);
        return _inHand || (_reading && !_responsesToDeserialize.empty());
    }

private:
    void Serve(const std::stop_token& stop) {
        while (const Item item = AwaitServerResponse(stop)) {
            try {
                Unscramble(*item);
                std::unique_ptr<ServerEnvelope> response = item->type();
                response->Read(item->_text, item->_text.capacity() - item->_text.size());
                const std::scoped_lock lock(_mutex);
                item->_result = std::move(response);
                _inHand = false;
            } catch (...) {
                const std::scoped_lock lock(_mutex);
                item->_exception = std::current_exception();
                _inHand = false;
            }
            base::tasks::Wake();  // the request's routine goes on without waiting for a frame
        }
    }

    /// A damaged text becomes one that says so, which fails to read.
    static void Unscramble(ResponseTextAndType& item) {
        if (std::exchange(item._scrambled, false)) {
            std::optional<std::string> text = Security::Encryptor::Decrypt(item._text);
            item._text = text ? std::move(*text) : fmt::format("({} bytes that do not unscramble)", item._text.size());
        }
    }

    /// Null tells the thread to end. That is decided under the queue's lock, so no item is missed.
    Item AwaitServerResponse(const std::stop_token& stop) {
        std::unique_lock lock(_mutex);
        if (!_wake.wait(lock, stop, [this] { return _reading && !_responsesToDeserialize.empty(); })) {
            return nullptr;
        }
        Item item = std::move(_responsesToDeserialize.front());
        _responsesToDeserialize.pop_front();
        _inHand = true;
        return item;
    }

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::deque<Item> _responsesToDeserialize;
    bool _reading = false;  // between a start and a stop
    bool _inHand = false;
    std::jthread _deserializationThread;
};

namespace {

DeserializingWorker& Worker() {
    return base::Global<DeserializingWorker>();
}

}  // namespace

ResponseTextAndType::ResponseTextAndType(std::string text, Factory factory, bool scrambled)
    : type(factory), _text(std::move(text)), _scrambled(scrambled) {}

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
