/*
 * Simulates an online-services SDK in memory behind flat functions, and records in an answers file
 * what it was told. A caller registers the callbacks, configures the module, creates a facade and
 * then a session, and pushes events through the facade's event client. Deliver either appends
 * events to the file or hands them back as unsent; popUnsentEvents turns those into JSON text,
 * which a later session takes in through its events parameters. Objects cross the interface as
 * untyped pointers. One mutex guards the journal, the module's configuration and the file.
 */
#include "platform/services/online_services_library.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

#include <fmt/core.h>

#include "base/encoding.h"
#include "platform/device.h"
#include "platform/services/stand_in_file.h"

namespace platform::vantoservices {
namespace {

using base::json::Value;

// Recursive because locked functions call others that lock again: Facade_createSession__SWIG_4
// holds it while ChangeAnswers takes it. The mutex and the journal must stay declared above
// module, whose configuration uses both in its destructor at exit; these globals are destroyed in
// reverse order.
std::recursive_mutex libraryMutex;  // the library's own state and its file
LibraryJournal journal;

struct Callbacks {
    ExceptionCallback messages[11] = {};
    ExceptionArgumentCallback arguments[3] = {};
    StringCallback string = nullptr;
    WStringCallback wstring = nullptr;
} callbacks;

// The values index Callbacks::messages, and registration copies its arguments there in this same
// order, so the two orders must change together.
enum MessageKind {
    Application,
    Arithmetic,
    DivideByZero,
    IndexOutOfRange,
    InvalidCast,
    InvalidOperation,
    IO,
    NullReference,
    OutOfMemory,
    Overflow,
    System
};
enum ArgumentKind { Argument, ArgumentNull, ArgumentOutOfRange };

void Fail(MessageKind kind, const std::string& message) {
    if (callbacks.messages[kind]) {
        callbacks.messages[kind](message.c_str());
    }
}

void FailArgument(ArgumentKind kind, const std::string& message, const char* parameter) {
    if (callbacks.arguments[kind]) {
        callbacks.arguments[kind](message.c_str(), parameter);
    }
}

/// Tests make an operation fail on purpose.
void MaybeFail(std::string_view operation) {
    // Reports at most once per SetFailNext, since a match clears the name; an operation with
    // another name leaves it waiting. Nothing is returned, so the calling operation carries on
    // after the report: a pushEvent that fails this way still goes on to handle its event.
    const std::scoped_lock lock(libraryMutex);
    if (journal.failNext != operation) {
        return;
    }
    journal.failNext.clear();
    Fail(InvalidOperation, fmt::format("{} failed", operation));
    if (std::exchange(journal.twice, false)) {
        FailArgument(ArgumentNull, fmt::format("{} had nothing to work on", operation), "self");
    }
}

const char* Returned(const std::string& text) {
    return callbacks.string ? callbacks.string(text.c_str()) : nullptr;
}

// The library's objects.

struct RootObject {
    // Embedded objects count too, as they also derive from RootObject: a new Facade adds 3, for
    // itself and its two clients, and a SessionInfo adds 3, for itself, its profile and its name.
    RootObject() {
        const std::scoped_lock lock(libraryMutex);
        ++journal.liveObjects;
    }
    // This rules out copies of the derived classes as well, so functions that need one transfer
    // the fields one by one.
    RootObject(const RootObject&) = delete;
    virtual ~RootObject() {
        const std::scoped_lock lock(libraryMutex);
        --journal.liveObjects;
    }
};

struct RefCountedObject : RootObject {};
struct std_BasicString_char : RootObject {
    std::string text;
};
struct BasicString_char : std_BasicString_char {};
struct std_vector_EventTypeInfo : RootObject {};
struct Vector_EventTypeInfo : std_vector_EventTypeInfo {};

struct Guid : RootObject {
    std::string text;
};
struct ApplicationId : Guid {};
struct ProfileId : Guid {};

struct String : RootObject {
    std::string utf8;
};
struct GoogleAuthCode : String {};

struct ErrorDetails : RootObject {
    int code = 0;
    std::optional<String> description;
};

struct AsyncResultBase : RootObject {
    int pollsLeft = 2;
    bool succeeded = true;
    ErrorDetails error;

    // Each call uses up a poll. From 2, the first two calls return true and leave 1 and 0; the
    // third returns false and leaves -1. The outcome functions wait for a value below zero, so a
    // result counts as finished only after a call has returned false.
    bool Processing() {
        const std::scoped_lock lock(libraryMutex);
        return pollsLeft-- > 0;
    }
};
struct AsyncResult_Empty : AsyncResultBase {};
struct AsyncResult_String : AsyncResultBase {
    String result;
};
struct AsyncResult_Map_Facade_AsyncResult_Empty : AsyncResultBase {};
struct AsyncResultBatch_Facade_Empty : AsyncResult_Map_Facade_AsyncResult_Empty {};

struct EventTypeInfo : RootObject {};
struct EventInfoBase : RefCountedObject {
    std::string name;
    std::string data;
};
struct EventInfoCustom : EventInfoBase {};

struct PlayerCredentialsBase : RefCountedObject {};
struct PlayerCredentials : PlayerCredentialsBase {
    std::string email;
    std::string password;
};
struct PlayerCredentialsSilent : PlayerCredentials {};

struct SessionInfo : RefCountedObject {
    ProfileId profile;
    String name;
};

struct EventsParams : RootObject {
    std::string playerStart;
    std::string previous;
};

struct GameConfigEvent : RootObject {
    std::string gameVersion;
    std::string customData;
    std::string gameSku;
};
struct GameConfig : RootObject {
    std::string applicationId;
    std::string buildId;
    GameConfigEvent event;
};

struct EventClient : RootObject {
    bool open = false;
    std::string profile;
    std::vector<DeliveredEvent> unsent;  // held back in this session
};
struct AuthenticationClient : RootObject {
    std::optional<SessionInfo> session;
};
struct Facade : RootObject {
    AuthenticationClient authentication;
    EventClient events;
};

struct Module {
    bool initialized = false;
    std::optional<GameConfig> config;
};
Module module;

// Checks nothing: the pointer must have been made from a T, or have been converted by the upcast
// function that leads to T.
template <class T>
T* As(void* self) {
    return static_cast<T*>(self);
}

template <class T>
void Delete(void* self, const char* name) {
    {
        // The name is recorded even for a null pointer, for which the delete below does nothing.
        const std::scoped_lock lock(libraryMutex);
        journal.deleted.emplace_back(name);
    }
    delete As<T>(self);
}

OnlineServicesAnswers ReadAnswers() {
    const std::scoped_lock lock(libraryMutex);
    return ReadStandIn<OnlineServicesAnswers>();
}

/// The file keeps the latest events and states that the services were told, enough to look back over the last few
/// sessions: it is read and written whole at every event, so a record of all that a player ever did would make every
/// event cost more than the one before.
constexpr size_t KEPT_OF_EACH = 100;

// Drops from the front, where the oldest items are: of 103 items the first 3 go and the last 100
// stay in order.
template <class Item>
void KeepLatest(std::vector<Item>& items) {
    if (items.size() > KEPT_OF_EACH) {
        items.erase(items.begin(), items.end() - static_cast<std::ptrdiff_t>(KEPT_OF_EACH));
    }
}

// Holds the lock from reading to writing, so that two threads cannot both start from the same
// contents and lose one change. The change itself must not call ChangeAnswers: the recursive lock
// would let it in, and the outer write would then overwrite the inner one.
template <class Change>
void ChangeAnswers(Change change) {
    const std::scoped_lock lock(libraryMutex);
    auto answers = ReadStandIn<OnlineServicesAnswers>();
    change(answers);
    KeepLatest(answers.delivered);
    KeepLatest(answers.states);
    WriteStandIn(answers);
}

std::string DeviceId() {
    return "dev-" + base::Sha256Hex(Device::UniqueId()).substr(0, 16);
}

/// Unsent events travel as a JSON array; anything else holds none.
std::vector<DeliveredEvent> ReadEvents(const std::string& text) {
    return base::json::TryDecode<std::vector<DeliveredEvent>>(text).value_or(std::vector<DeliveredEvent>{});
}

/// Sends what has not arrived yet, or keeps it when delivery is held back. Returns what is kept.
std::vector<DeliveredEvent> Deliver(std::vector<DeliveredEvent> events) {
    std::vector<DeliveredEvent> kept;
    ChangeAnswers([&](OnlineServicesAnswers& answers) {
        // The ids of events already in the file let a repeated one be dropped: it is neither added
        // again nor kept. KeepLatest limits this comparison to the latest 100.
        std::set<std::string> arrived;
        for (const DeliveredEvent& event : answers.delivered) {
            arrived.insert(event.id);
        }
        for (DeliveredEvent& event : events) {
            if (arrived.contains(event.id)) {
                continue;
            }
            if (answers.holdBackDelivery) {
                kept.push_back(std::move(event));
            } else {
                // The id has to be noted before the move, which may leave the event's id empty.
                // Noting it also drops a second event with the same id later in this batch.
                arrived.insert(event.id);
                answers.delivered.push_back(std::move(event));
            }
        }
    });
    return kept;
}

DeliveredEvent NewEvent(std::string name, std::string data, std::string profile) {
    // The fresh random id is what Deliver compares, so two events with equal name and data still
    // count as different.
    return {base::SecureRandomHex(8), std::move(name), std::move(data), std::move(profile)};
}

bool Present(void* self, const char* operation) {
    if (!self) {
        Fail(NullReference, fmt::format("{}: the object is null", operation));
    }
    return self != nullptr;
}

}  // namespace

LibraryJournal ReadJournal() {
    const std::scoped_lock lock(libraryMutex);
    return journal;
}

void SetFailNext(std::string operation, bool twice) {
    const std::scoped_lock lock(libraryMutex);
    journal.failNext = std::move(operation);
    journal.twice = twice;
}

void SWIGRegisterExceptionCallbacks_vantoservices(ExceptionCallback application, ExceptionCallback arithmetic,
                                                  ExceptionCallback divideByZero, ExceptionCallback indexOutOfRange,
                                                  ExceptionCallback invalidCast, ExceptionCallback invalidOperation,
                                                  ExceptionCallback io, ExceptionCallback nullReference,
                                                  ExceptionCallback outOfMemory, ExceptionCallback overflow,
                                                  ExceptionCallback system) {
    const ExceptionCallback all[] = {application, arithmetic,       divideByZero, indexOutOfRange,
                                     invalidCast, invalidOperation, io,           nullReference,
                                     outOfMemory, overflow,         system};
    std::ranges::copy(all, callbacks.messages);
}

void SWIGRegisterExceptionArgumentCallbacks_vantoservices(ExceptionArgumentCallback argument,
                                                          ExceptionArgumentCallback argumentNull,
                                                          ExceptionArgumentCallback argumentOutOfRange) {
    callbacks.arguments[Argument] = argument;
    callbacks.arguments[ArgumentNull] = argumentNull;
    callbacks.arguments[ArgumentOutOfRange] = argumentOutOfRange;
}

void SWIGRegisterStringCallback_vantoservices(StringCallback callback) {
    callbacks.string = callback;
}

void SWIGRegisterWStringCallback_vantoservices(WStringCallback callback) {
    callbacks.wstring = callback;
}

void initializeSdk__SWIG_2() {
    const std::scoped_lock lock(libraryMutex);
    module.initialized = true;
}

// Returns 0 for success, 1 for a missing configuration or unsuitable application id and 2 for an
// empty build id. On a refusal both the file and an earlier configuration stay as they were.
int configureSdk__SWIG_1(void* gameConfig) {
    constexpr int SUCCESS = 0;
    constexpr int APPLICATION_ID_NOT_VALID = 1;
    constexpr int BUILD_ID_NOT_VALID = 2;

    MaybeFail("configureSdk");
    if (!Present(gameConfig, "configureSdk")) {
        return APPLICATION_ID_NOT_VALID;
    }
    const GameConfig& config = *As<GameConfig>(gameConfig);
    // Length of a GUID in text form, 32 digits and 4 hyphens; an id made from a null text is empty
    // and fails here.
    if (config.applicationId.size() != 36) {
        return APPLICATION_ID_NOT_VALID;
    }
    if (config.buildId.empty()) {
        return BUILD_ID_NOT_VALID;
    }
    ChangeAnswers([&](OnlineServicesAnswers& answers) {
        answers.gameSku = config.event.gameSku;
        answers.gameStartData = config.event.customData;
        answers.buildId = config.buildId;
    });
    const std::scoped_lock lock(libraryMutex);
    // A new configuration replaces an earlier one whole. The fields are copied, so the caller may
    // delete its own object afterwards.
    module.config.emplace();
    module.config->applicationId = config.applicationId;
    module.config->buildId = config.buildId;
    module.config->event.gameVersion = config.event.gameVersion;
    module.config->event.customData = config.event.customData;
    module.config->event.gameSku = config.event.gameSku;
    return SUCCESS;
}

int uninitializeSdk() {
    constexpr int COMPLETE = 0;
    const std::scoped_lock lock(libraryMutex);
    module.initialized = false;
    // Removing the configuration makes later sessions fail with 412, while a session already open
    // keeps accepting events, since EventClient_pushEvent looks only at the client's own flag.
    module.config.reset();
    return COMPLETE;
}

// The upcast goes by way of Class first: a direct cast from void* to Base* would take over the
// address without any adjustment that a base class may need. A null pointer stays null.
#define DELETE_AND_UPCAST(Class, Base)              \
    void delete_##Class(void* self) {               \
        Delete<Class>(self, "delete_" #Class);      \
    }                                               \
    void* Class##_SWIGUpcast(void* self) {          \
        return static_cast<Base*>(As<Class>(self)); \
    }
#define DELETE_ONLY(Class)                     \
    void delete_##Class(void* self) {          \
        Delete<Class>(self, "delete_" #Class); \
    }
DELETE_ONLY(RootObject)
DELETE_ONLY(RefCountedObject)
DELETE_ONLY(std_BasicString_char)
DELETE_ONLY(std_vector_EventTypeInfo)
DELETE_AND_UPCAST(Guid, RootObject)
DELETE_AND_UPCAST(ApplicationId, Guid)
DELETE_AND_UPCAST(ProfileId, Guid)
DELETE_AND_UPCAST(AsyncResultBase, RootObject)
DELETE_AND_UPCAST(AsyncResult_Empty, AsyncResultBase)
DELETE_AND_UPCAST(AsyncResult_String, AsyncResultBase)
DELETE_AND_UPCAST(AsyncResult_Map_Facade_AsyncResult_Empty, AsyncResultBase)
DELETE_AND_UPCAST(AsyncResultBatch_Facade_Empty, AsyncResult_Map_Facade_AsyncResult_Empty)
DELETE_AND_UPCAST(AuthenticationClient, RootObject)
DELETE_AND_UPCAST(ErrorDetails, RootObject)
DELETE_AND_UPCAST(EventClient, RootObject)
DELETE_AND_UPCAST(EventsParams, RootObject)
DELETE_AND_UPCAST(EventTypeInfo, RootObject)
DELETE_AND_UPCAST(Facade, RootObject)
DELETE_AND_UPCAST(GameConfig, RootObject)
DELETE_AND_UPCAST(GameConfigEvent, RootObject)
DELETE_AND_UPCAST(String, RootObject)
DELETE_AND_UPCAST(GoogleAuthCode, String)
DELETE_AND_UPCAST(EventInfoBase, RefCountedObject)
DELETE_AND_UPCAST(EventInfoCustom, EventInfoBase)
DELETE_AND_UPCAST(PlayerCredentialsBase, RefCountedObject)
DELETE_AND_UPCAST(PlayerCredentials, PlayerCredentialsBase)
DELETE_AND_UPCAST(PlayerCredentialsSilent, PlayerCredentials)
DELETE_AND_UPCAST(SessionInfo, RefCountedObject)
DELETE_AND_UPCAST(BasicString_char, std_BasicString_char)
DELETE_AND_UPCAST(Vector_EventTypeInfo, std_vector_EventTypeInfo)
#undef DELETE_AND_UPCAST
#undef DELETE_ONLY

void* new_ApplicationId__SWIG_2(const char* guidText) {
    auto* id = new ApplicationId;
    id->text = guidText ? guidText : "";
    return id;
}

const char* Guid_getTextUtf8(void* self) {
    return Present(self, "Guid.getTextUtf8") ? Returned(As<Guid>(self)->text) : nullptr;
}

bool AsyncResultBase_isProcessing(void* self) {
    return Present(self, "AsyncResultBase.isProcessing") && As<AsyncResultBase>(self)->Processing();
}

bool AsyncResultBase_hasSucceeded(void* self) {
    // False until polling has ended, and the same goes for hasFailed, so both being false means
    // not finished yet rather than failed.
    return Present(self, "AsyncResultBase.hasSucceeded") && As<AsyncResultBase>(self)->pollsLeft < 0 &&
           As<AsyncResultBase>(self)->succeeded;
}

bool AsyncResultBase_hasFailed(void* self) {
    return Present(self, "AsyncResultBase.hasFailed") && As<AsyncResultBase>(self)->pollsLeft < 0 &&
           !As<AsyncResultBase>(self)->succeeded;
}

void* AsyncResultBase_getError(void* self) {
    // Points into the result itself, so it becomes invalid when the result is deleted and must not
    // be passed to a delete function. The same holds for the other getters that return the address
    // of a member.
    return Present(self, "AsyncResultBase.getError") ? &As<AsyncResultBase>(self)->error : nullptr;
}

void* AsyncResult_String_getResult(void* self) {
    return Present(self, "AsyncResult_String.getResult") ? &As<AsyncResult_String>(self)->result : nullptr;
}

int ErrorDetails_m_code_get(void* self) {
    return Present(self, "ErrorDetails.m_code") ? As<ErrorDetails>(self)->code : 0;
}

void* ErrorDetails_m_description_get(void* self) {
    if (!Present(self, "ErrorDetails.m_description")) {
        return nullptr;
    }
    // Only a failed session fills in a description, so a successful result gives null here.
    auto& description = As<ErrorDetails>(self)->description;
    return description ? &*description : nullptr;
}

void* new_Facade() {
    return new Facade;
}

// Credentials are only tested for presence; their kind and contents play no part. A null argument
// gives a null result, while a refused session gives a result object that reports failure after
// polling.
void* Facade_createSession__SWIG_4(void* self, void* credentials, void* eventsParams) {
    MaybeFail("createSession");
    if (!Present(self, "Facade.createSession") || !Present(eventsParams, "Facade.createSession")) {
        return nullptr;
    }
    if (!credentials) {
        FailArgument(ArgumentNull, "A session needs credentials", "credentials");
        return nullptr;
    }
    auto* result = new AsyncResult_Empty;
    Facade& facade = *As<Facade>(self);
    const OnlineServicesAnswers answers = ReadAnswers();
    const std::scoped_lock lock(libraryMutex);
    if (answers.refuseSessions || !module.config) {
        result->succeeded = false;
        // A missing configuration decides the code first: 412 without one, even if sessions are
        // refused too, and 401 only when there is one.
        result->error.code = module.config ? 401 : 412;
        result->error.description.emplace().utf8 = module.config ? "The session was refused" : "Not configured";
        return result;
    }
    // With no earlier session the hashed text ends in ":0", after one in ":1", so the count gives
    // each session its own profile, made of "profile-" and 12 hex digits.
    const std::string profile =
        "profile-" + base::Sha256Hex(fmt::format("{}:{}", DeviceId(), answers.sessions)).substr(0, 12);
    facade.authentication.session.emplace();
    facade.authentication.session->profile.text = profile;
    // Skips the 8 characters of "profile-": for "profile-4f0a91c2d3e5" the name is "Player 4f0a".
    facade.authentication.session->name.utf8 = "Player " + profile.substr(8, 4);
    facade.events.open = true;
    facade.events.profile = profile;
    ChangeAnswers([](OnlineServicesAnswers& stored) { ++stored.sessions; });

    const EventsParams& parameters = *As<EventsParams>(eventsParams);
    // Events left over from earlier sessions go first, so they reach the file ahead of the two
    // start events. They keep their old ids and profiles.
    std::vector<DeliveredEvent> events = ReadEvents(parameters.previous);
    events.push_back(NewEvent("game_start", module.config->event.customData, profile));
    events.push_back(NewEvent("player_start", parameters.playerStart, profile));
    facade.events.unsent = Deliver(std::move(events));
    return result;
}

void* Facade_deleteSession(void* self) {
    if (!Present(self, "Facade.deleteSession")) {
        return nullptr;
    }
    const std::scoped_lock lock(libraryMutex);
    Facade& facade = *As<Facade>(self);
    facade.authentication.session.reset();
    // Unsent events are left in place, so popUnsentEvents can still collect them after the session
    // has ended.
    facade.events.open = false;
    return new AsyncResult_Empty;
}

void* Facade_getAuthenticationClient(void* self) {
    return Present(self, "Facade.getAuthenticationClient") ? &As<Facade>(self)->authentication : nullptr;
}

void* Facade_getEventClient(void* self) {
    return Present(self, "Facade.getEventClient") ? &As<Facade>(self)->events : nullptr;
}

void* AuthenticationClient_getSessionInfo(void* self) {
    if (!Present(self, "AuthenticationClient.getSessionInfo")) {
        return nullptr;
    }
    const auto& session = As<AuthenticationClient>(self)->session;
    // The copy belongs to the caller, who deletes it. Without a session it has an empty profile id
    // and name, so null means only that self was null.
    auto* copy = new SessionInfo;
    if (session) {
        copy->profile.text = session->profile.text;
        copy->name.utf8 = session->name.utf8;
    }
    return copy;
}

void* SessionInfo_getProfileId(void* self) {
    return Present(self, "SessionInfo.getProfileId") ? &As<SessionInfo>(self)->profile : nullptr;
}

void* SessionInfo_getNameOnPlatform(void* self) {
    return Present(self, "SessionInfo.getNameOnPlatform") ? &As<SessionInfo>(self)->name : nullptr;
}

// An event that is held back also counts as success; it joins the client's unsent events. The code
// 1 means a null argument or a client without an open session.
int EventClient_pushEvent(void* self, void* gameEvent) {
    constexpr int SUCCESS = 0;
    constexpr int CONTEXT_CREATION_INVALID = 1;

    MaybeFail("pushEvent");
    if (!Present(self, "EventClient.pushEvent") || !Present(gameEvent, "EventClient.pushEvent")) {
        return CONTEXT_CREATION_INVALID;
    }
    EventClient& client = *As<EventClient>(self);
    if (!client.open) {
        return CONTEXT_CREATION_INVALID;
    }
    const EventInfoBase& event = *As<EventInfoBase>(gameEvent);
    auto kept = Deliver({NewEvent(event.name, event.data, client.profile)});
    const std::scoped_lock lock(libraryMutex);
    std::ranges::move(kept, std::back_inserter(client.unsent));
    return SUCCESS;
}

// Makes one more attempt to deliver the events left from earlier sessions and from this one, and
// returns as a JSON array what is still held back. With 2 earlier events and 1 new one, the array
// has 3 entries under holdBackDelivery and none otherwise. The client gives up its events, so the
// caller has to keep the text and pass it to a later session.
void* EventClient_popUnsentEvents(void* self, void* previousSessions) {
    MaybeFail("popUnsentEvents");
    if (!Present(self, "EventClient.popUnsentEvents")) {
        return nullptr;
    }
    EventClient& client = *As<EventClient>(self);
    std::vector<DeliveredEvent> events = ReadEvents(previousSessions ? As<String>(previousSessions)->utf8 : "");
    {
        const std::scoped_lock lock(libraryMutex);
        std::ranges::move(std::exchange(client.unsent, {}), std::back_inserter(events));
    }
    auto* result = new AsyncResult_String;
    result->result.utf8 = base::json::Encode(Deliver(std::move(events)));
    return result;
}

void* new_EventInfoCustom__SWIG_0(void* name, void* customDataJson) {
    if (!name) {
        FailArgument(ArgumentNull, "An event needs a name", "name");
        return nullptr;
    }
    auto* event = new EventInfoCustom;
    event->name = As<String>(name)->utf8;
    event->data = customDataJson ? As<String>(customDataJson)->utf8 : "";
    // Bad data is reported, but the event is still made and returned, so the caller has to delete
    // it. Empty data counts as none and is not tested.
    if (!event->data.empty() && !base::json::TryDecode<Value>(event->data)) {
        FailArgument(Argument, "The custom data is not JSON", "customDataJson");
    }
    return event;
}

void* new_EventInfoCustom__SWIG_1(void* name) {
    return new_EventInfoCustom__SWIG_0(name, nullptr);
}

void* new_EventsParams__SWIG_0(void* playerStartEventCustomData, void* previousEventSessions) {
    auto* parameters = new EventsParams;
    parameters->playerStart = playerStartEventCustomData ? As<String>(playerStartEventCustomData)->utf8 : "";
    // Kept as text and parsed only when a session is created; text that is not an array of events
    // then counts as none.
    parameters->previous = previousEventSessions ? As<String>(previousEventSessions)->utf8 : "";
    return parameters;
}

void* new_GameConfigEvent__SWIG_3(void* gameStartEventGameVersion, void* eventTypesForSaveGame,
                                  void* gameStartEventCustomData) {
    // The list is only tested for presence. Without it a failure is reported, yet the event is
    // created all the same.
    if (!eventTypesForSaveGame) {
        FailArgument(ArgumentNull, "The event types are missing", "eventTypesForSaveGame");
    }
    auto* event = new GameConfigEvent;
    event->gameVersion = gameStartEventGameVersion ? As<String>(gameStartEventGameVersion)->utf8 : "";
    event->customData = gameStartEventCustomData ? As<String>(gameStartEventCustomData)->utf8 : "";
    return event;
}

// Has to be called before new_GameConfig__SWIG_2, which copies the SKU into the configuration; a
// later change would not reach it.
void GameConfigEvent_m_gameSku_set(void* self, void* value) {
    if (Present(self, "GameConfigEvent.m_gameSku")) {
        As<GameConfigEvent>(self)->gameSku = value ? As<String>(value)->utf8 : "";
    }
}

void* new_GameConfig__SWIG_2(void* applicationId, void* applicationBuildId, void* gameConfigEvent) {
    if (!applicationId || !gameConfigEvent) {
        FailArgument(ArgumentNull, "A configuration needs an application id and an event configuration",
                     applicationId ? "gameConfigEvent" : "applicationId");
        return nullptr;
    }
    auto* config = new GameConfig;
    config->applicationId = As<Guid>(applicationId)->text;
    // A null build id becomes an empty one, which configureSdk__SWIG_1 later refuses with 2.
    config->buildId = applicationBuildId ? As<String>(applicationBuildId)->utf8 : "";
    const GameConfigEvent& event = *As<GameConfigEvent>(gameConfigEvent);
    config->event.gameVersion = event.gameVersion;
    config->event.customData = event.customData;
    config->event.gameSku = event.gameSku;
    return config;
}

void* new_Vector_EventTypeInfo__SWIG_0() {
    return new Vector_EventTypeInfo;
}

// The vector has no storage and is always empty, which is why getitem fails for every index.
int Vector_EventTypeInfo_size(void* /*self*/) {
    return 0;
}

void* Vector_EventTypeInfo_getitem(void* /*self*/, int index) {
    Fail(IndexOutOfRange, fmt::format("No event type at {}", index));
    return nullptr;
}

void* new_String__SWIG_1(const char* textUTF8) {
    auto* text = new String;
    text->utf8 = textUTF8 ? textUTF8 : "";
    return text;
}

const char* String_getUtf8(void* self) {
    return Present(self, "String.getUtf8") ? Returned(As<String>(self)->utf8) : nullptr;
}

void* String_getAnsi(void* self) {
    if (!Present(self, "String.getAnsi")) {
        return nullptr;
    }
    auto* ansi = new BasicString_char;
    for (const char c : As<String>(self)->utf8) {
        ansi->text += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    }
    return ansi;
}

const char* std_BasicString_char_c_str(void* self) {
    return Present(self, "std_BasicString_char.c_str") ? Returned(As<std_BasicString_char>(self)->text) : nullptr;
}

void* new_GoogleAuthCode__SWIG_1(void* value) {
    if (!value) {
        FailArgument(ArgumentNull, "An auth code needs its value", "value");
        return nullptr;
    }
    auto* code = new GoogleAuthCode;
    code->utf8 = As<String>(value)->utf8;
    return code;
}

void* CredentialsTypeHelper_getGoogleToken(void* authCode) {
    if (!Present(authCode, "CredentialsTypeHelper.getGoogleToken")) {
        return nullptr;
    }
    auto* token = new String;
    // The hash makes equal codes give equal tokens.
    token->utf8 = "gtoken-" + base::Sha256Hex(As<String>(authCode)->utf8).substr(0, 16);
    return token;
}

void* new_PlayerCredentials__SWIG_1(void* email, void* password) {
    auto* credentials = new PlayerCredentials;
    credentials->email = email ? As<String>(email)->utf8 : "";
    credentials->password = password ? As<String>(password)->utf8 : "";
    // A missing address is reported, but the credentials are returned all the same and belong to
    // the caller.
    if (credentials->email.empty()) {
        FailArgument(Argument, "Credentials need an e-mail address", "email");
    }
    return credentials;
}

void* new_PlayerCredentialsSilent() {
    return new PlayerCredentialsSilent;
}

void* PlatformHelper_changeState(int toState) {
    constexpr const char* NAMES[] = {"Foreground", "Background", "Suspended"};
    MaybeFail("changeState");
    // The test guards the index into NAMES: 0 to 2 are valid, so 1 records "Background", while 3
    // is reported and gives null without touching the file.
    if (toState < 0 || toState > 2) {
        FailArgument(ArgumentOutOfRange, "No such state", "toState");
        return nullptr;
    }
    ChangeAnswers([&](OnlineServicesAnswers& answers) { answers.states.emplace_back(NAMES[toState]); });
    return new AsyncResultBatch_Facade_Empty;
}

void* PlatformHelper_getDeviceId() {
    auto* id = new String;
    id->utf8 = DeviceId();
    return id;
}

// The remaining getters answer with constants; their texts still pass through the string callback
// and are null until one is registered.
const char* vantoservices_SDK_FILE_get() {
    return Returned("vantoservices.cpp");
}

int vantoservices_SDK_LINE_get() {
    return 1;
}

int vantoservices_NULL_get() {
    return 0;
}

const char* vantoservices_CHINA_URL_PREFIX_get() {
    return Returned("cn-");
}

const char* vantoservices_CHINA_URL_SUFFIX_get() {
    return Returned(".cn");
}

}  // namespace platform::vantoservices
