#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/game/base_manager.h"

namespace tidecrown {

/// Keeps the counts on the badges of the HUD and of the open panel up to date, through the display of `Badges()`.
class BubbleNotificationManager final : public BaseManager {
public:
    void Init();
    /// Stops every badge until the next `Init`.
    void Reset() override;
    void Close() override { Reset(); }

    // Each of these counts anew.
    void UpdateBottomBarBubbles();
    void UpdateMailBubble();
    void UpdateAllianceBubble();
    void UpdateBoostsBubble();
    void UpdateChatBubble();
    void UpdateHeroBubble();
    void UpdateQuestsBubble();
    void UpdateShortcutBubbles();
    void UpdateHeroListBubble();
    void UpdateChatListBubble();
    void UpdateMailListBubble();
    void UpdateRalliesBubble();
    void UpdateAllianceHelpBubble();

private:
    using Update = void (BubbleNotificationManager::*)();

    void SubscribeToHUDBubbles();
    void SubscribeToBottomBarBubbles();
    void SubscribeToPanel(const std::string& name);
    void UnsubscribeFromPanel(const std::string& name);
    void SubscribeToMail(base::Object* scope, Update update);
    /// A listener that runs `update`. Its scope must not outlive this manager.
    [[nodiscard]] auto Running(Update update) {
        return [this, update] { (this->*update)(); };
    }
    /// The same, but once before the frame is drawn, however often it is called: for sources that change in
    /// bursts, such as the timers of an answer. Only for the HUD's scope.
    [[nodiscard]] auto RunningOncePerFrame(Update update) {
        return [this, update] {
            if (std::ranges::find(_stale, update) == _stale.end()) {
                _stale.push_back(update);
            }
        };
    }
    void RunStale();
    /// `path` starts below the root, for the bar stands both in the HUD and in some panels.
    void ShowOnBottomBars(std::string_view path, int count, bool inPanelToo = true);

    std::string _currentPanelName;

    // The owners of the listeners: dropping one ends all its subscriptions.
    base::Ref<base::Object> _hudScope;
    base::Ref<base::Object> _panelScope;
    std::vector<Update> _stale;
};

}  // namespace tidecrown
