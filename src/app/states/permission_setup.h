#pragma once

#include <string>

#include "base/task.h"
#include "model/game/flow_state.h"

namespace tidecrown {

/// Holds the start until the expansion file can be read, asking for the storage permission where
/// that is what is missing. It runs before the screens exist, so it drives a popup of the start scene.
class PermissionSetup final : public FlowState {
public:
    static constexpr const char* READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";

    void Enter() override;
    [[nodiscard]] bool CanRestart() const override { return false; }

private:
    [[nodiscard]] static bool NeedStoragePermission();
    [[nodiscard]] static int GetVersionCode();
    [[nodiscard]] static std::string GetAbsolutePath();

    void RequestExternalStoragePermission();
    base::Task LeaveAfterEmptyActivity();
    void OnPaused(bool paused);

    /// The texts are keys. The second button shows only when it has a label and an action.
    static void ShowPopup(std::string_view content, std::string_view firstButtonContent,
                          base::Action<> firstButtonAction, std::string_view secontButtonContent = {},
                          base::Action<> secondButtonAction = {});
    static void HidePopup();

    bool _settingPermissionRequired = false;  // the system will not ask the player again
};

}  // namespace tidecrown
