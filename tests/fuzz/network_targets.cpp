#include <fuzzer/FuzzedDataProvider.h>

#include "base/files.h"
#include "base/frame_queue.h"
#include "fuzz/target_list.h"
#include "model/events/game_event_manager.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/game/player_record.h"
#include "model/game/user_manager.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/network/encryptor.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/pipeline/server_response.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/chat/chat_client_service.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/chat/ejabberd_events_manager.h"
#include "platform/folders.h"
#include "platform/preferences.h"
#include "platform/xmpp.h"
#include "support/fake_xmpp_server.h"

namespace test::fuzz {
namespace {

using namespace tidecrown;
using Login = LoginDataResponse;

/// The login, and what each request of the login batch reads its answer into.
const std::vector<ResponseFactory>& AnswerKinds() {
    static const std::vector<ResponseFactory> kinds = {
        MakeResponse<Login>,
        MakeResponse<PreferenceEntries>,
        MakeResponse<decltype(Login::village)>,
        MakeResponse<decltype(Login::modifiersValues)>,
        MakeResponse<UserBuildingsData>,
        MakeResponse<UserTroopsData>,
        MakeResponse<decltype(Login::researches)>,
        MakeResponse<UserTaskData>,
        MakeResponse<UserItemsData>,
        MakeResponse<decltype(Login::heroes)>,
        MakeResponse<decltype(Login::NPCCity)>,
        MakeResponse<decltype(Login::craftingInventory)>,
        MakeResponse<decltype(Login::reports)>,
        MakeResponse<decltype(Login::statistics)>,
        MakeResponse<decltype(Login::events)>,
        MakeResponse<decltype(Login::eventLaunches)>,
        MakeResponse<decltype(Login::questCompleted)>,
        MakeResponse<decltype(Login::gifts)>,
        MakeResponse<decltype(Login::eventsProgress)>,
        MakeResponse<decltype(Login::rallies)>,
        MakeResponse<decltype(Login::timedQuests)>,
        MakeResponse<decltype(Login::inboxMails)>,
        MakeResponse<decltype(Login::outboxMails)>,
    };
    return kinds;
}

/// Runs the pushed events that have been queued, one a frame, as the play states do.
void HandleQueuedEvents() {
    for (int frame = 0; frame < 8; ++frame) {
        Game().online->Update();
        base::RunBareFrame(1.0 / 30);
    }
}

/// Hands the login's events on as the loader does, with the player's progress in them, from which the claims follow.
void StartEvents(const Login& login) {
    Game().user->Init(PlayerLoginOf(login.user, login.village));
    GameEventManager& events = *Game().gameEventManager;
    events.Init(login.events, login.eventLaunches);
    events.OnGameEventsProgressComplete(login.eventsProgress);
}

/// The same steps as the request pipeline: read on the worker, salvage the envelope of a payload that
/// does not fit, queue the events, and apply a success to the player.
void ReadAnswer(std::string_view scrambled, ResponseFactory kind) {
    const std::optional<std::string> text = Security::Encryptor::Decrypt(scrambled);
    if (!text) {
        return;
    }
    std::unique_ptr<ServerEnvelope> response = kind();
    try {
        response->Read(*text);
    } catch (const std::exception&) {
        response = std::make_unique<ServerEnvelope>();
        try {
            response->Read(*text);
        } catch (const base::json::Error&) {
            return;
        }
        response->code = -1;
    }
    for (OnlineEventArgs& event : response->notifications) {
        Game().online->AddUpdateToStack(std::move(event));
    }
    if (!response->isErrorResponse()) {
        response->Capabilities().ApplyToPlayer();
        if (const auto* login = dynamic_cast<const ServerResponse<Login>*>(response.get())) {
            StartEvents(login->data);
        }
    }
    HandleQueuedEvents();
}

/// Reaches the handler that a link's service calls with each message it receives.
struct LinkAccess : ChatServiceBaseManager {
    static constexpr auto Receive = &LinkAccess::OnRecieveMessage;
};

std::pair<std::string, std::string> SenderAndBody(std::string_view input) {
    const size_t end = std::min(input.find('\n'), input.size());
    return {std::string(input.substr(0, end)), std::string(input.substr(std::min(end + 1, input.size())))};
}

/// The managers of a player who has logged in, without a server.
void LogIn() {
    OnlineConstants::UserId = "u1";
    Game().CreateManagers();
}

void Deliver(ChatServiceBaseManager& link, std::string_view input) {
    const auto [from, body] = SenderAndBody(input);
    (link.*LinkAccess::Receive)(from, body);
}

std::filesystem::path PreferenceFile(std::string_view key) {
    return platform::Folders::Data() / fmt::format("u1{}.bin", key);
}

}  // namespace

void Answer(std::string_view input) {
    if (input.empty()) {
        return;
    }
    const FreshRun run;
    LogIn();
    const auto& kinds = AnswerKinds();
    ReadAnswer(input.substr(1), kinds[static_cast<unsigned char>(input[0]) % kinds.size()]);
}

void PushedEvent(std::string_view input) {
    const FreshRun run;
    LogIn();
    Deliver(*Game().ejabberdEvents, input);
    HandleQueuedEvents();
}

void ChatBody(std::string_view input) {
    const FreshRun run;
    LogIn();
    Deliver(*Game().chat, input);
    for (int frame = 0; frame < 4; ++frame) {
        Game().chat->Update(1.0f / 30);
    }
}

void Stanza(std::string_view input) {
    static test::FakeXmppServer server;
    if (GameSettings::Current().chat_requires_tls) {
        GameSettings settings = GameSettings::Current();
        settings.chat_requires_tls = false;  // the fake server offers no TLS
        GameSettings::Use(std::move(settings));
    }
    const FreshRun run;
    LogIn();
    const auto carrier = base::Make<OrvelXMPPServer>();
    bool bound = false;
    carrier->OnBindSuccess.Add(carrier.Get(), [&] { bound = true; });
    carrier->OnRecieveMessage.Add(carrier.Get(), [](const std::string& from, const std::string& body) {
        // The rooms' lines reach both links.
        (*Game().chat.*LinkAccess::Receive)(from, body);
        (*Game().ejabberdEvents.*LinkAccess::Receive)(from, body);
    });
    carrier->ConnectToServer("localhost", "sandbox_user-u1", "secret", "", server.Uri(), XMPPResourceType::QuellonChat);
    if (!server.AwaitBound()) {
        return;
    }
    server.Send(std::string(input));
    // An element left open holds back the answer to the ping as well; the link ends itself at its keep-alive.
    platform::XmppClient::SynchronizeAll(std::chrono::milliseconds(150));
    for (int frame = 0; frame < 4 || !bound; ++frame) {
        carrier->Poll();
        Game().chat->Update(1.0f / 30);
        if (frame > 100) {
            break;
        }
    }
    HandleQueuedEvents();
}

void PreferenceFiles(std::string_view input) {
    const FreshRun run;
    FuzzedDataProvider bytes(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    std::filesystem::create_directories(platform::Folders::Data());
    for (const char* key : {PlayerPrefsManager::PRIMITIVES_FILE, PlayerPrefsManager::SERVER_TO_UPDATE_DATA, "name",
                            "ids", "saveMessages"}) {
        base::WriteFile(PreferenceFile(key), bytes.ConsumeRandomLengthString());
    }
    base::WriteFile(platform::Folders::Data() / "preferences.json", bytes.ConsumeRandomLengthString());
    const std::string backup = bytes.ConsumeRemainingBytesAsString();

    std::ignore = platform::Preferences::GetString("language");
    std::ignore = platform::Preferences::GetInt("volume");
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.Init("u1");
    std::ignore = PlayerPrefsManager::GetBool("SoundFx");
    std::ignore = PlayerPrefsManager::GetDouble(PlayerPrefsManager::SERVER_SAVED_TIMESTAMP);
    std::ignore = PlayerPrefsManager::GetString("name");
    std::ignore = PlayerPrefsManager::GetArray<int>("ids");
    try {
        prefs.SyncWithServer(base::json::Decode<PreferenceEntries>(backup));
    } catch (const base::json::Error&) {
        // a backup that does not fit is an answer that cannot be read
    }
    PlayerPrefsManager::SetIntAndSave("level", 3);
    prefs.Save();
}

}  // namespace test::fuzz
