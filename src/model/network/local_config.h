#pragma once

#include <deque>
#include <string>

namespace tidecrown {

/// One environment that the client can talk to.
struct ServerConfiguration {
    ServerConfiguration() = default;
    /// `designDataSource` is a bucket when `loadFromCloud` is set, and a host otherwise.
    ServerConfiguration(std::string name, std::string gameServer, std::string designDataSource,
                        std::string editorPrefix, bool loadFromCloud, bool ssl, bool versionHeader);

    std::string Name;
    std::string GameServer;  // host or host:port
    std::string DesignDataServer;
    std::string EditorDevicePrefix;
    bool LoadGameDesignDataFromAmazon = false;
    bool useSSL = false;
    bool sendVersion = false;
    std::string amazonBucketName;
};

/// The known server configurations and the one in use, whose name is remembered across runs.
class LocalConfig {
public:
    static constexpr const char* CONFIGURATION_NAME_KEY = "configurationName";

    static constexpr const char* AMAZON_PLAYTEST_SERVER_NAME = "Amazon PlayTest server";
    static constexpr const char* AMAZON_TEST_SERVER_NAME = "Amazon Test server";
    static constexpr const char* AMAZON_UAT_SERVER_NAME = "Amazon UAT server";
    static constexpr const char* AMAZON_STAGING_SERVER_NAME = "Amazon STAGING server";
    static constexpr const char* AMAZON_PROD_SERVER_NAME = "Amazon PROD server";
    static constexpr const char* TEST_DESIGN_DATA_SERVER_NAME = "Test design data server";
    static constexpr const char* LATEST_DESIGN_DATA_SERVER_NAME = "Latest design data server";
    static constexpr const char* LOCALHOST_SERVER_NAME = "Localhost server";

    /// Follows the device's identifier, so that one device can play as several test users.
    static std::string& USER_IDENTIFIER();

    /// The built-in ones, and whatever was appended since.
    static std::deque<ServerConfiguration>& serverConfigurationList();
    /// Not in the list until the server selection appends it.
    [[nodiscard]] static ServerConfiguration ProductionConfiguration();

    [[nodiscard]] static std::string GetCurrentServerConfigurationName();
    /// The name is not checked.
    static void SetCurrentServerConfiguration(const std::string& name);
    /// The first of the current name; null, with a warning, when there is none.
    [[nodiscard]] static const ServerConfiguration* GetCurrentServerConfiguration();
};

}  // namespace tidecrown
