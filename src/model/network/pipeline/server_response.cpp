#include "model/network/pipeline/server_response.h"

#include "model/economy/modifiers/modifiers_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"

namespace tidecrown {
namespace {

/// An event that does not fit is kept without a type, to be dropped on its own by the main thread.
OnlineEventArgs ReadNotification(base::json::Node node) {
    try {
        OnlineEventArgs event;
        base::json::Read(node, event);
        return event;
    } catch (const base::json::Error&) {
        return {};
    }
}

void ApplyTimer(const ResponseCapabilities& response) {
    if (response.timerUpdate) {
        if (const TimerData* task = response.timerUpdate->Task()) {
            Game().timers->CreateTimer(*task);
        }
    } else if (response.timerCancel) {
        if (const std::string taskId = response.timerCancel->TaskId(); !taskId.empty()) {
            Game().timers->CancelTimer(taskId);
        }
    } else if (response.timerComplete) {
        Game().timers->CompleteTimer(response.timerComplete->TaskId());
    }
}

}  // namespace

void ResponseCapabilities::ApplyToPlayer() const {
    if (resources && resources->FinalResources()) {
        Game().resources->SetResources(*resources->FinalResources());
    }
    if (modifiers) {
        Game().modifiers->UpdateModifiers(modifiers->UpdatedModifiers(), true);
    }
    ApplyTimer(*this);
    if (troops && troops->Troops()) {
        Game().troops->UpdateTroops(*troops->Troops());
    }
}

ServerEnvelope::ServerEnvelope(int resultCode, std::string errorText)
    : code(resultCode), server_error_message(std::move(errorText)) {}

void ServerEnvelope::Read(std::string_view text, size_t room) {
    const base::json::Document document(text, base::json::Strictness::Lenient, room);
    std::optional<base::json::Node> data;
    document.Root().ForEachMember([&](std::string_view key, base::json::Node value) {
        if (key == "code") {
            base::json::Read(value, code);
        } else if (key == "data") {
            data = value;
        } else if (key == "server_time") {
            base::json::Read(value, server_time);
        } else if (key == "req_time") {
            base::json::Read(value, req_time);
        } else if (key == "notifications" && !value.IsNull()) {
            value.ForEachElement([this](base::json::Node event) { notifications.push_back(ReadNotification(event)); });
        }
    });
    if (data && !isErrorResponse()) {
        ReadData(*data);
    } else if (data && data->GetKind() == base::json::Kind::String) {
        SetServerError(std::string(data->AsString()));
    }
}

}  // namespace tidecrown
