#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

/// The maker's online-services library, as flat functions over its objects. Objects travel as pointers; a class's
/// upcast function converts a pointer to its base class's. Failures are reported through the registered callbacks,
/// on the calling thread, before the call returns; texts come back through the text callback, as buffers of the C
/// allocator that the caller frees.
namespace platform::vantoservices {

using ExceptionCallback = void (*)(const char* message);
using ExceptionArgumentCallback = void (*)(const char* message, const char* paramName);
using StringCallback = char* (*)(const char* utf8);
using WStringCallback = char* (*)(const char16_t* utf16);

/// In the order application, arithmetic, divide-by-zero, index-out-of-range, invalid-cast, invalid-operation,
/// input/output, null-reference, out-of-memory, overflow, system.
void SWIGRegisterExceptionCallbacks_vantoservices(ExceptionCallback application, ExceptionCallback arithmetic,
                                                  ExceptionCallback divideByZero, ExceptionCallback indexOutOfRange,
                                                  ExceptionCallback invalidCast, ExceptionCallback invalidOperation,
                                                  ExceptionCallback io, ExceptionCallback nullReference,
                                                  ExceptionCallback outOfMemory, ExceptionCallback overflow,
                                                  ExceptionCallback system);
void SWIGRegisterExceptionArgumentCallbacks_vantoservices(ExceptionArgumentCallback argument,
                                                          ExceptionArgumentCallback argumentNull,
                                                          ExceptionArgumentCallback argumentOutOfRange);
void SWIGRegisterStringCallback_vantoservices(StringCallback callback);
void SWIGRegisterWStringCallback_vantoservices(WStringCallback callback);

// Module functions
void initializeSdk__SWIG_2();
int configureSdk__SWIG_1(void* gameConfig);
int uninitializeSdk();

// Classes. Every class has a delete function; those with a base class an upcast.
#define VANTOSERVICES_CLASS(Class) void delete_##Class(void* self);
#define VANTOSERVICES_DERIVED(Class, Base) \
    void delete_##Class(void* self);       \
    void* Class##_SWIGUpcast(void* self);
VANTOSERVICES_CLASS(RootObject)
VANTOSERVICES_CLASS(RefCountedObject)
VANTOSERVICES_CLASS(std_BasicString_char)
VANTOSERVICES_CLASS(std_vector_EventTypeInfo)
VANTOSERVICES_DERIVED(Guid, RootObject)
VANTOSERVICES_DERIVED(ApplicationId, Guid)
VANTOSERVICES_DERIVED(ProfileId, Guid)
VANTOSERVICES_DERIVED(AsyncResultBase, RootObject)
VANTOSERVICES_DERIVED(AsyncResult_Empty, AsyncResultBase)
VANTOSERVICES_DERIVED(AsyncResult_String, AsyncResultBase)
VANTOSERVICES_DERIVED(AsyncResult_Map_Facade_AsyncResult_Empty, AsyncResultBase)
VANTOSERVICES_DERIVED(AsyncResultBatch_Facade_Empty, AsyncResult_Map_Facade_AsyncResult_Empty)
VANTOSERVICES_DERIVED(AuthenticationClient, RootObject)
VANTOSERVICES_DERIVED(ErrorDetails, RootObject)
VANTOSERVICES_DERIVED(EventClient, RootObject)
VANTOSERVICES_DERIVED(EventsParams, RootObject)
VANTOSERVICES_DERIVED(EventTypeInfo, RootObject)
VANTOSERVICES_DERIVED(Facade, RootObject)
VANTOSERVICES_DERIVED(GameConfig, RootObject)
VANTOSERVICES_DERIVED(GameConfigEvent, RootObject)
VANTOSERVICES_DERIVED(String, RootObject)
VANTOSERVICES_DERIVED(GoogleAuthCode, String)
VANTOSERVICES_DERIVED(EventInfoBase, RefCountedObject)
VANTOSERVICES_DERIVED(EventInfoCustom, EventInfoBase)
VANTOSERVICES_DERIVED(PlayerCredentialsBase, RefCountedObject)
VANTOSERVICES_DERIVED(PlayerCredentials, PlayerCredentialsBase)
VANTOSERVICES_DERIVED(PlayerCredentialsSilent, PlayerCredentials)
VANTOSERVICES_DERIVED(SessionInfo, RefCountedObject)
VANTOSERVICES_DERIVED(BasicString_char, std_BasicString_char)
VANTOSERVICES_DERIVED(Vector_EventTypeInfo, std_vector_EventTypeInfo)
#undef VANTOSERVICES_CLASS
#undef VANTOSERVICES_DERIVED

void* new_ApplicationId__SWIG_2(const char* guidText);
const char* Guid_getTextUtf8(void* self);
bool AsyncResultBase_isProcessing(void* self);
bool AsyncResultBase_hasSucceeded(void* self);
bool AsyncResultBase_hasFailed(void* self);
void* AsyncResultBase_getError(void* self);
void* AsyncResult_String_getResult(void* self);
int ErrorDetails_m_code_get(void* self);
void* ErrorDetails_m_description_get(void* self);
void* new_Facade();
void* Facade_createSession__SWIG_4(void* self, void* credentials, void* eventsParams);
void* Facade_deleteSession(void* self);
void* Facade_getAuthenticationClient(void* self);
void* Facade_getEventClient(void* self);
void* AuthenticationClient_getSessionInfo(void* self);
void* SessionInfo_getProfileId(void* self);
void* SessionInfo_getNameOnPlatform(void* self);
int EventClient_pushEvent(void* self, void* gameEvent);
void* EventClient_popUnsentEvents(void* self, void* previousSessions);
void* new_EventInfoCustom__SWIG_0(void* name, void* customDataJson);
void* new_EventInfoCustom__SWIG_1(void* name);
void* new_EventsParams__SWIG_0(void* playerStartEventCustomData, void* previousEventSessions);
void* new_GameConfigEvent__SWIG_3(void* gameStartEventGameVersion, void* eventTypesForSaveGame,
                                  void* gameStartEventCustomData);
void GameConfigEvent_m_gameSku_set(void* self, void* value);
void* new_GameConfig__SWIG_2(void* applicationId, void* applicationBuildId, void* gameConfigEvent);
void* new_Vector_EventTypeInfo__SWIG_0();
int Vector_EventTypeInfo_size(void* self);
void* Vector_EventTypeInfo_getitem(void* self, int index);
void* new_String__SWIG_1(const char* textUTF8);
const char* String_getUtf8(void* self);
void* String_getAnsi(void* self);
const char* std_BasicString_char_c_str(void* self);
void* new_GoogleAuthCode__SWIG_1(void* value);
void* CredentialsTypeHelper_getGoogleToken(void* authCode);
void* new_PlayerCredentials__SWIG_1(void* email, void* password);
void* new_PlayerCredentialsSilent();
void* PlatformHelper_changeState(int toState);
void* PlatformHelper_getDeviceId();
const char* vantoservices_SDK_FILE_get();
int vantoservices_SDK_LINE_get();
int vantoservices_NULL_get();
const char* vantoservices_CHINA_URL_PREFIX_get();
const char* vantoservices_CHINA_URL_SUFFIX_get();

/// One event as the services received it.
struct DeliveredEvent {
    std::string id;
    std::string name;
    std::string data;
    std::string profile;
};
JSON_FIELDS(DeliveredEvent, id, name, data, profile);

/// What the stand-in of the library does, and what it was given. Tests set it before a launch and read it after.
struct OnlineServicesAnswers {
    static constexpr std::string_view FILE_NAME = "online-services";

    bool refuseSessions = false;
    bool holdBackDelivery = false;          // events stay with the library, to be handed over as unsent
    std::vector<DeliveredEvent> delivered;  // the latest, oldest first
    std::vector<std::string> states;        // the latest application states reported, by name
    int sessions = 0;                       // created
    std::string gameSku;
    std::string gameStartData;
    std::string buildId;
};
JSON_FIELDS(OnlineServicesAnswers, refuseSessions, holdBackDelivery, delivered, states, sessions, gameSku,
            gameStartData, buildId);

/// What became of the library's objects in this process, for tests.
struct LibraryJournal {
    int liveObjects = 0;
    std::vector<std::string> deleted;  // the delete functions called, in order
    /// Makes the next call of an operation of this name report an invalid-operation failure, and, when
    /// `twice`, an argument-null failure after it.
    std::string failNext;
    bool twice = false;
};
/// Safe on any thread; the copy is taken under the library's lock.
LibraryJournal ReadJournal();
void SetFailNext(std::string operation, bool twice = false);

}  // namespace platform::vantoservices
