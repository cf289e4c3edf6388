#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/json.h"

namespace tidecrown {

/// Names the settings file, the key and what was expected there.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An environment whose design data comes from a web server. Each host is "name" or "name:port".
struct ServerHosts {
    std::string game;
    std::string design_data;
};
JSON_FIELDS(ServerHosts, game, design_data);

/// A developer's or an office's environment.
struct InHouseServer : ServerHosts {
    std::string name;
};
JSON_DERIVED_FIELDS(InHouseServer, ServerHosts, name);

/// The hosts of every server configuration.
struct ServerSettings {
    std::string production;
    std::string staging;
    std::string uat;
    ServerHosts playtest;
    ServerHosts test;
    ServerHosts test_design_data;
    ServerHosts latest_design_data;
    ServerHosts localhost;
    std::array<InHouseServer, 8> in_house;
};
JSON_FIELDS(ServerSettings, production, staging, uat, playtest, test, test_design_data, latest_design_data, localhost,
            in_house);

/// How bodies are scrambled. The server must use the same values.
struct ScramblerSettings {
    std::string alphabet;      // replaces the 64 Base64 digits and "=", position by position
    int marker_reference = 0;  // a junk prefix starts with the character of this code plus its length
    int min_junk = 0;
    int max_junk = 0;  // excluded
};
JSON_FIELDS(ScramblerSettings, alphabet, marker_reference, min_junk, max_junk);

/// The service that says where the bundles are published.
struct ContentSettings {
    bool enabled = false;     // off, the game draws from its built-in resources alone
    std::string service_url;  // of the environment command, without a query
    int product_id = 0;
};
JSON_FIELDS(ContentSettings, enabled, service_url, product_id);

/// The object store whose buckets hold the design data.
struct StorageSettings {
    std::string endpoint;  // a bucket and a key are appended
    std::string region;
    std::string access_key;
    std::string secret_key;
    std::string default_bucket;  // for a server configuration that names none
};
JSON_FIELDS(StorageSettings, endpoint, region, access_key, secret_key, default_bucket);

/// The addresses of the legal documents.
struct LegalSettings {
    std::string privacy_policy;
    std::string eula;
    std::string terms_of_use;
};
JSON_FIELDS(LegalSettings, privacy_policy, eula, terms_of_use);

/// The customer-support site.
struct SupportSettings {
    std::string game_id;      // the game's id in the ticket service
    std::string host;         // of the support site
    std::string qc_host;      // of its test copy
    std::string legal_host;   // of the legal documents, which the support pages link to
    std::string static_host;  // of the pictures of the web view's bar
    std::string root_url;     // for a player whom the site cannot be told about
};
JSON_FIELDS(SupportSettings, game_id, host, qc_host, legal_host, static_host, root_url);

/// The platform's store and the store backend, which checks the receipts.
struct StoreSettings {
    std::string receipt_base;  // ends with "/partners/"
    std::string receipt_base_dev;
    std::string catalogue_base;  // the catalogue's path is appended
    std::string catalogue_base_dev;
    std::string public_key;  // the platform store's key of this application, in Base64
    std::string product_id;  // the game's id at the store backend
};
JSON_FIELDS(StoreSettings, receipt_base, receipt_base_dev, catalogue_base, catalogue_base_dev, public_key, product_id);

/// The maker's online services and the services of other companies that the game reports to.
struct ServicesSettings {
    std::string application_id;   // at the online services, a GUID
    std::string attribution_key;  // the attribution service's key of the game
    std::string other_store_app_id;
    std::string push_sender_id;
    std::string toolkit_class;  // the Android classes of the toolkit and of the online services' bridge
    std::string bridge_class;
    std::string account_email;  // of the maker's account platform; empty for none
    std::string account_password;
};
JSON_FIELDS(ServicesSettings, application_id, attribution_key, other_store_app_id, push_sender_id, toolkit_class,
            bridge_class, account_email, account_password);

/// The games service's ids of the game's achievements.
struct AchievementSettings {
    std::string town_hall_upgraded;
    std::string troops_trained;
    std::string alliance_joined;
    std::string defeat_npc;
    std::string collect_chests;
};
JSON_FIELDS(AchievementSettings, town_hall_upgraded, troops_trained, alliance_joined, defeat_npc, collect_chests);

/// Every deployment value, from one JSON file. `config/settings.json` holds the defaults.
struct GameSettings {
    /// Throws `SettingsError` for a missing, unknown or malformed value.
    [[nodiscard]] static GameSettings Load(const std::filesystem::path& file);
    /// The installed copy of the defaults.
    [[nodiscard]] static std::filesystem::path DefaultFile();

    /// Makes these the settings of the process. No other thread may be running.
    static void Use(GameSettings settings);
    /// The defaults, until `Use` is called.
    [[nodiscard]] static const GameSettings& Current();

    /// The XMPP account from which the server of that name pushes events.
    [[nodiscard]] std::string EventsSender(std::string_view serverName) const;

    std::string trusted_certificate;  // a PEM file, relative to the settings file; empty trusts the system's
    ServerSettings servers;
    ScramblerSettings scrambler;
    std::string events_sender;      // "{server_name}" stands for the name that the login gives
    bool chat_requires_tls = true;  // off, a chat server that offers no TLS is used without it, password and all
    ContentSettings content;
    StorageSettings storage;
    LegalSettings legal;
    SupportSettings support;
    StoreSettings store;
    ServicesSettings services;
    std::string rate_app_page;  // the store's page of the game; the package's id is added as `id`
    AchievementSettings achievements;
    bool developer_tools = false;  // the developer panel, its press trackers and its grants; never in a player's build
};
JSON_FIELDS(GameSettings, trusted_certificate, servers, scrambler, events_sender, chat_requires_tls, content, storage,
            legal, support, store, services, rate_app_page, achievements, developer_tools);

}  // namespace tidecrown
