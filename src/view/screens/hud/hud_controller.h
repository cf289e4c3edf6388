#pragma once

#include "base/task.h"
#include "model/game/game_flow_state.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class HardCurrencyVisual;
class HUDModel;
class HUDShortcuts;
class HUDTaskList;
class NotificationBarComponent;
class NotificationData;

/// What stays on the screen over the city and the sea map: the top bar, the task list, the shortcut
/// icons, the quest bar, the banner and the bottom bar. It is built before the managers have the
/// login data, and fills itself as they get it.
class HUDController final : public BaseHUDController {
public:
    /// A preference: false while the tutorial keeps the quest bar and the idle tasks away.
    static constexpr const char* HIDE_TO_FTUE = "HideToFTUE";

    [[nodiscard]] static bool IsIn(GameFlowState state);
    [[nodiscard]] static bool ShowsGuidance();

    void OnBuildingComplete() override;
    void PrepareModel() override;
    void InitObjects() override;
    [[nodiscard]] bool IsFullScreen() const override { return false; }
    void Destroy() override;

    void SetHUDVisible(bool visible) override;
    void SetBottomBarVisibility(bool visible) override;
    /// The bar alone, until the model next has its say.
    void ButtomBarVisibility(bool visible);
    [[nodiscard]] float BottomBarHeight() const;
    void RefreshQuestBarAndTasks() override;
    /// Brings the shortcut icons, and what shares their rules, up to date before the frame is drawn. A burst of
    /// changes, such as the marches of a whole answer, so costs one refresh.
    void UpdateContext();

private:
    void InitTopBar();
    void InitQuestBar();
    void Subscribe();
    void SubscribeShortcuts();

    void OnInitGame();
    void OnActivePresetChanged();
    void OnPowerChange();
    void OnGameStateChanged(GameFlowState newState);
    void OnBottomBarVisibilityChanged();
    void OnFTUEDisabled();
    void ChangeBottomHud();
    void RefreshContext();
    base::Task ShowMapHint();
    void HideMapHint();

    void OnQuestsChanged();
    void OnNotifShow(const base::Ref<NotificationData>& notification);
    void OnNotifComplete();

    base::Ref<HUDModel> _model;
    base::Ref<HUDTaskList> _tasks;
    base::Ref<HUDShortcuts> _shortcuts;
    base::Weak<HardCurrencyVisual> _gold;
    base::Weak<NotificationBarComponent> _notifRow;
    bool _isHUDVisible = true;
    bool _contextIsStale = false;
    bool _isFirstRefresh = true;  // the idle rows still wait for the quests
    bool _mapHintShown = false;   // on the first visit of the sea, until the player moves the view
    bool _mapHintGone = false;
};

}  // namespace tidecrown
