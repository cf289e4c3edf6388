#pragma once

#include <string>
#include <vector>

#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

struct CrashTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(CrashTrackEventData);
    CrashTrackEventData(std::string userId, int sessionId);

    TrackText User_id;
    int Session_id = 0;
    TrackText Crash_name;
    TrackText Crash_menu;
    TrackText Crash_class;
    TrackText Error_message;
    std::string Call_stack1, Call_stack2, Call_stack3, Call_stack4, Call_stack5;
    std::string Call_stack6, Call_stack7, Call_stack8, Call_stack9, Call_stack10;
    double Gb_money_spent = 0;

    /// The ten call-stack fields, first to last.
    [[nodiscard]] std::vector<std::string*> CallStack();
};
JSON_FIELDS(CrashTrackEventData, User_id, Session_id, Crash_name, Crash_menu, Crash_class, Error_message, Call_stack1,
            Call_stack2, Call_stack3, Call_stack4, Call_stack5, Call_stack6, Call_stack7, Call_stack8, Call_stack9,
            Call_stack10, Gb_money_spent);

struct ServerCrashTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(ServerCrashTrackEventData);

    TrackText Type = "-";
    TrackText Message = "-";
    TrackText Filename = "-";
    TrackText Callstack;
    int Line = 0;
};
JSON_DERIVED_FIELDS(ServerCrashTrackEventData, SimpleTrackEventData, Type, Message, Filename, Callstack, Line);

/// Errors logged on the main thread, and the server's restart code, with the stack or the answer packed into ten
/// short fields.
class CrashTrackEvent final : public BaseTrackEvent {
public:
    static constexpr size_t FERRO_STRING_MAX_LENGTH = 50;
    static constexpr const char* RESPONSE_CODE = "Response code: ";

    /// Packs as much of `piece` into `field` as fits. True when all of it did; otherwise `piece` keeps the rest.
    static bool AddToCallStack(std::string& field, std::string& piece);
    /// Packs the pieces into the fields, in order, for as long as fields remain.
    static void FillCallStack(const std::vector<std::string*>& fields, std::vector<std::string> pieces);

protected:
    void OnApplicationCrash(const std::string& condition, const std::string& stackTrace, base::LogType type) override;
    void OnServerCrash(int errorCode, const std::string& responseText, const std::string& url) override;

private:
    void SendApplicationCrash(const std::string& condition, const std::string& stackTrace, base::LogType type);
};

class ServerCrashTrackEvent final : public BaseTrackEvent {
protected:
    void OnServerCrash(int errorCode, const std::string& responseText, const std::string& url) override;
};

/// The screen in front, or else the state of the game.
[[nodiscard]] std::string CurrentMenuName();

}  // namespace tidecrown
