/*
 * Holds the list of server environments, the name of the one in use and the test user's
 * identifier, all in one global state. The built-in list is made from the game settings when that
 * state is first created. The current environment is kept by name only: the name is read from the
 * preferences at the first request, and the list is searched for it each time.
 */
#include "model/network/local_config.h"

#include <algorithm>

#include "base/globals.h"
#include "base/log.h"
#include "model/game/game_settings.h"
#include "platform/preferences.h"

namespace tidecrown {
namespace {

constexpr const char* EDITOR_PREFIX = "LOCAL-EDITOR";
constexpr const char* OLD_EDITOR_PREFIX = "LOCAL_EDITOR";

// Every configuration speaks https: a password, a ticket and the design data never cross a network in the clear.
ServerConfiguration Plain(std::string name, const ServerHosts& hosts, const char* editorPrefix = EDITOR_PREFIX) {
    // The last three values are loadFromCloud, ssl and versionHeader: design data comes from a
    // host, and no version is sent.
    return {std::move(name), hosts.game, hosts.design_data, editorPrefix, false, true, false};
}

ServerConfiguration InCloud(std::string name, std::string host, std::string bucket, bool sendVersion) {
    // Here the third argument names a bucket, since loadFromCloud is true. Only the version header
    // is left to the caller.
    return {std::move(name), std::move(host), std::move(bucket), EDITOR_PREFIX, true, true, sendVersion};
}

std::deque<ServerConfiguration> BuiltInConfigurations() {
    const ServerSettings& servers = GameSettings::Current().servers;
    const auto inHouse = [&servers](size_t index, const char* editorPrefix = EDITOR_PREFIX) {
        // at() throws when the settings list too few in-house servers. The indexes below run from
        // 0 to 7, so eight entries are needed.
        return Plain(servers.in_house.at(index).name, servers.in_house.at(index), editorPrefix);
    };
    // The order matters when two entries share a name, because the lookup takes the first.
    return {
        inHouse(0, OLD_EDITOR_PREFIX),
        inHouse(1),
        inHouse(2),
        Plain(LocalConfig::AMAZON_PLAYTEST_SERVER_NAME, servers.playtest),
        Plain(LocalConfig::AMAZON_TEST_SERVER_NAME, servers.test),
        InCloud(LocalConfig::AMAZON_UAT_SERVER_NAME, servers.uat, "tidecrown-design-data-uat", false),
        InCloud(LocalConfig::AMAZON_STAGING_SERVER_NAME, servers.staging, "tidecrown-design-data-staging", true),
        inHouse(3),
        inHouse(4),
        Plain(LocalConfig::TEST_DESIGN_DATA_SERVER_NAME, servers.test_design_data),
        Plain(LocalConfig::LATEST_DESIGN_DATA_SERVER_NAME, servers.latest_design_data),
        Plain(LocalConfig::LOCALHOST_SERVER_NAME, servers.localhost),
        inHouse(5),
        inHouse(6),
        inHouse(7, OLD_EDITOR_PREFIX),
    };
}

struct LocalConfigState {
    std::string userIdentifier = "zkt00010";
    bool isInitialized = false;
    // Used until a choice has been stored in the preferences.
    std::string currentServerConfigurationName = LocalConfig::AMAZON_STAGING_SERVER_NAME;
    // Filled once, with the state, so the game settings must be ready before anything here is
    // first used.
    std::deque<ServerConfiguration> configurations = BuiltInConfigurations();
};

LocalConfigState& State() {
    return base::Global<LocalConfigState>();
}

}  // namespace

// The conditional picks the member that receives designDataSource, and the other stays empty. For
// the UAT entry, amazonBucketName becomes "tidecrown-design-data-uat" and DesignDataServer is left
// blank.
ServerConfiguration::ServerConfiguration(std::string name, std::string gameServer, std::string designDataSource,
                                         std::string editorPrefix, bool loadFromCloud, bool ssl, bool versionHeader)
    : Name(std::move(name)),
      GameServer(std::move(gameServer)),
      EditorDevicePrefix(std::move(editorPrefix)),
      LoadGameDesignDataFromAmazon(loadFromCloud),
      useSSL(ssl),
      sendVersion(versionHeader) {
    (loadFromCloud ? amazonBucketName : DesignDataServer) = std::move(designDataSource);
}

std::string& LocalConfig::USER_IDENTIFIER() {
    return State().userIdentifier;
}

std::deque<ServerConfiguration>& LocalConfig::serverConfigurationList() {
    // Gives out the list itself, so that callers can append. Appending to either end of a deque
    // leaves pointers to its elements valid, so one from GetCurrentServerConfiguration survives
    // it; erasing would not give that promise.
    return State().configurations;
}

ServerConfiguration LocalConfig::ProductionConfiguration() {
    return InCloud(AMAZON_PROD_SERVER_NAME, GameSettings::Current().servers.production, "tidecrown-design-data-prod",
                   true);
}

std::string LocalConfig::GetCurrentServerConfigurationName() {
    LocalConfigState& state = State();
    // The exchange sets the flag and tests its old value, so the preferences are read once at
    // most. The default name serves as the fallback.
    if (!std::exchange(state.isInitialized, true)) {
        state.currentServerConfigurationName =
            platform::Preferences::GetString(CONFIGURATION_NAME_KEY, state.currentServerConfigurationName);
    }
    return state.currentServerConfigurationName;
}

void LocalConfig::SetCurrentServerConfiguration(const std::string& name) {
    State().currentServerConfigurationName = name;
    // Marks the name as loaded, so the next getter call returns it without reading the
    // preferences.
    State().isInitialized = true;
    platform::Preferences::SetString(CONFIGURATION_NAME_KEY, name);
}

const ServerConfiguration* LocalConfig::GetCurrentServerConfiguration() {
    const auto& configurations = serverConfigurationList();
    const auto found =
        std::ranges::find(configurations, GetCurrentServerConfigurationName(), &ServerConfiguration::Name);
    // Can happen with a name that was valid in an earlier run: the name is stored, but appended
    // configurations are not. Production, for example, is found only after it has been appended
    // again. Callers must handle the null.
    if (found == configurations.end()) {
        base::Log::Warning(
            "[LocalConfig] Current server configuration not found , please delete player prefs to reset the cache");
        return nullptr;
    }
    return &*found;
}

}  // namespace tidecrown
