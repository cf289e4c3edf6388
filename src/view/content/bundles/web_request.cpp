#include "view/content/bundles/web_request.h"

#include <fmt/core.h>

#include "base/clock.h"
#include "base/encoding.h"
#include "engine/resources/bundle.h"
#include "platform/http.h"
#include "view/content/bundles/bundle_cache.h"

namespace tidecrown::AssetBundles {
namespace {

constexpr double STALL_TIMEOUT = 20;  // seconds
// Bytes a second. A download that comes slower fails, and is tried again.
constexpr double MINIMUM_RATE = 1024;
// Bytes a second that a slow mobile network still gives. A download of a declared size must be whole by the time that
// the size takes at this rate; below it the player is told that the network is slow.
constexpr double FAIR_RATE = 64 * 1024;
// Seconds of a download before its rate says anything.
constexpr double RATE_SETTLES_AFTER = 5;

/// Throws for a file whose checksum is wrong.
void ReadEveryFile(engine::Bundle& bundle) {
    for (const std::string& name : bundle.FileNames()) {
        std::ignore = bundle.Load<engine::TextAsset>(name);
    }
    bundle.ForgetLoaded();
}

}  // namespace

WebRequest::WebRequest(std::string uri) : _uri(std::move(uri)) {}

void WebRequest::Send() {
    _sentAt = base::Clock::RealTime();
    _exchange = platform::Http::Send({.url = _uri,
                                      .timeout = 0,
                                      .stallTimeout = STALL_TIMEOUT,
                                      .followRedirects = true,
                                      .minimumRate = MINIMUM_RATE,
                                      .fairRate = FAIR_RATE});
}

bool WebRequest::IsSlow() const {
    if (_done || !_exchange) {
        return false;
    }
    const double seconds = base::Clock::RealTime() - _sentAt;
    return seconds > RATE_SETTLES_AFTER && static_cast<double>(DownloadedBytes()) < FAIR_RATE * seconds;
}

bool WebRequest::Poll() {
    if (!_done && _exchange && _exchange->IsDone()) {
        Finish();
    }
    return _done;
}

void WebRequest::Finish() {
    _done = true;
    if (_exchange->State() != platform::HttpState::Finished) {
        Reject(fmt::format("{}: {}", base::EnumName(_exchange->State()), _exchange->ErrorText()));
        return;
    }
    _responseCode = _exchange->StatusCode();
    if (!_exchange->IsSuccess()) {
        Reject(fmt::format("HTTP status {}", _responseCode));
        return;
    }
    try {
        Receive(_exchange->Body());
    } catch (const std::exception& error) {
        Reject(error.what());
    }
}

void WebRequest::Reject(std::string reason) {
    _error = std::move(reason);
}

float WebRequest::Progress() const {
    return _exchange ? _exchange->Progress() : 0;
}

std::uint64_t WebRequest::DownloadedBytes() const {
    return _exchange ? _exchange->ReceivedBytes() : 0;
}

const std::string& WebRequest::Text() const {
    return _exchange->Body();
}

BundleRequest::BundleRequest(std::string uri, std::string name, std::string hash)
    : WebRequest(std::move(uri)), _name(std::move(name)), _hash(std::move(hash)) {}

void BundleRequest::Send() {
    _bundle = BundleCache::Open(_name, _hash);
    if (_bundle) {
        FinishWithoutExchange();
    } else {
        WebRequest::Send();
    }
}

void BundleRequest::Receive(const std::string& body) {
    if (base::Md5Hex(body) == _hash) {
        // Read from its stored file, so that the body is not held. When it cannot be stored, or its file cannot be
        // read back, the body serves, and says what is wrong with it.
        if (const std::optional<std::filesystem::path> file = BundleCache::Store(_name, _hash, body)) {
            try {
                _bundle = engine::Bundle::FromFile(*file);
                return;
            } catch (const engine::AssetError&) {
                // The body tells.
            }
        }
        _bundle = engine::Bundle::FromBytes(body, Uri());
    } else {
        _bundle = engine::Bundle::FromBytes(body, Uri());
        // Either damaged, or published anew since the manifest was read: then it serves for this run.
        ReadEveryFile(*_bundle);
    }
}

void BundleRequest::Reject(std::string reason) {
    WebRequest::Reject(std::move(reason));
    _bundle = nullptr;
    BundleCache::Remove(_name, _hash);
}

}  // namespace tidecrown::AssetBundles
