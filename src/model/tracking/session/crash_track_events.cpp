/*
 * Turns logged errors and server failures into tracking payloads. For CrashTrackEvent, both kinds
 * of failure are cut into name, class and message, and the stack or part of the answer is spread
 * over ten length-limited fields by FillCallStack and AddToCallStack. Payloads are filled
 * completely before SendEvent takes them. ServerCrashTrackEvent instead puts the whole answer into
 * a single field.
 */
#include "model/tracking/session/crash_track_events.h"

#include "base/enum_names.h"
#include "base/text.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/game/screen_journal.h"
#include "model/network/online_constants.h"
#include "model/text/localization_manager.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

// Gives at least one part, so callers may read the first without a test: empty text yields one
// empty string. Empty parts are kept, so "a:b:" gives "a", "b" and "".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

}  // namespace

std::string CurrentMenuName() {
    if (const ControllerType front = Screens().CurrentControllerType()) {
        return front.FullName();
    }
    return std::string(base::EnumName(Flow().CurrentState()));
}

// Game().tracking must exist when a payload is made, while trackedData may be null and then counts
// as 0 spent.
CrashTrackEventData::CrashTrackEventData(std::string userId, int sessionId)
    : User_id(std::move(userId)), Session_id(sessionId) {
    const TrackingManager& tracking = *Game().tracking;
    Gb_money_spent = tracking.trackedData ? tracking.trackedData->moneySpent : 0;
}

// The pointers lead into this object, so they may be used only while the payload is alive, which
// means before it is sent.
std::vector<std::string*> CrashTrackEventData::CallStack() {
    return {&Call_stack1, &Call_stack2, &Call_stack3, &Call_stack4, &Call_stack5,
            &Call_stack6, &Call_stack7, &Call_stack8, &Call_stack9, &Call_stack10};
}

bool CrashTrackEvent::AddToCallStack(std::string& field, std::string& piece) {
    if (field.size() + piece.size() <= FERRO_STRING_MAX_LENGTH) {
        field += piece;
        field += ' ';
        return true;
    }
    const std::vector<std::string> parts = Split(piece, '/');
    size_t misfit = 0;
    // With an empty field and a piece of two 30-letter parts joined by '/', the whole is 61 and is
    // refused. The first part goes in and makes 31 with its slash; 31 + 30 is over 50, so the
    // second is left for the next field. The last part never fits here, since its sum equals the
    // one refused above.
    while (misfit < parts.size() && field.size() + parts[misfit].size() <= FERRO_STRING_MAX_LENGTH) {
        field += parts[misfit];
        field += '/';
        ++misfit;
    }
    // The rest goes on without its separators.
    std::string rest;
    for (size_t index = misfit; index < parts.size(); ++index) {
        rest += parts[index];
    }
    piece = std::move(rest);
    return false;
}

// The pieces are taken by value because AddToCallStack shortens them in place. The field index
// carries over from piece to piece, so a short piece shares its field with the next one. Once the
// fields run out, the remaining text is dropped.
void CrashTrackEvent::FillCallStack(const std::vector<std::string*>& fields, std::vector<std::string> pieces) {
    size_t field = 0;
    for (std::string& piece : pieces) {
        while (field < fields.size() && !AddToCallStack(*fields[field], piece)) {
            ++field;
        }
        if (field >= fields.size()) {
            return;
        }
    }
}

// Other log types are ignored. A failure while reporting must not escape from the error handler,
// so it is shown as a message instead, and a failure of that message is swallowed.
void CrashTrackEvent::OnApplicationCrash(const std::string& condition, const std::string& stackTrace,
                                         base::LogType type) {
    if (type != base::LogType::Error && type != base::LogType::Exception) {
        return;
    }
    try {
        SendApplicationCrash(condition, stackTrace, type);
    } catch (const std::exception&) {
        try {
            const std::string text = "Error in error handling. " + condition;
            Prompts::ShowMessage(LocalizationManager::GetValue("Error"), text);
            base::Log::Info(text);
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): nothing is left to tell
        }
    }
}

void CrashTrackEvent::SendApplicationCrash(const std::string& condition, const std::string& stackTrace,
                                           base::LogType type) {
    base::Log::Info("[Traking] OnCrash = {}  {}", condition, stackTrace);
    auto payload = std::make_unique<CrashTrackEventData>(tracking().UserId(), tracking().SessionId());
    const std::vector<std::string> parts = Split(condition, ':');
    // Cut at the colon without trimming: "Timeout: no answer" gives the name "Timeout" and the
    // message " no answer". Without a colon the message is empty.
    payload->Crash_name = parts[0];
    payload->Error_message = parts.size() >= 2 ? parts[1] : std::string();
    payload->Crash_class = type == base::LogType::Error ? "Error" : "Exception";
    payload->Crash_menu = CurrentMenuName();
    // Each line of the stack is one piece; the slashes inside it are where AddToCallStack may
    // break it.
    FillCallStack(payload->CallStack(), Split(stackTrace, '\n'));
    SendEvent(std::move(payload));
}

void CrashTrackEvent::OnServerCrash(int errorCode, const std::string& responseText, const std::string& url) {
    const std::string crashName = OnlineConstants::GetErrorMessage(errorCode);
    base::Log::Info("[Traking] OnCrash = {}  {}", crashName, responseText);
    auto payload = std::make_unique<CrashTrackEventData>(tracking().UserId(), tracking().SessionId());
    payload->Crash_name = crashName;
    payload->Crash_class = url;
    payload->Error_message = RESPONSE_CODE + std::to_string(errorCode);
    payload->Crash_menu = CurrentMenuName();
    const std::vector<std::string> parts = Split(responseText, ',');
    // An answer without a comma leaves the call-stack fields empty, but the crash is still sent.
    if (parts.size() >= 2) {
        std::string second;
        // Strips JSON punctuation from the second part: {"code":5,"msg":"bad"} leaves msg:bad.
        for (const char c : parts[1]) {
            if (c != '\n' && c != '\\' && c != '"' && c != '}') {
                second += c;
            }
        }
        FillCallStack(payload->CallStack(), Split(second, ','));
    }
    SendEvent(std::move(payload));
}

// The error code is not used, and the fields not set here go out with their defaults.
void ServerCrashTrackEvent::OnServerCrash(int /*errorCode*/, const std::string& responseText, const std::string& url) {
    auto payload = std::make_unique<ServerCrashTrackEventData>();
    payload->Callstack = "Server Error on Response: (" + url + "):" + responseText;
    SendEvent(std::move(payload));
}

}  // namespace tidecrown
