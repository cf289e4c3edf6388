#pragma once

#include <exception>
#include <memory>
#include <string>

namespace tidecrown {

class ServerEnvelope;

/// An answer's text and the envelope to make of it. The outcome is left in the item itself, so an
/// answer that nobody waits for any more is freed with it.
class ResponseTextAndType {
public:
    using Factory = std::unique_ptr<ServerEnvelope> (*)();

    /// A scrambled text is unscrambled by the worker, as a map of the sea is megabytes of it.
    ResponseTextAndType(std::string text, Factory factory, bool scrambled = false);
    ~ResponseTextAndType();

    /// The answer as read, unscrambled; for the main thread once the item has its outcome.
    [[nodiscard]] const std::string& Text() const { return _text; }

    const Factory type;

private:
    friend class DeserializingWorker;

    std::string _text;
    bool _scrambled;

    std::unique_ptr<ServerEnvelope> _result;
    std::exception_ptr _exception;
};

/// Reads answers on a thread of its own, in order of arrival. The thread is started on demand and
/// waits for the next answer until it is stopped. These are called from the main thread.
class RequestsDeserializingThreadManager {
public:
    static void EnqueueServerResponse(std::shared_ptr<ResponseTextAndType> item);
    static void TryStartDeserialization();
    /// Lets the item in hand finish and joins the thread; the rest stays queued.
    static void TryStopDeserialization();

    /// Each takes the outcome out of the item; null while there is none.
    [[nodiscard]] static std::unique_ptr<ServerEnvelope> GetResult(ResponseTextAndType& item);
    [[nodiscard]] static std::exception_ptr TryGetException(ResponseTextAndType& item);

    [[nodiscard]] static bool IsBusy();
};

}  // namespace tidecrown
