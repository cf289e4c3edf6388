/*
 * Checks the game's settings and the code that reads them: the loader's refusals, the server
 * addresses built from the chosen configuration, and the paths and error names picked by kind or
 * code. Every refusal is provoked by one edit to the text of the default file, which is then
 * loaded from a temporary place. The address test puts the default settings in force and switches
 * the current server by name, reading the addresses back through OnlineConstants as it goes.
 */
#include "base/files.h"
#include "base/globals.h"
#include "base/text.h"
#include "model/designdata/types/item_types.h"
#include "model/game/game_settings.h"
#include "model/network/local_config.h"
#include "model/network/messages/march_types.h"
#include "model/network/online_constants.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// The loader is strict about types, schemes and relations between values: a number in quotes,
// plain http in small or capital letters, a second server with the first one's name and a misspelt
// key are all refused. Raising max_junk to 30 is reported under marker_reference, because the two
// are checked together.
TEST(GameSettings, ABadValueNamesTheFileTheKeyAndTheExpectation) {
    const struct {
        // Must match the default file to the letter. If the defaults change so that this text is
        // gone, nothing is replaced, the file loads and the case fails for want of an exception.
        const char* from;
        const char* to;
        // Part of the expected message, mostly the setting's path. List entries count from zero,
        // so in_house[1] is the second server.
        const char* key;
    } cases[] = {
        {R"("staging": "127.0.0.1:8443",)", "", "staging"},
        {R"("staging": ")", R"("staging": "https://)", "servers.staging: expected a host"},
        {"127.0.0.1:9012", "", "servers.in_house[1].game"},
        {"Developer server 2", "Developer server 1", "servers.in_house[1].name"},
        {R"("min_junk": 4)", R"("min_junk": "4")", "scrambler.min_junk"},
        {R"("max_junk": 24)", R"("max_junk": 30)", "scrambler.marker_reference"},
        {R"("alphabet": ")", R"("alphabet": "a)", "65 distinct"},
        {R"("trusted_certificate": "")", R"("trusted_certificate": "absent.pem")", "trusted_certificate"},
        {R"("events_sender")", R"("event_sender")", "event_sender"},
        // Nothing is fetched over plain http.
        {"https://127.0.0.1:8443/storage", "http://127.0.0.1:8443/storage", "storage.endpoint: expected an https"},
        {"https://127.0.0.1:8443/content", "http://127.0.0.1:8443/content", "content.service_url"},
        {"https://127.0.0.1:8443/pages/licence", "HTTP://127.0.0.1:8443/pages/licence", "legal.eula"},
        {R"("public_key": "bjQL)", R"("public_key": "bjQ)", "store.public_key"},
        {"8443/partners/\",\n    \"receipt_base_dev", "8443/partner/\",\n    \"receipt_base_dev", "store.receipt_base"},
        {R"("product_id": "7301")", R"("product_id": "73a")", "store.product_id"},
        {R"("application_id": "5d1c)", R"("application_id": "5D1C)", "services.application_id"},
        {R"("attribution_key": "Tdcr)", R"("attribution_key": "Tdc-)", "services.attribution_key"},
        {R"("root_url": "https://)", R"("root_url": ")", "support.root_url"},
        {R"("root_url": "https://)", R"("root_url": "http://)", "support.root_url: expected an https"},
        {R"("receipt_base_dev": "https://)", R"("receipt_base_dev": "http://)", "store.receipt_base_dev"},
        {R"("catalogue_base": "https://)", R"("catalogue_base": "http://)", "store.catalogue_base"},
        {R"("rate_app_page": "https://)", R"("rate_app_page": "http://)", "rate_app_page"},
    };
    // Edits are made to raw text rather than to parsed JSON, so a case can remove a whole entry or
    // rename a key.
    const std::string defaults = base::ReadFile(GameSettings::DefaultFile());
    const auto file = test::TempDir() / "broken.json";
    for (const auto& [from, to, key] : cases) {
        base::WriteFile(file, base::ReplaceAll(defaults, from, to));
        // The matcher checks the type of the exception and its message together, and a failed case
        // does not stop the ones after it.
        EXPECT_THAT([&] { (void)GameSettings::Load(file); },
                    testing::ThrowsMessage<SettingsError>(AllOf(HasSubstr("broken.json"), HasSubstr(key))));
    }
    // A missing file gives the same exception type as a bad value, so one handler serves both.
    EXPECT_THROW((void)GameSettings::Load(test::TempDir() / "absent.json"), SettingsError);
}

TEST(LocalConfig, AddressesFollowTheCurrentConfiguration) {
    GameSettings::Use(GameSettings::Load(GameSettings::DefaultFile()));
    EXPECT_EQ(OnlineConstants::LOGIN_PATH(), "https://127.0.0.1:8443/game/login");
    EXPECT_EQ(LocalConfig::GetCurrentServerConfiguration()->amazonBucketName, "tidecrown-design-data-staging");
    EXPECT_TRUE(OnlineConstants::SEND_VERSION());

    LocalConfig::SetCurrentServerConfiguration(LocalConfig::LOCALHOST_SERVER_NAME);
    // The server was chosen before the reset and the localhost addresses are expected after it, so
    // the choice must be kept somewhere other than in the globals.
    base::ResetGlobals();  // the choice outlasts the run
    EXPECT_EQ(OnlineConstants::DEBUG_GIVE_HC(), "https://127.0.0.1:9000/debug/users/give_hc");
    EXPECT_EQ(OnlineConstants::DESIGN_DATA(), "https://127.0.0.1:9000/");
    EXPECT_FALSE(OnlineConstants::SEND_VERSION());

    LocalConfig::SetCurrentServerConfiguration(LocalConfig::AMAZON_PROD_SERVER_NAME);
    // The name is accepted although no configuration in the list bears it. Building an address
    // then throws instead of falling back to another server.
    EXPECT_ANY_THROW(OnlineConstants::LOGIN_PATH());
    // The list returned is the live one. Once the entry is added, the name chosen above resolves
    // without being set again.
    LocalConfig::serverConfigurationList().push_back(LocalConfig::ProductionConfiguration());
    EXPECT_EQ(LocalConfig::GetCurrentServerConfiguration()->amazonBucketName, "tidecrown-design-data-prod");
}

TEST(OnlineConstants, ChoosesPathsByKindAndNamesCodes) {
    EXPECT_THAT(*OnlineConstants::GetBuyItemBuyURL(ItemType::Chest), EndsWith("/shop/buy_utility"));
    EXPECT_THAT(*OnlineConstants::GetBuyItemBuyURL(ItemType::SailSpeedUp), EndsWith("/shop/buy_speedup"));
    EXPECT_THAT(*OnlineConstants::GetMarchURL(MarchType::ENCAMP_OUTWARD), EndsWith("/marches/encamping"));
    // The expected log lines are announced before the calls that cause them. Both calls also
    // return an empty result, so a caller must test it before use.
    test::ExpectLoggedError("BuyConsumable Action, wrong type Count");
    test::ExpectLoggedError("Wrong march type or not implemented SCOUT");
    EXPECT_FALSE(OnlineConstants::GetBuyItemBuyURL(ItemType::Count));
    EXPECT_FALSE(OnlineConstants::GetMarchURL(MarchType::SCOUT));

    // A known code gives its name with a trailing blank; an unknown one is appended to a fixed
    // text, so 9 ends the message.
    EXPECT_EQ(OnlineConstants::GetErrorMessage(702), "not_a_speedup_item ");
    EXPECT_EQ(OnlineConstants::GetErrorMessage(9), "Unknown Error [Invalid response code] 9");
}

}  // namespace
}  // namespace tidecrown
