#pragma once

#include <optional>

#include "base/task.h"
#include "model/network/design_loading/base_design_data_provider.h"
#include "platform/http.h"

namespace tidecrown {

/// Reads the files from a bucket of the object store. Dropping it aborts its downloads.
class AmazonDesignDataProvider final : public BaseDesignDataProvider {
public:
    /// An empty name stands for the settings' default bucket.
    explicit AmazonDesignDataProvider(std::string bucketName);

private:
    struct Client {
        std::string endpoint;
        platform::StorageCredentials credentials;
    };

    [[nodiscard]] bool IsInitialized() const override { return _client.has_value(); }
    void Initialize() override;
    void LoadFile(const std::string& fileName) override;
    void OnFileWasDownloaded(const std::string& fileName, const platform::HttpExchange& exchange);

    std::string _bucketName;
    std::optional<Client> _client;
    base::TaskHolder _downloads;
};

/// Fetches the files from the design-data web server. A failure there also restarts the game.
class WebDesignDataProvider final : public BaseDesignDataProvider {
private:
    void LoadFile(const std::string& fileName) override;
};

}  // namespace tidecrown
