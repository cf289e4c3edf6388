/*
 * Decides whether the expansion file can be read and, if not, leads the player through Android's
 * storage permission before the flow moves on to the terms. Entering probes the file: a readable
 * or missing one moves on at once, while other outcomes show a popup whose button starts the
 * request. The answer picks the next step: leave by way of an empty activity, offer a retry, or
 * point to the system settings. After the settings, the pause event brings control back and the
 * request runs again. One popup serves every message, so each showing sets its texts and handlers
 * anew.
 */
#include "app/states/permission_setup.h"

#include "app/flow/game_flow.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/text.h"
#include "model/game/coroutine_manager.h"
#include "model/store/services/fabric_manager.h"
#include "model/text/localization_manager.h"
#include "platform/device.h"
#include "platform/services/expansion_storage.h"
#include "platform/services/permissions.h"

namespace tidecrown {
namespace {

using platform::ExpansionStorage;
using platform::FileAccess;
using platform::Permission;
using platform::Permissions;

/// What an attempt to open the expansion file comes to.
struct Verdict {
    // True holds the start at the popup; false lets it go on, which includes the case where there
    // is no file at all.
    bool needsPermission;
    std::string status;  // for the crash reports
    // Empty when the outcome needs no line in the log.
    std::string logLine;
};

// A missing file does not ask for the permission, since granting it would not make the file
// appear. Failed leaves the switch and shares the last return, which treats an unknown error as a
// permission problem and keeps its text for the report.
Verdict VerdictOn(const ExpansionStorage::Probe& probe) {
    switch (probe.access) {
        case FileAccess::Readable:
            return {false, "OBB available", ""};
        case FileAccess::Unreadable:
            return {true, "Can't be read", ""};
        case FileAccess::NoPermission:
            return {true, "No Permission", "[PermissionSetup] No Permission to access OBB."};
        case FileAccess::Missing:
            return {false, "No OBB available", "[PermissionSetup] No OBB available"};
        case FileAccess::Failed:
            break;
    }
    return {true, "Unhandled Exeption:" + probe.failure, "[PermissionSetup] Unhandled Exeption:" + probe.failure};
}

base::Ref<engine::Node> Popup() {
    return engine::Node::FindInScenes("StartCanvas")->Find("ChoicePopUp");
}

void SetLabel(const engine::Node& holder, std::string_view key) {
    holder.Find("Text")->Get<engine::Text>()->SetText(LocalizationManager::GetValue(key));
}

// The handlers are cleared first because the popup is reused: the left button may still hold the
// request from the first message when it has to become QUIT. The action is tested before it is
// moved into the event, as it may be empty afterwards.
void SetButton(engine::Node& node, std::string_view label, base::Action<> action) {
    node.SetActive(!label.empty() && action);
    SetLabel(node, label);
    base::Event<>& onClick = node.Get<engine::Button>()->OnClick;
    onClick.Clear();
    onClick.Add(std::move(action));
}

void Quit() {
    GameFlow::Instance().QuitGame();
}

}  // namespace

// The pause event is joined only when the popup is needed, so the early return has nothing to
// undo. LeaveAfterEmptyActivity removes the handler again.
void PermissionSetup::Enter() {
    if (!NeedStoragePermission()) {
        HidePopup();
        GameFlow::Instance().ChangeState(GameFlowState::TERMS_AND_CONDITIONS);
        return;
    }
    GameFlow::Instance().applicationPauseEvent.Add(this, &PermissionSetup::OnPaused);
    ShowPopup("POP_UP_STORAGE_PERMISSION", "OK", base::Bind(this, &PermissionSetup::RequestExternalStoragePermission));
}

bool PermissionSetup::NeedStoragePermission() {
    // The application id is used twice, as folder and in the file name: root "/sdcard", id
    // "com.example.game" and version 42 give
    // "/sdcard/Android/obb/com.example.game/main.42.com.example.game.obb".
    const std::string path = fmt::format("{0}/Android/obb/{1}/main.{2}.{1}.obb", GetAbsolutePath(),
                                         platform::Device::APPLICATION_ID, GetVersionCode());
    base::Log::Info("[PermissionSetup] file:{}", path);
    const Verdict verdict = VerdictOn(ExpansionStorage::Instance().Open(path));
    if (!verdict.logLine.empty()) {
        base::Log::Info(verdict.logLine);
    }
    FabricManager::AddCustomKey("OBB", verdict.status);
    return verdict.needsPermission;
}

int PermissionSetup::GetVersionCode() {
    return ExpansionStorage::Instance().PackageVersionCode().value_or(0);
}

std::string PermissionSetup::GetAbsolutePath() {
    return ExpansionStorage::Instance().RootDirectory().value_or("");
}

void PermissionSetup::RequestExternalStoragePermission() {
    base::Log::Info("[PermissionSetup] requesting permission");
    const Permission answer = Permissions::Instance().Request(READ_EXTERNAL_STORAGE);
    base::Log::Info("[PermissionSetup] Permission state: {}", base::EnumName(answer));

    HidePopup();
    // Both refusals offer QUIT on the left; they differ in whether asking again can still bring up
    // the system's question. The retry button simply calls this method again.
    if (answer == Permission::Granted) {
        CoroutineManager::Instance().StartCoroutine(LeaveAfterEmptyActivity());
    } else if (answer == Permission::ShouldAsk) {
        ShowPopup("POP_UP_STORAGE_PERMISSION_DENY", "QUIT", Quit, "BUTTON_RETRY",
                  base::Bind(this, &PermissionSetup::RequestExternalStoragePermission));
    } else {
        // Set before the player can leave for the settings, so that OnPaused knows to ask again on
        // the return.
        _settingPermissionRequired = true;
        ShowPopup("POP_UP_DONT_ASK_AGAIN_PERMISSION", "QUIT", Quit, "BUTTON_SETTINGS",
                  [] { Permissions::Instance().OpenSettings(); });
    }
}

base::Task PermissionSetup::LeaveAfterEmptyActivity() {
    co_await Permissions::Instance().RunEmptyActivity();
    base::Log::Info("[PermissionSetup] Dummy Application Ended");
    // The handler goes before the state changes, so that later pauses no longer reach a state that
    // has been left.
    GameFlow::Instance().applicationPauseEvent.Remove(this, &PermissionSetup::OnPaused);
    GameFlow::Instance().ChangeState(GameFlowState::TERMS_AND_CONDITIONS);
}

// Called with false when the application comes back. Without the flag, a return before the player
// was sent to the settings would start a request nobody asked for.
void PermissionSetup::OnPaused(bool paused) {
    if (!paused && _settingPermissionRequired) {
        RequestExternalStoragePermission();
    }
}

void PermissionSetup::ShowPopup(std::string_view content, std::string_view firstButtonContent,
                                base::Action<> firstButtonAction, std::string_view secontButtonContent,
                                base::Action<> secondButtonAction) {
    Popup()->SetActive(true);
    const base::Ref<engine::Node> group = Popup()->Find("Container")->Find("VGroup");
    const base::Ref<engine::Node> buttons = group->Find("ButtonContainer");
    SetLabel(*group->Find("Desc"), content);
    SetButton(*buttons->Find("ButtonLeft"), firstButtonContent, std::move(firstButtonAction));
    SetButton(*buttons->Find("ButtonRight"), secontButtonContent, std::move(secondButtonAction));
    // The button row lies inside the group, so it is laid out first and the group can then use its
    // new size.
    engine::Layout::RebuildNow(engine::RectTransform::Of(*buttons));
    engine::Layout::RebuildNow(engine::RectTransform::Of(*group));
}

void PermissionSetup::HidePopup() {
    Popup()->SetActive(false);
}

}  // namespace tidecrown
