/*
 * Fetches design files by name, either from an object-store bucket or through the game's request
 * manager. Each answer is turned into the base class's success or error call, through callbacks
 * wrapped in `Guarded`. The bucket provider must be initialized before it loads a file, since
 * loading uses the client that `Initialize` creates.
 */
#include "model/network/design_loading/remote_design_data_providers.h"

#include <fmt/core.h>

#include "model/game/game_settings.h"
#include "model/network/online_constants.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

namespace {

// Not a method: the task would keep its provider alive.
base::Task WhenDone(base::Ref<platform::HttpExchange> exchange, base::Action<> callback) {
    // The coroutine holds its own ref to the exchange until the callback is done. The callback
    // runs after failures too and has to tell them apart.
    co_await exchange->Done();
    callback();
}

}  // namespace

AmazonDesignDataProvider::AmazonDesignDataProvider(std::string bucketName)
    : _bucketName(bucketName.empty() ? GameSettings::Current().storage.default_bucket : std::move(bucketName)) {}

void AmazonDesignDataProvider::Initialize() {
    const StorageSettings& storage = GameSettings::Current().storage;
    // Set before the base class is notified, so that `IsInitialized` is already true by then.
    _client = Client{storage.endpoint, {storage.region, storage.access_key, storage.secret_key}};
    OnInitializationComplete();
}

void AmazonDesignDataProvider::LoadFile(const std::string& fileName) {
    const auto exchange = platform::ReadStoredObject(_client->endpoint, _bucketName, fileName, _client->credentials);
    _downloads.Start(
        WhenDone(exchange, Guarded([this, fileName, exchange] { OnFileWasDownloaded(fileName, *exchange); })));
}

void AmazonDesignDataProvider::OnFileWasDownloaded(const std::string& fileName,
                                                   const platform::HttpExchange& exchange) {
    // The status and body matter only once the exchange has finished. A status of 200 with an
    // empty body still counts as an error, so no empty text goes on to the parser.
    if (exchange.State() != platform::HttpState::Finished) {
        OnFileLoadError(fileName, fmt::format("{}: {}", fileName, exchange.ErrorText()));
    } else if (!exchange.IsSuccess()) {
        OnFileLoadError(fileName, fmt::format("{}: HTTP status {}", fileName, exchange.StatusCode()));
    } else if (exchange.Body().empty()) {
        OnFileLoadError(fileName, "NO response stream");
    } else {
        OnFileWasLoaded(fileName, exchange.Body());
    }
}

void WebDesignDataProvider::LoadFile(const std::string& fileName) {
    Requests().GetDesignData(
        fileName, Guarded([this, fileName](const std::string& text) { OnFileWasLoaded(fileName, text); }),
        Guarded([this, fileName](int code) { OnFileLoadError(fileName, OnlineConstants::GetErrorMessage(code)); }));
}

}  // namespace tidecrown
