#include "model/store/vantoservices/vanto_services.h"

#include "base/log.h"
#include "platform/services/online_services_library.h"

namespace tidecrown::VantoServices {
namespace {

namespace native = platform::vantoservices;

/// Every call goes through here first, so that the callbacks are registered before the library can call them.
void Enter() {
    vantoservicesPINVOKE::EnsureInitialized();
}

template <class Wrapper>
std::shared_ptr<Wrapper> Owned(void* cPtr) {
    return cPtr ? std::make_shared<Wrapper>(cPtr, true) : nullptr;
}

template <class Wrapper>
std::shared_ptr<Wrapper> Borrowed(void* cPtr) {
    return cPtr ? std::make_shared<Wrapper>(cPtr, false) : nullptr;
}

/// After an operation that may fail, in place of its result.
template <class Result>
Result Checked(Result result) {
    SWIGPendingException::RaiseIfPending();
    return result;
}

std::string Text(const char* copy) {
    return vantoservicesPINVOKE::TakeText(copy);
}

template <class Same, class Getter>
bool SameText(const Same& self, const RootObject* other, Getter text) {
    const auto* same = dynamic_cast<const Same*>(other);
    return same && typeid(*same) == typeid(self) && (self.*text)() == (same->*text)();
}

}  // namespace

// Disposing a level deletes an owned object through that level's class, clears the owner flag, which the base levels
// share, and then lets the base levels clear their pointers.
#define DISPOSE_LEVEL(Class, Base)                    \
    void Class::Dispose() {                           \
        {                                             \
            const std::scoped_lock lock(swigLock);    \
            if (swigCPtr) {                           \
                if (swigCMemOwn) {                    \
                    swigCMemOwn = false;              \
                    Enter();                          \
                    native::delete_##Class(swigCPtr); \
                }                                     \
                swigCPtr = nullptr;                   \
            }                                         \
            swigDisposed = true;                      \
            Base::Dispose();                          \
        }                                             \
    }
#define DISPOSE_ROOT(Class, deleteFunction)    \
    void Class::Dispose() {                    \
        const std::scoped_lock lock(swigLock); \
        if (swigCPtr) {                        \
            if (swigCMemOwn) {                 \
                swigCMemOwn = false;           \
                Enter();                       \
                deleteFunction(swigCPtr);      \
            }                                  \
            swigCPtr = nullptr;                \
        }                                      \
        swigDisposed = true;                   \
    }
#define LEVEL_CONSTRUCTOR(Class, Base) \
    Class::Class(void* cPtr, bool cMemoryOwn) : Base(native::Class##_SWIGUpcast(cPtr), cMemoryOwn), swigCPtr(cPtr) {}
#define LEVEL(Class, Base)         \
    LEVEL_CONSTRUCTOR(Class, Base) \
    DISPOSE_LEVEL(Class, Base)

namespace {
void NoDelete(void* /*cPtr*/) {}
}  // namespace

DISPOSE_ROOT(RootObject, native::delete_RootObject)
DISPOSE_ROOT(RefCountedObject, native::delete_RefCountedObject)
DISPOSE_ROOT(std_BasicString_char, native::delete_std_BasicString_char)
DISPOSE_ROOT(std_vector_EventTypeInfo, native::delete_std_vector_EventTypeInfo)
// Only their static operations are used.
DISPOSE_ROOT(CredentialsTypeHelper, NoDelete)
DISPOSE_ROOT(PlatformHelper, NoDelete)

LEVEL(BasicString_char, std_BasicString_char)
LEVEL(String, RootObject)
LEVEL(EventTypeInfo, RootObject)
LEVEL(Vector_EventTypeInfo, std_vector_EventTypeInfo)
LEVEL(Guid, RootObject)
LEVEL(ApplicationId, Guid)
LEVEL(ProfileId, Guid)
LEVEL(GoogleAuthCode, String)
LEVEL(ErrorDetails, RootObject)
LEVEL(AsyncResultBase, RootObject)
LEVEL(AsyncResult_Empty, AsyncResultBase)
LEVEL(AsyncResult_String, AsyncResultBase)
LEVEL(AsyncResult_Map_Facade_AsyncResult_Empty, AsyncResultBase)
LEVEL(AsyncResultBatch_Facade_Empty, AsyncResult_Map_Facade_AsyncResult_Empty)
LEVEL(EventInfoBase, RefCountedObject)
LEVEL(EventInfoCustom, EventInfoBase)
LEVEL(PlayerCredentialsBase, RefCountedObject)
LEVEL(PlayerCredentials, PlayerCredentialsBase)
LEVEL(PlayerCredentialsSilent, PlayerCredentials)
LEVEL(SessionInfo, RefCountedObject)
LEVEL(AuthenticationClient, RootObject)
LEVEL(EventClient, RootObject)
LEVEL(EventsParams, RootObject)
LEVEL(GameConfigEvent, RootObject)
LEVEL(GameConfig, RootObject)
LEVEL(Facade, RootObject)
#undef LEVEL
#undef LEVEL_CONSTRUCTOR
#undef DISPOSE_LEVEL
#undef DISPOSE_ROOT

std::string std_BasicString_char::c_str() const {
    Enter();
    return Text(native::std_BasicString_char_c_str(swigCPtr));
}

String::String(const char* textUTF8) : String((Enter(), native::new_String__SWIG_1(textUTF8)), true) {}

std::string String::getUtf8() const {
    Enter();
    return Text(native::String_getUtf8(swigCPtr));
}

std::shared_ptr<BasicString_char> String::getAnsi() const {
    Enter();
    return Owned<BasicString_char>(native::String_getAnsi(swigCPtr));
}

bool String::Equals(const RootObject* other) const {
    return SameText(*this, other, &String::getUtf8);
}

Vector_EventTypeInfo::Vector_EventTypeInfo()
    : Vector_EventTypeInfo((Enter(), native::new_Vector_EventTypeInfo__SWIG_0()), true) {}

int Vector_EventTypeInfo::size() const {
    Enter();
    return native::Vector_EventTypeInfo_size(swigCPtr);
}

std::shared_ptr<EventTypeInfo> Vector_EventTypeInfo::getitem(int index) const {
    Enter();
    return Checked(Borrowed<EventTypeInfo>(native::Vector_EventTypeInfo_getitem(swigCPtr, index)));
}

std::string Guid::getTextUtf8() const {
    Enter();
    return Text(native::Guid_getTextUtf8(swigCPtr));
}

ApplicationId::ApplicationId(const std::string& guidText)
    : ApplicationId((Enter(), native::new_ApplicationId__SWIG_2(guidText.c_str())), true) {}

bool ApplicationId::Equals(const RootObject* other) const {
    return SameText(*this, other, &Guid::getTextUtf8);
}

bool ProfileId::Equals(const RootObject* other) const {
    return SameText(*this, other, &Guid::getTextUtf8);
}

GoogleAuthCode::GoogleAuthCode(const String& value)
    : GoogleAuthCode((Enter(), native::new_GoogleAuthCode__SWIG_1(String::getCPtr(&value))), true) {
    SWIGPendingException::RaiseIfPending();
}

int ErrorDetails::m_code() const {
    Enter();
    return native::ErrorDetails_m_code_get(swigCPtr);
}

std::shared_ptr<String> ErrorDetails::m_description() const {
    Enter();
    return Borrowed<String>(native::ErrorDetails_m_description_get(swigCPtr));
}

bool AsyncResultBase::isProcessing() const {
    Enter();
    return native::AsyncResultBase_isProcessing(swigCPtr);
}

bool AsyncResultBase::hasSucceeded() const {
    Enter();
    return native::AsyncResultBase_hasSucceeded(swigCPtr);
}

bool AsyncResultBase::hasFailed() const {
    Enter();
    return native::AsyncResultBase_hasFailed(swigCPtr);
}

std::shared_ptr<ErrorDetails> AsyncResultBase::getError() const {
    Enter();
    return Borrowed<ErrorDetails>(native::AsyncResultBase_getError(swigCPtr));
}

std::shared_ptr<String> AsyncResult_String::getResult() const {
    Enter();
    return Borrowed<String>(native::AsyncResult_String_getResult(swigCPtr));
}

EventInfoCustom::EventInfoCustom(const String& name, const String& customDataJson)
    : EventInfoCustom(
          (Enter(), native::new_EventInfoCustom__SWIG_0(String::getCPtr(&name), String::getCPtr(&customDataJson))),
          true) {
    SWIGPendingException::RaiseIfPending();
}

EventInfoCustom::EventInfoCustom(const String& name)
    : EventInfoCustom((Enter(), native::new_EventInfoCustom__SWIG_1(String::getCPtr(&name))), true) {
    SWIGPendingException::RaiseIfPending();
}

PlayerCredentials::PlayerCredentials(const String& email, const String& password)
    : PlayerCredentials(
          (Enter(), native::new_PlayerCredentials__SWIG_1(String::getCPtr(&email), String::getCPtr(&password))), true) {
    SWIGPendingException::RaiseIfPending();
}

PlayerCredentialsSilent::PlayerCredentialsSilent()
    : PlayerCredentialsSilent((Enter(), native::new_PlayerCredentialsSilent()), true) {}

std::shared_ptr<ProfileId> SessionInfo::getProfileId() const {
    Enter();
    return Borrowed<ProfileId>(native::SessionInfo_getProfileId(swigCPtr));
}

std::shared_ptr<String> SessionInfo::getNameOnPlatform() const {
    Enter();
    return Borrowed<String>(native::SessionInfo_getNameOnPlatform(swigCPtr));
}

std::shared_ptr<SessionInfo> AuthenticationClient::getSessionInfo() const {
    Enter();
    return Owned<SessionInfo>(native::AuthenticationClient_getSessionInfo(swigCPtr));
}

PushEventResult EventClient::pushEvent(const EventInfoBase& gameEvent) const {
    Enter();
    return Checked(
        static_cast<PushEventResult>(native::EventClient_pushEvent(swigCPtr, EventInfoBase::getCPtr(&gameEvent))));
}

std::shared_ptr<AsyncResult_String> EventClient::popUnsentEvents(const String& previousSessions) const {
    Enter();
    // A failure drops the new result, which then deletes its object.
    auto result =
        Owned<AsyncResult_String>(native::EventClient_popUnsentEvents(swigCPtr, String::getCPtr(&previousSessions)));
    return Checked(std::move(result));
}

EventsParams::EventsParams(const String& playerStartEventCustomData, const String& previousEventSessions)
    : EventsParams((Enter(), native::new_EventsParams__SWIG_0(String::getCPtr(&playerStartEventCustomData),
                                                              String::getCPtr(&previousEventSessions))),
                   true) {
    SWIGPendingException::RaiseIfPending();
}

GameConfigEvent::GameConfigEvent(const String& gameStartEventGameVersion,
                                 const Vector_EventTypeInfo& eventTypesForSaveGame,
                                 const String& gameStartEventCustomData)
    : GameConfigEvent(
          (Enter(), native::new_GameConfigEvent__SWIG_3(String::getCPtr(&gameStartEventGameVersion),
                                                        Vector_EventTypeInfo::getCPtr(&eventTypesForSaveGame),
                                                        String::getCPtr(&gameStartEventCustomData))),
          true) {
    SWIGPendingException::RaiseIfPending();
}

void GameConfigEvent::set_m_gameSku(const String& value) const {
    Enter();
    native::GameConfigEvent_m_gameSku_set(swigCPtr, String::getCPtr(&value));
}

GameConfig::GameConfig(const ApplicationId& applicationId, const String& applicationBuildId,
                       const GameConfigEvent& gameConfigEvent)
    : GameConfig(
          (Enter(), native::new_GameConfig__SWIG_2(Guid::getCPtr(&applicationId), String::getCPtr(&applicationBuildId),
                                                   GameConfigEvent::getCPtr(&gameConfigEvent))),
          true) {
    SWIGPendingException::RaiseIfPending();
}

Facade::Facade() : Facade((Enter(), native::new_Facade()), true) {}

std::shared_ptr<AsyncResult_Empty> Facade::createSession(const PlayerCredentialsBase* credentials,
                                                         const EventsParams& eventsParams) const {
    Enter();
    auto result = Owned<AsyncResult_Empty>(native::Facade_createSession__SWIG_4(
        swigCPtr, PlayerCredentialsBase::getCPtr(credentials), EventsParams::getCPtr(&eventsParams)));
    return Checked(std::move(result));
}

std::shared_ptr<AsyncResult_Empty> Facade::deleteSession() const {
    Enter();
    return Owned<AsyncResult_Empty>(native::Facade_deleteSession(swigCPtr));
}

std::shared_ptr<AuthenticationClient> Facade::getAuthenticationClient() const {
    Enter();
    return Borrowed<AuthenticationClient>(native::Facade_getAuthenticationClient(swigCPtr));
}

std::shared_ptr<EventClient> Facade::getEventClient() const {
    Enter();
    return Borrowed<EventClient>(native::Facade_getEventClient(swigCPtr));
}

std::shared_ptr<String> CredentialsTypeHelper::getGoogleToken(const GoogleAuthCode& authCode) {
    Enter();
    auto token = Owned<String>(native::CredentialsTypeHelper_getGoogleToken(GoogleAuthCode::getCPtr(&authCode)));
    return Checked(std::move(token));
}

std::shared_ptr<AsyncResultBatch_Facade_Empty> PlatformHelper::changeState(State toState) {
    Enter();
    return Owned<AsyncResultBatch_Facade_Empty>(native::PlatformHelper_changeState(static_cast<int>(toState)));
}

std::shared_ptr<String> PlatformHelper::getDeviceId() {
    Enter();
    return Owned<String>(native::PlatformHelper_getDeviceId());
}

void vantoservices::initializeSdk() {
    Enter();
    native::initializeSdk__SWIG_2();
    base::Log::Info("[Vantoservices] The engine's own player is used; its activity goes to the SDK");
    base::Log::Info("Injecting current Activity to VantoServices SDK...");
    base::Log::Info("VantoServices SDK init done: {}", 0);
}

ConfigureResult vantoservices::configureSdk(const GameConfig& gameConfig) {
    Enter();
    return Checked(static_cast<ConfigureResult>(native::configureSdk__SWIG_1(GameConfig::getCPtr(&gameConfig))));
}

UninitializeResult vantoservices::uninitializeSdk() {
    Enter();
    return static_cast<UninitializeResult>(native::uninitializeSdk());
}

std::string vantoservices::SDK_FILE() {
    Enter();
    return Text(native::vantoservices_SDK_FILE_get());
}

int vantoservices::SDK_LINE() {
    return native::vantoservices_SDK_LINE_get();
}

int vantoservices::NULL_() {
    return native::vantoservices_NULL_get();
}

std::string vantoservices::CHINA_URL_PREFIX() {
    Enter();
    return Text(native::vantoservices_CHINA_URL_PREFIX_get());
}

std::string vantoservices::CHINA_URL_SUFFIX() {
    Enter();
    return Text(native::vantoservices_CHINA_URL_SUFFIX_get());
}

}  // namespace tidecrown::VantoServices
