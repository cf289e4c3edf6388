#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"

namespace engine {
class Bundle;
}
namespace platform {
class HttpExchange;
}

namespace tidecrown::AssetBundles {

/// One GET. It may take as long as bytes keep coming at a fair rate for its declared size; one that stalls, or that
/// runs past that time, ends with an error. Dropping it aborts it.
class WebRequest : public base::Object {
public:
    explicit WebRequest(std::string uri);

    virtual void Send();
    /// True once the request is done, with or without an error.
    bool Poll();
    /// The answer turned out to be of no use.
    virtual void Reject(std::string reason);

    [[nodiscard]] bool HasError() const { return !_error.empty(); }
    [[nodiscard]] const std::string& Error() const { return _error; }
    /// The HTTP status; 0 without a whole answer.
    [[nodiscard]] std::int64_t ResponseCode() const { return _responseCode; }
    [[nodiscard]] float Progress() const;
    /// Still coming, and slower than a slow mobile network would bring it.
    [[nodiscard]] bool IsSlow() const;
    [[nodiscard]] std::uint64_t DownloadedBytes() const;
    [[nodiscard]] const std::string& Text() const;
    /// Null for a request that is not for a bundle.
    [[nodiscard]] virtual base::Ref<engine::Bundle> GetBundle() const { return nullptr; }

protected:
    [[nodiscard]] const std::string& Uri() const { return _uri; }
    void FinishWithoutExchange() { _done = true; }
    /// Throws to refuse the body of a successful answer.
    virtual void Receive(const std::string& /*body*/) {}

private:
    void Finish();

    std::string _uri;
    base::Ref<platform::HttpExchange> _exchange;
    std::string _error;
    std::int64_t _responseCode = 0;
    double _sentAt = 0;  // real seconds
    bool _done = false;
};

/// A request for a bundle. With a version hash it is answered from the cache when that version is
/// there, and stores what it has downloaded and opened.
class BundleRequest final : public WebRequest {
public:
    explicit BundleRequest(std::string uri, std::string name = {}, std::string hash = {});

    void Send() override;
    void Reject(std::string reason) override;
    [[nodiscard]] base::Ref<engine::Bundle> GetBundle() const override { return _bundle; }

private:
    void Receive(const std::string& body) override;

    std::string _name;
    std::string _hash;
    base::Ref<engine::Bundle> _bundle;
};

}  // namespace tidecrown::AssetBundles
