/*
 * Reads the deployment settings from one JSON file, checks them and holds one set for the whole
 * process. `Load` decodes the file, resolves the certificate's path and passes the result through
 * the `Validate` overloads, which stop at the first value that does not fit. Their errors start
 * with the key, and `Load` puts the file's name before it. `Use` stores a set made by the caller,
 * while `Current` loads the default file on first need; both work on one optional value behind a
 * mutex.
 */
#include "model/game/game_settings.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <set>

#include <fmt/core.h>

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "platform/folders.h"
#include "platform/http.h"

namespace tidecrown {
namespace {

// Guards `current`, which stays empty until the first `Use` or the first successful `Current`.
std::mutex currentMutex;
std::optional<GameSettings> current;

// Throws the JSON error rather than `SettingsError`, so that `Load` handles a value that does not
// fit like one that does not decode, and adds the file's name to both.
void Expect(bool holds, std::string_view key, std::string_view expectation) {
    if (!holds) {
        throw base::json::Error(fmt::format("{}: expected {}", key, expectation));
    }
}

void ExpectHost(std::string_view host, std::string_view key) {
    const auto fits = [](unsigned char c) { return std::isalnum(c) || base::Contains(".-_:[]", std::string(1, c)); };
    Expect(!host.empty() && std::ranges::all_of(host, fits), key, "a host or host:port, without a scheme or a path");
}

void ExpectHosts(const ServerHosts& hosts, const std::string& key) {
    ExpectHost(hosts.game, key + ".game");
    ExpectHost(hosts.design_data, key + ".design_data");
}

void Validate(const ServerSettings& servers) {
    base::json::ForEachField<std::string>(servers, [](std::string_view key, const std::string& host) {
        ExpectHost(host, fmt::format("servers.{}", key));
    });
    base::json::ForEachField<ServerHosts>(servers, [](std::string_view key, const ServerHosts& hosts) {
        ExpectHosts(hosts, fmt::format("servers.{}", key));
    });
    std::set<std::string> names;
    for (const InHouseServer& server : servers.in_house) {
        // The names gathered so far double as the index: an entry without a new name throws below,
        // so the third entry finds two names and is reported as `servers.in_house[2]`.
        const std::string key = fmt::format("servers.in_house[{}]", names.size());
        ExpectHosts(server, key);
        Expect(!server.name.empty() && names.insert(server.name).second, key + ".name", "a name of its own");
    }
}

void Validate(const ScramblerSettings& scrambler) {
    const std::set<char> distinct(scrambler.alphabet.begin(), scrambler.alphabet.end());
    // Both sizes are needed: the text's length alone would let a repeated character pass, and the
    // set's size alone a longer text with repeats. A repeat would make two Base64 characters look
    // the same once replaced.
    Expect(scrambler.alphabet.size() == 65 && distinct.size() == 65 &&
               std::ranges::all_of(distinct, [](char c) { return c >= ' ' && c <= '~'; }),
           "scrambler.alphabet", "65 distinct printable ASCII characters");
    Expect(scrambler.min_junk >= 1, "scrambler.min_junk", "1 or more");
    // The maximum is excluded, so it must be larger for even one length to exist: 3 and 4 allow a
    // length of 3 only.
    Expect(scrambler.max_junk > scrambler.min_junk, "scrambler.max_junk", "more than min_junk");
    // A scrambled text is told from plain JSON by its first character.
    for (int length = scrambler.min_junk; length < scrambler.max_junk; ++length) {
        // Added in 64 bits, since a reference near the largest `int` would overflow.
        const std::int64_t marker = std::int64_t{scrambler.marker_reference} + length;
        // The range is tested first because `std::isalnum` takes no arbitrary number. With a
        // reference of 85 and lengths from 5 to below 8, length 5 gives 90, which is "Z", but
        // length 6 gives 91, which is "[", and the settings are refused.
        const bool isBase64 =
            marker > 0 && marker < 128 &&
            (std::isalnum(static_cast<int>(marker)) || marker == '+' || marker == '/' || marker == '=');
        Expect(isBase64, "scrambler.marker_reference", "a code that gives a Base64 character with every junk length");
    }
}

using platform::IsHttpsUrl;

void Validate(const StorageSettings& storage) {
    Expect(IsHttpsUrl(storage.endpoint), "storage.endpoint", "an https address");
    base::json::ForEachField<std::string>(storage, [](std::string_view key, const std::string& value) {
        Expect(!value.empty(), fmt::format("storage.{}", key), "a text that is not empty");
    });
}

void Validate(const SupportSettings& support) {
    // The first entry spells out the pair's type and the others are converted to it. Pointers
    // spare a copy of each host.
    for (const auto& [key, host] : {std::pair{"support.host", &support.host},
                                    {"support.qc_host", &support.qc_host},
                                    {"support.legal_host", &support.legal_host},
                                    {"support.static_host", &support.static_host}}) {
        ExpectHost(*host, key);
    }
    Expect(IsHttpsUrl(support.root_url), "support.root_url", "an https address");
}

void Validate(const StoreSettings& store) {
    for (const auto& [key, base] :
         {std::pair{"store.receipt_base", &store.receipt_base}, {"store.receipt_base_dev", &store.receipt_base_dev}}) {
        Expect(IsHttpsUrl(*base) && base->ends_with("/partners/"), key, "an https address that ends with /partners/");
    }
    for (const auto& [key, base] : {std::pair{"store.catalogue_base", &store.catalogue_base},
                                    {"store.catalogue_base_dev", &store.catalogue_base_dev}}) {
        Expect(IsHttpsUrl(*base) && !base->ends_with("/"), key, "an https address without a path");
    }
    // Length and decoding are separate conditions: 392 characters are 98 whole Base64 groups, yet
    // may still hold one that is no Base64 digit.
    Expect(store.public_key.size() == 392 && base::DecodeBase64(store.public_key).has_value(), "store.public_key",
           "392 characters of Base64");
    Expect(!store.product_id.empty() && store.product_id.find_first_not_of("0123456789") == std::string::npos,
           "store.product_id", "a decimal number");
}

void Validate(const ServicesSettings& services) {
    const std::string& id = services.application_id;
    Expect(id.size() == 36 && id.find_first_not_of("0123456789abcdef-") == std::string::npos, "services.application_id",
           "a GUID in lower case");
    Expect(services.attribution_key.size() == 22 &&
               std::ranges::all_of(services.attribution_key, [](unsigned char c) { return std::isalnum(c); }),
           "services.attribution_key", "22 letters and digits");
    Expect(!services.push_sender_id.empty(), "services.push_sender_id", "a sender id");
}

void Validate(const GameSettings& settings) {
    std::error_code ignored;
    // `Load` has already put the settings file's folder before this path. With the error code, a
    // path that cannot be examined counts as no file instead of throwing a filesystem error that
    // `Load` does not catch.
    Expect(
        settings.trusted_certificate.empty() || std::filesystem::is_regular_file(settings.trusted_certificate, ignored),
        "trusted_certificate", "the path of a PEM file, or an empty text");
    Validate(settings.servers);
    Validate(settings.scrambler);
    Validate(settings.storage);
    base::json::ForEachField<std::string>(settings.legal, [](std::string_view key, const std::string& address) {
        Expect(IsHttpsUrl(address), fmt::format("legal.{}", key), "an https address");
    });
    Expect(!settings.events_sender.empty(), "events_sender", "an account name");
    Expect(IsHttpsUrl(settings.content.service_url) && !base::Contains(settings.content.service_url, "?"),
           "content.service_url", "an https address without a query");
    Validate(settings.support);
    Validate(settings.store);
    Validate(settings.services);
    // The package's id is added as a query parameter, so the page may not bring a query of its
    // own.
    Expect(IsHttpsUrl(settings.rate_app_page) && !base::Contains(settings.rate_app_page, "?"), "rate_app_page",
           "an https address without a query");
    base::json::ForEachField<std::string>(settings.achievements, [](std::string_view key, const std::string& id) {
        Expect(id.size() == 18, fmt::format("achievements.{}", key), "an id of 18 characters");
    });
    const std::string& gameId = settings.support.game_id;
    Expect(gameId.size() == 32 && gameId.find_first_not_of("0123456789abcdef") == std::string::npos, "support.game_id",
           "32 lower-case hexadecimal digits");
}

}  // namespace

GameSettings GameSettings::Load(const std::filesystem::path& file) {
    try {
        auto settings = base::json::Decode<GameSettings>(base::ReadFile(file), base::json::Strictness::Exact);
        // Done before `Validate`, which looks for the file and would otherwise search from the
        // working directory. "config/settings.json" with "ca.pem" gives "config/ca.pem"; an
        // absolute path replaces the folder. An empty text must stay empty, or it would become the
        // folder itself.
        if (!settings.trusted_certificate.empty()) {
            settings.trusted_certificate = (file.parent_path() / settings.trusted_certificate).string();
        }
        Validate(settings);
        return settings;
    } catch (const base::FileError& error) {
        throw SettingsError(error.what());
    } catch (const base::json::Error& error) {
        throw SettingsError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

std::filesystem::path GameSettings::DefaultFile() {
    return platform::Folders::Installation() / "assets" / "settings.json";
}

void GameSettings::Use(GameSettings settings) {
    // Must come before the move below, which leaves the strings of `settings` unspecified. Nothing
    // is validated here; that happens in `Load`.
    platform::Http::SetTrustedCertificate(settings.trusted_certificate);
    const std::scoped_lock lock(currentMutex);
    current = std::move(settings);
}

// The reference outlives the lock, and a later `Use` assigns into the same object, so its holder
// would see the values change.
const GameSettings& GameSettings::Current() {
    const std::scoped_lock lock(currentMutex);
    if (!current) {
        // If this throws, `current` stays empty and the next call tries again. The mutex is not
        // recursive, so nothing that `Load` runs may call `Current`.
        current = Load(DefaultFile());
    }
    return *current;
}

std::string GameSettings::EventsSender(std::string_view serverName) const {
    // With "push-{server_name}" and the server "Alpha7" this gives "push-alpha7".
    return base::ReplaceAll(events_sender, "{server_name}", base::ToLower(serverName));
}

}  // namespace tidecrown
