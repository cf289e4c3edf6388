#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "base/json.h"
#include "model/network/events/online_event.h"
#include "model/network/messages/response_capabilities.h"

namespace tidecrown {

/// The sides of an answer through which it changes the player's state; null for those it lacks.
struct ResponseCapabilities {
    template <class T>
    [[nodiscard]] static ResponseCapabilities Of(const T& data) {
        return {As<IResourcesUpdateResponseData>(data), As<IModifiersUpdateResponseData>(data),
                As<ITimerUpdateResponseData>(data),     As<ITimerCancelResponseData>(data),
                As<ITimerCompleteResponseData>(data),   As<ITroopsResponseData>(data)};
    }
    template <class T>
    [[nodiscard]] static ResponseCapabilities Of(const base::Ref<T>& data) {
        return data ? Of(*data) : ResponseCapabilities{};
    }

    void ApplyToPlayer() const;

    const IResourcesUpdateResponseData* resources = nullptr;
    const IModifiersUpdateResponseData* modifiers = nullptr;
    const ITimerUpdateResponseData* timerUpdate = nullptr;
    const ITimerCancelResponseData* timerCancel = nullptr;
    const ITimerCompleteResponseData* timerComplete = nullptr;
    const ITroopsResponseData* troops = nullptr;

private:
    template <class Interface, class T>
    static const Interface* As([[maybe_unused]] const T& data) {
        if constexpr (std::is_base_of_v<Interface, T>) {
            return &data;
        } else {
            return nullptr;
        }
    }
};

/// What every answer holds besides its payload. On its own it skips the payload.
class ServerEnvelope {
public:
    ServerEnvelope() = default;
    explicit ServerEnvelope(int resultCode, std::string errorText = {});
    virtual ~ServerEnvelope() = default;

    /// The payload is read only on success: a refusal's `data` is its error text, or details of any
    /// shape. Throws `json::Error`. Safe on any thread. `room` is as for `json::Document`.
    void Read(std::string_view text, size_t room = 0);

    [[nodiscard]] bool isErrorResponse() const { return code != 0; }
    [[nodiscard]] const std::string& GetServerError() const { return server_error_message; }
    void SetServerError(std::string text) { server_error_message = std::move(text); }

    [[nodiscard]] virtual ResponseCapabilities Capabilities() const { return {}; }
    [[nodiscard]] virtual const std::type_info& DataType() const { return typeid(void); }

    int code = 0;
    double server_time = 0;
    std::string server_error_message;
    float req_time = 0;  // the server's own time for the request
    std::vector<OnlineEventArgs> notifications;

private:
    virtual void ReadData(base::json::Node /*node*/) {}
};

/// An answer whose payload is a `T`.
template <class T>
class ServerResponse final : public ServerEnvelope {
public:
    using ServerEnvelope::ServerEnvelope;

    [[nodiscard]] ResponseCapabilities Capabilities() const override { return ResponseCapabilities::Of(data); }
    [[nodiscard]] const std::type_info& DataType() const override { return typeid(T); }

    T data{};

private:
    void ReadData(base::json::Node node) override {
        if constexpr (std::is_same_v<T, std::string>) {
            // A caller that expects text takes whatever came as text.
            if (!node.IsNull() && node.GetKind() != base::json::Kind::String) {
                data = node.ToText();
                return;
            }
        }
        base::json::Read(node, data);
    }
};

/// Makes the empty envelope into which an answer is read.
using ResponseFactory = std::unique_ptr<ServerEnvelope> (*)();

template <class T>
std::unique_ptr<ServerEnvelope> MakeResponse() {
    return std::make_unique<ServerResponse<T>>();
}

/// The payload of an answer, whatever its code; an empty `T` when there is none that fits.
template <class T>
[[nodiscard]] T ReadErrorData(std::string_view answer) {
    try {
        T data{};
        const base::json::Document document(answer);
        if (const auto node = document.Root().Find("data")) {
            base::json::Read(*node, data);
        }
        return data;
    } catch (const base::json::Error&) {
        return {};
    }
}

}  // namespace tidecrown
