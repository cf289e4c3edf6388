/*
 * Logs the player in, then fills one shared login-data object from a batch of parallel requests.
 * An accepted login is copied into that object and sets the session's ids; RequestLoginData then
 * builds the batch around the same object, sends it and counts the answers into the progress. The
 * batch is kept afterwards, so a single part can be found by its URL and sent again.
 */
#include "model/network/login/login_manager.h"

#include <algorithm>

#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "model/game/game_manager.h"
#include "model/network/login/login_data_request.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "model/network/server_response_constants.h"

namespace tidecrown {
namespace {

using Login = LoginDataResponse;
using Urls = OnlineConstants;
constexpr platform::HttpMethod GET = platform::HttpMethod::Get;
constexpr platform::HttpMethod POST = platform::HttpMethod::Post;

/// Makes the requests that fill one player's login data.
class BatchBuilder {
public:
    explicit BatchBuilder(std::shared_ptr<Login> loginData) : _loginData(std::move(loginData)) {}

    /// `store` takes the login data and the answer.
    template <class Answer, class Store>
    void Add(platform::HttpMethod method, std::string url, Store store) {
        // Each callback holds its own share of the login data, so the object lives as long as a
        // request that may still write to it.
        const OnSuccess<Answer> onSuccess = [data = _loginData, store](const Answer& answer) { store(*data, answer); };
        requests.push_back(base::Make<LoginDataRequest<Answer>>(std::move(url), onSuccess, method));
    }

    /// The whole answer becomes that field.
    template <class Answer>
    void AddField(platform::HttpMethod method, std::string url, Answer Login::* field) {
        Add<Answer>(method, std::move(url), [field](Login& data, const Answer& answer) { data.*field = answer; });
    }

    // The four item lists have the same answer type and differ only in the inventory field they
    // fill, which the member pointer selects.
    void AddItems(std::string url, base::OrderedMap<std::string, int> InventoryData::* list) {
        Add<UserItemsData>(GET, std::move(url), [list](Login& data, const UserItemsData& answer) {
            data.inventoryItems.*list = answer.items;
        });
    }

    std::vector<base::Ref<ILoginDataRequest>> requests;

private:
    std::shared_ptr<Login> _loginData;
};

std::vector<base::Ref<ILoginDataRequest>> BuildBatch(std::shared_ptr<Login> loginData) {
    BatchBuilder batch(std::move(loginData));
    // The backup goes to the preference store and leaves the login data untouched, hence the
    // unnamed first parameter.
    batch.Add<PreferenceEntries>(GET, Urls::BACKUP_RETRIEVE(), [](Login&, const PreferenceEntries& backup) {
        PlayerPrefsManager::Instance().SyncWithServer(backup);
    });
    batch.AddField(GET, Urls::VILLAGE_DATA(), &Login::village);
    batch.AddField(GET, Urls::MODIFIER_DATA(), &Login::modifiersValues);
    batch.Add<UserBuildingsData>(GET, Urls::BUILDING_DATA(),
                                 [](Login& data, const auto& answer) { data.buildings = answer.buildings; });
    batch.Add<UserTroopsData>(GET, Urls::GET_TROOPS(),
                              [](Login& data, const auto& answer) { data.troops = answer.troops; });
    batch.AddField(GET, Urls::RESEARCHES_DATA(), &Login::researches);
    // One answer fills two fields here, so AddField, which assigns a whole answer to one field,
    // does not fit.
    batch.Add<UserTaskData>(GET, Urls::GET_TASKS(), [](Login& data, const auto& answer) {
        data.singleplayer_tasks = answer.singleplayer_tasks;
        data.multiplayer_tasks = answer.multiplayer_tasks;
    });
    batch.AddItems(Urls::GET_SPEEDUP(), &InventoryData::speedup_items);
    batch.AddItems(Urls::GET_BUFF_ITEMS(), &InventoryData::buff_items);
    batch.AddItems(Urls::GET_UTILITY(), &InventoryData::utility_items);
    batch.AddItems(Urls::GET_RESOURCE(), &InventoryData::resource_items);
    batch.AddField(GET, Urls::GET_HEROES(), &Login::heroes);
    batch.AddField(GET, Urls::SPAWN_AND_GET_NPCS(), &Login::NPCCity);
    batch.AddField(GET, Urls::GET_INVENTORY(), &Login::craftingInventory);
    batch.AddField(POST, Urls::REPORT(), &Login::reports);
    // Must directly follow the report request, since back() is whichever request was added last.
    // The body stays with the request and is sent again on a refresh until another replaces it.
    batch.requests.back()->UpdatePostParameters(base::json::Encode(ReportRequestData::DefaultPostParameters()));
    batch.AddField(POST, Urls::GET_STATISTICS(), &Login::statistics);
    batch.AddField(POST, Urls::EVENTS(), &Login::events);
    batch.AddField(POST, Urls::EVENTS_LAUNCHES(), &Login::eventLaunches);
    batch.AddField(POST, Urls::QUESTS_COMPLETED(), &Login::questCompleted);
    batch.AddField(POST, Urls::GIFTS_ALL(), &Login::gifts);
    batch.AddField(POST, Urls::EVENTS_PROGRESS(), &Login::eventsProgress);
    batch.AddField(GET, Urls::GET_ALL_RALLIES(), &Login::rallies);
    batch.AddField(GET, Urls::GET_CARGO_QUESTS(), &Login::timedQuests);
    batch.AddField(POST, Urls::LIST_INBOX_MAILS(), &Login::inboxMails);
    batch.AddField(POST, Urls::LIST_OUTBOX_MAILS(), &Login::outboxMails);
    batch.AddField(POST, Urls::LIST_SAVED_MAILS(), &Login::savedMails);
    // The list is a member of a local, which a plain return would copy, so it is moved explicitly.
    return std::move(batch.requests);
}

/// The id becomes part of file names, and both go into request headers.
bool HasUsableIdentity(const Login& data) {
    // A control character such as a line break in the ticket would break up the header that
    // carries it.
    return base::IsPlainFileName(data.user._id) &&
           std::ranges::none_of(base::DecodeUtf8(data.TicketNo), base::IsControl);
}

}  // namespace

// The object exists from the start, so LoginData() can return a reference even before a login.
LoginManager::LoginManager() : loginData(std::make_shared<LoginDataResponse>()) {}

// Defined here because the header only declares the request type, which is complete in this file.
LoginManager::~LoginManager() = default;

LoginDataResponse& LoginManager::LoginData() {
    return *Game().online->LoginManager().loginData;
}

// Turns true with the first accepted login; a later login that fails does not turn it back.
bool LoginManager::HasLoginData() {
    return Game().online->LoginManager()._loggedIn;
}

void LoginManager::Login(const OnSuccess<LoginDataResponse>& onSucces, const OnFail& onFail) {
    base::Log::Info("[LoginManager] RequestLogInAction : start login with device id {}", OnlineConstants::DeviceID());
    Requests().Login(
        Guarded([this, onSucces, onFail](const LoginDataResponse& data) { OnLoginAnswered(data, onSucces, onFail); }),
        onFail);
}

// Assigns into the existing object and keeps the pointer, so requests already sharing that object
// see the new values as well.
void LoginManager::OnLoginAnswered(const LoginDataResponse& data, const OnSuccess<LoginDataResponse>& onSucces,
                                   const OnFail& onFail) {
    // Checked before anything is stored: a refused identity leaves the login data and the
    // session's ids as they were, and reaches the caller as a JSON error.
    if (!HasUsableIdentity(data)) {
        base::Log::Warning("[LoginManager] The login gave a user id or a ticket that cannot be used");
        base::CallIfSet(onFail, ServerResponseConstants::SERVER_JSON_ERROR);
        return;
    }
    base::Log::Info("[LoginManager] RequestLogInAction : login succesfull with response :LoginDataResponse");
    *loginData = data;
    _loggedIn = true;
    OnlineConstants::UserId = data.user._id;
    OnlineConstants::TicketNo = data.TicketNo;
    OnlineConstants::AccountDeviceId = data.user.account_device_id;
    base::CallIfSet(onSucces, *loginData);
}

// Starts the count afresh and replaces the former batch. Bodies set through UpdateLoginData go
// with the old requests, so the new ones carry their initial bodies again.
void LoginManager::RequestLoginData() {
    requestsAreHandled = false;
    progressIndex = 0;
    _progress = 0;
    requests = BuildBatch(loginData);
    RequestAll();
}

// Only this path passes OnRequestComplete, so a later refresh of one part does not move the
// progress.
void LoginManager::RequestAll() {
    for (const base::Ref<ILoginDataRequest>& request : requests) {
        request->Request(base::Bind(this, &LoginManager::OnRequestComplete));
    }
}

// Runs once per stored answer. With 26 requests each adds 1/26, so 13 answers give about 0.5.
// Completion is decided by the integer count, because the rounded float sum may miss 1 exactly. A
// refused request does not get here, so the batch then stays unhandled.
void LoginManager::OnRequestComplete() {
    ++progressIndex;
    _progress += 1.0f / static_cast<float>(requests.size());
    requestsAreHandled = progressIndex >= std::ssize(requests);
}

void LoginManager::UpdateLoginData(const std::string& url, const base::Action<>& callBack) {
    Resend(url, std::nullopt, callBack);
}

// Without a body the request goes out with the one it last had. For a URL that is not in the
// batch, or before a batch is built, it logs an error and returns without running the callback.
void LoginManager::Resend(const std::string& url, std::optional<std::string> body, const base::Action<>& callBack) {
    ILoginDataRequest* request = FindRequest(url);
    if (!request) {
        base::Log::Error("No request to {} was made at login", url);
        return;
    }
    if (body) {
        request->UpdatePostParameters(std::move(*body));
    }
    request->Request(callBack);
}

// Also false for a URL that is not in the batch.
bool LoginManager::IsUpdatingLoginData(const std::string& url) const {
    const ILoginDataRequest* request = FindRequest(url);
    return request && request->IsRequesting();
}

// Compares the whole URL and takes the first match. The pointer does not own the request and must
// not be kept across RequestLoginData, which replaces the list.
ILoginDataRequest* LoginManager::FindRequest(const std::string& url) const {
    const auto found = std::ranges::find_if(requests, [&url](const auto& request) { return request->URL() == url; });
    return found == requests.end() ? nullptr : found->Get();
}

}  // namespace tidecrown
