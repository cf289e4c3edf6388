#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "base/enum_names.h"
#include "model/store/vantoservices/vantoservices_pinvoke.h"

/// The game's binding of the maker's online-services library: one wrapper class per library class.
///
/// A wrapper holds the library object's pointer once for each of its class levels, each converted for that level, and
/// owns the object or only borrows it. Disposing deletes an owned object once, through its own class's delete
/// function, and clears every level; a borrowed object is never deleted. A wrapper that is destroyed undisposed is
/// disposed then. Results are shared: whoever holds the last handle lets the wrapper go.
namespace tidecrown::VantoServices {

NAMED_ENUM(ConfigureResult, Success = 0, ApplicationIdNotValid, ApplicationBuildIdNotValid, EnvironmentNotValid,
           FirstPartyModulesNotLoaded);
NAMED_ENUM(PushEventResult, Success = 0, ContextCreationInvalid, ContextCreationButAlreadyExist,
           ContextDeletionButDoesNotExist, PopEndOfGameCalled, ENUM_END);
NAMED_ENUM(UninitializeResult, Complete = 0, InProgress);

/// The parts of a class that are the same at every level.
#define VANTOSERVICES_LEVEL(Class)                         \
public:                                                    \
    ~Class() override {                                    \
        if (!swigDisposed) {                               \
            Class::Dispose();                              \
        }                                                  \
    }                                                      \
    void Dispose() override;                               \
    [[nodiscard]] static void* getCPtr(const Class* obj) { \
        return obj ? obj->swigCPtr : nullptr;              \
    }                                                      \
                                                           \
private:                                                   \
    void* swigCPtr;                                        \
                                                           \
public:

/// Every root class holds the owner flag, shared by its levels, and the wrapper's lock.
#define VANTOSERVICES_ROOT(Class)                                                   \
public:                                                                             \
    Class(void* cPtr, bool cMemoryOwn) : swigCMemOwn(cMemoryOwn), swigCPtr(cPtr) {} \
    Class(const Class&) = delete;                                                   \
    Class& operator=(const Class&) = delete;                                        \
    virtual ~Class() {                                                              \
        if (!swigDisposed) {                                                        \
            Class::Dispose();                                                       \
        }                                                                           \
    }                                                                               \
    virtual void Dispose();                                                         \
    [[nodiscard]] static void* getCPtr(const Class* obj) {                          \
        return obj ? obj->swigCPtr : nullptr;                                       \
    }                                                                               \
    [[nodiscard]] bool OwnsObject() const {                                         \
        return swigCMemOwn;                                                         \
    }                                                                               \
                                                                                    \
protected:                                                                          \
    bool swigCMemOwn;                                                               \
    bool swigDisposed = false;                                                      \
    std::recursive_mutex swigLock;                                                  \
                                                                                    \
private:                                                                            \
    void* swigCPtr;                                                                 \
                                                                                    \
public:

class RootObject {
    VANTOSERVICES_ROOT(RootObject)
};

class RefCountedObject {
    VANTOSERVICES_ROOT(RefCountedObject)
};

class std_BasicString_char {
    VANTOSERVICES_ROOT(std_BasicString_char)
    [[nodiscard]] std::string c_str() const;
};

class BasicString_char : public std_BasicString_char {
    VANTOSERVICES_LEVEL(BasicString_char)
    BasicString_char(void* cPtr, bool cMemoryOwn);
};

class String : public RootObject {
    VANTOSERVICES_LEVEL(String)
    String(void* cPtr, bool cMemoryOwn);
    /// A copy of the text; none passes a null text.
    explicit String(const char* textUTF8);
    explicit String(const std::string& textUTF8) : String(textUTF8.c_str()) {}

    [[nodiscard]] std::string getUtf8() const;
    [[nodiscard]] std::shared_ptr<BasicString_char> getAnsi() const;
    explicit operator std::string() const { return getUtf8(); }
    /// Of the same class, with the same text.
    [[nodiscard]] bool Equals(const RootObject* other) const;
    [[nodiscard]] size_t GetHashCode() const { return std::hash<std::string>{}(getUtf8()); }
};

class std_vector_EventTypeInfo {
    VANTOSERVICES_ROOT(std_vector_EventTypeInfo)
};

class EventTypeInfo : public RootObject {
    VANTOSERVICES_LEVEL(EventTypeInfo)
    EventTypeInfo(void* cPtr, bool cMemoryOwn);
};

class Vector_EventTypeInfo : public std_vector_EventTypeInfo {
    VANTOSERVICES_LEVEL(Vector_EventTypeInfo)
    Vector_EventTypeInfo(void* cPtr, bool cMemoryOwn);
    Vector_EventTypeInfo();

    [[nodiscard]] int size() const;
    [[nodiscard]] std::shared_ptr<EventTypeInfo> getitem(int index) const;
};

class Guid : public RootObject {
    VANTOSERVICES_LEVEL(Guid)
    Guid(void* cPtr, bool cMemoryOwn);
    [[nodiscard]] std::string getTextUtf8() const;
};

class ApplicationId : public Guid {
    VANTOSERVICES_LEVEL(ApplicationId)
    ApplicationId(void* cPtr, bool cMemoryOwn);
    explicit ApplicationId(const std::string& guidText);
    [[nodiscard]] bool Equals(const RootObject* other) const;
    [[nodiscard]] size_t GetHashCode() const { return std::hash<std::string>{}(getTextUtf8()); }
};

class ProfileId : public Guid {
    VANTOSERVICES_LEVEL(ProfileId)
    ProfileId(void* cPtr, bool cMemoryOwn);
    [[nodiscard]] bool Equals(const RootObject* other) const;
    [[nodiscard]] size_t GetHashCode() const { return std::hash<std::string>{}(getTextUtf8()); }
};

class GoogleAuthCode : public String {
    VANTOSERVICES_LEVEL(GoogleAuthCode)
    GoogleAuthCode(void* cPtr, bool cMemoryOwn);
    explicit GoogleAuthCode(const String& value);
};

class ErrorDetails : public RootObject {
    VANTOSERVICES_LEVEL(ErrorDetails)
    ErrorDetails(void* cPtr, bool cMemoryOwn);
    [[nodiscard]] int m_code() const;
    /// None when the library gives no object.
    [[nodiscard]] std::shared_ptr<String> m_description() const;
};

class AsyncResultBase : public RootObject {
    VANTOSERVICES_LEVEL(AsyncResultBase)
    AsyncResultBase(void* cPtr, bool cMemoryOwn);
    [[nodiscard]] bool isProcessing() const;
    [[nodiscard]] bool hasSucceeded() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] std::shared_ptr<ErrorDetails> getError() const;
};

class AsyncResult_Empty : public AsyncResultBase {
    VANTOSERVICES_LEVEL(AsyncResult_Empty)
    AsyncResult_Empty(void* cPtr, bool cMemoryOwn);
};

class AsyncResult_String : public AsyncResultBase {
    VANTOSERVICES_LEVEL(AsyncResult_String)
    AsyncResult_String(void* cPtr, bool cMemoryOwn);
    [[nodiscard]] std::shared_ptr<String> getResult() const;
};

class AsyncResult_Map_Facade_AsyncResult_Empty : public AsyncResultBase {
    VANTOSERVICES_LEVEL(AsyncResult_Map_Facade_AsyncResult_Empty)
    AsyncResult_Map_Facade_AsyncResult_Empty(void* cPtr, bool cMemoryOwn);
};

class AsyncResultBatch_Facade_Empty : public AsyncResult_Map_Facade_AsyncResult_Empty {
    VANTOSERVICES_LEVEL(AsyncResultBatch_Facade_Empty)
    AsyncResultBatch_Facade_Empty(void* cPtr, bool cMemoryOwn);
};

class EventInfoBase : public RefCountedObject {
    VANTOSERVICES_LEVEL(EventInfoBase)
    EventInfoBase(void* cPtr, bool cMemoryOwn);
};

class EventInfoCustom : public EventInfoBase {
    VANTOSERVICES_LEVEL(EventInfoCustom)
    EventInfoCustom(void* cPtr, bool cMemoryOwn);
    EventInfoCustom(const String& name, const String& customDataJson);
    explicit EventInfoCustom(const String& name);
};

class PlayerCredentialsBase : public RefCountedObject {
    VANTOSERVICES_LEVEL(PlayerCredentialsBase)
    PlayerCredentialsBase(void* cPtr, bool cMemoryOwn);
};

class PlayerCredentials : public PlayerCredentialsBase {
    VANTOSERVICES_LEVEL(PlayerCredentials)
    PlayerCredentials(void* cPtr, bool cMemoryOwn);
    PlayerCredentials(const String& email, const String& password);
};

class PlayerCredentialsSilent : public PlayerCredentials {
    VANTOSERVICES_LEVEL(PlayerCredentialsSilent)
    PlayerCredentialsSilent(void* cPtr, bool cMemoryOwn);
    PlayerCredentialsSilent();
};

class SessionInfo : public RefCountedObject {
    VANTOSERVICES_LEVEL(SessionInfo)
    SessionInfo(void* cPtr, bool cMemoryOwn);
    [[nodiscard]] std::shared_ptr<ProfileId> getProfileId() const;
    [[nodiscard]] std::shared_ptr<String> getNameOnPlatform() const;
};

class AuthenticationClient : public RootObject {
    VANTOSERVICES_LEVEL(AuthenticationClient)
    AuthenticationClient(void* cPtr, bool cMemoryOwn);
    [[nodiscard]] std::shared_ptr<SessionInfo> getSessionInfo() const;
};

class EventClient : public RootObject {
    VANTOSERVICES_LEVEL(EventClient)
    EventClient(void* cPtr, bool cMemoryOwn);
    PushEventResult pushEvent(const EventInfoBase& gameEvent) const;
    std::shared_ptr<AsyncResult_String> popUnsentEvents(const String& previousSessions) const;
};

class EventsParams : public RootObject {
    VANTOSERVICES_LEVEL(EventsParams)
    EventsParams(void* cPtr, bool cMemoryOwn);
    EventsParams(const String& playerStartEventCustomData, const String& previousEventSessions);
};

class GameConfigEvent : public RootObject {
    VANTOSERVICES_LEVEL(GameConfigEvent)
    GameConfigEvent(void* cPtr, bool cMemoryOwn);
    GameConfigEvent(const String& gameStartEventGameVersion, const Vector_EventTypeInfo& eventTypesForSaveGame,
                    const String& gameStartEventCustomData);
    void set_m_gameSku(const String& value) const;
};

class GameConfig : public RootObject {
    VANTOSERVICES_LEVEL(GameConfig)
    GameConfig(void* cPtr, bool cMemoryOwn);
    GameConfig(const ApplicationId& applicationId, const String& applicationBuildId,
               const GameConfigEvent& gameConfigEvent);
};

class Facade : public RootObject {
    VANTOSERVICES_LEVEL(Facade)
    Facade(void* cPtr, bool cMemoryOwn);
    Facade();
    std::shared_ptr<AsyncResult_Empty> createSession(const PlayerCredentialsBase* credentials,
                                                     const EventsParams& eventsParams) const;
    std::shared_ptr<AsyncResult_Empty> deleteSession() const;
    [[nodiscard]] std::shared_ptr<AuthenticationClient> getAuthenticationClient() const;
    [[nodiscard]] std::shared_ptr<EventClient> getEventClient() const;
};

class CredentialsTypeHelper {
    VANTOSERVICES_ROOT(CredentialsTypeHelper)
    static std::shared_ptr<String> getGoogleToken(const GoogleAuthCode& authCode);
};

NAMED_ENUM(PlatformState, Foreground = 0, Background, Suspended, ENUM_END);

class PlatformHelper {
    VANTOSERVICES_ROOT(PlatformHelper)
    using State = PlatformState;

    static std::shared_ptr<AsyncResultBatch_Facade_Empty> changeState(State toState);
    static std::shared_ptr<String> getDeviceId();
};

/// The library's module functions and constants.
class vantoservices {
public:
    /// The library's own step; the Android activity that a phone would hand it is not needed here.
    static void initializeSdk();
    static ConfigureResult configureSdk(const GameConfig& gameConfig);
    static UninitializeResult uninitializeSdk();

    [[nodiscard]] static std::string SDK_FILE();
    [[nodiscard]] static int SDK_LINE();
    [[nodiscard]] static int NULL_();
    [[nodiscard]] static std::string CHINA_URL_PREFIX();
    [[nodiscard]] static std::string CHINA_URL_SUFFIX();
};

#undef VANTOSERVICES_LEVEL
#undef VANTOSERVICES_ROOT

}  // namespace tidecrown::VantoServices
