#pragma once

#include <string>

#include "engine/math.h"
#include "model/game/controller_settings.h"
#include "view/tutorial/ftue_logic_base.h"

namespace engine {
class Node;
class ScrollRect;
}  // namespace engine

namespace tidecrown {

// What a step does to the screen or the game. Each action completes once per run of its step, at once, at the
// end of the frame, or when what it started has finished; what `Off` undoes lasts until the step is cleared.

#define FTUE_ACTION(Name)                                                            \
    class Name final : public FTUELogicBase {                                        \
    public:                                                                          \
        Name(FTUEManager& manager, FTUENode& node) : FTUELogicBase(manager, node) {} \
                                                                                     \
    protected:                                                                       \
        void On() override;

#define FTUE_ACTION_WITH_OFF(Name) \
    FTUE_ACTION(Name)              \
    void Off() override;

#define FTUE_ACTION_END \
    }                   \
    ;

// Texts and popups

/// Puts up the tutorial's words. A panel that opens or closes takes every popup with it, but the words stay up as
/// long as their step waits, so they come back over the screen that the player went to.
class FtueWordsLogic : public FTUELogicBase {
public:
    using FTUELogicBase::FTUELogicBase;

protected:
    void On() final;
    void Off() final;

    virtual void ShowWords() = 0;
    /// Whether the words stay up after their step, for the next one to speak in.
    [[nodiscard]] virtual bool OutlivesTheStep() const { return false; }

private:
    void BringBack(const ControllerType& type, const std::string& name, const ParametersRef& parameters);

    bool _isSubscribed = false;
};

#define FTUE_WORDS(Name)                       \
    class Name final : public FtueWordsLogic { \
    public:                                    \
        using FtueWordsLogic::FtueWordsLogic;  \
                                               \
    protected:                                 \
        void ShowWords() override;

FTUE_WORDS(MentorLogic)
[[nodiscard]] bool OutlivesTheStep() const override;
FTUE_ACTION_END
FTUE_WORDS(BlackScreenTextLogic)
FTUE_ACTION_END
FTUE_WORDS(TextBoxLogic)
FTUE_ACTION_END
FTUE_ACTION_WITH_OFF(CloseUpImageLogic)
FTUE_ACTION_END
FTUE_ACTION_WITH_OFF(OpenPopupLogic)
FTUE_ACTION_END
FTUE_ACTION_WITH_OFF(OpenPanelLogic)
FTUE_ACTION_END
FTUE_ACTION(CloseUIPanelLogic)
FTUE_ACTION_END
FTUE_ACTION(CloseUIPopupLogic)
FTUE_ACTION_END
FTUE_ACTION(ClearModelLogic)
FTUE_ACTION_END
FTUE_ACTION(DebugLogLogic)
FTUE_ACTION_END

// Locks
FTUE_ACTION_WITH_OFF(AutoLockLogic)
FTUE_ACTION_END
FTUE_ACTION(ChangeLockLogic)
FTUE_ACTION_END
FTUE_ACTION(ToggleInputLogic)
FTUE_ACTION_END
FTUE_ACTION(ToggleNotificationLogic)
FTUE_ACTION_END
FTUE_ACTION(ToggleControllerLogic)
FTUE_ACTION_END
FTUE_ACTION(ToggleUILogsLogic)
FTUE_ACTION_END

// The HUD and preferences
FTUE_ACTION(ToggleQuestBarLogic)
FTUE_ACTION_END
FTUE_ACTION(HideHUDLogic)
FTUE_ACTION_END
FTUE_ACTION(HideBottomBarLogic)
FTUE_ACTION_END
FTUE_ACTION(SetBooleanPrefLogic)
FTUE_ACTION_END

// Taps for the player
FTUE_ACTION(ClickSlotLogic)
FTUE_ACTION_END
FTUE_ACTION(ClickBuildingLogic)
FTUE_ACTION_END
FTUE_ACTION(ClickCityNPCLogic)
FTUE_ACTION_END

// Quests
FTUE_ACTION(SelectQuestLogic)
FTUE_ACTION_END
FTUE_ACTION(ResetQuestLogic)
base::Task WaitForQuests(std::string questId);
FTUE_ACTION_END

// Scenes and time
FTUE_ACTION_WITH_OFF(CinematicsLogic)
base::Weak<engine::Node> _cinematic;
FTUE_ACTION_END
FTUE_ACTION_WITH_OFF(DarkNPCAnimLogic)
base::Weak<engine::Node> _darkBase;
base::Weak<engine::Node> _darkModel;
FTUE_ACTION_END
FTUE_ACTION_WITH_OFF(WaitTimeLogic)
base::Task Wait(float seconds);
base::TaskHandle _coroutine;
FTUE_ACTION_END

// Guidance
FTUE_ACTION_WITH_OFF(UIArrowHighlightLogic)
static constexpr const char* HIGHLIGHT_ARROW_PATH = "Effects/HighlightArrow2D";
static base::Task KeepSorted(base::Weak<engine::Node> holder);
base::Weak<engine::Node> _arrow;
base::TaskHandle _coroutine;
FTUE_ACTION_END
FTUE_ACTION_WITH_OFF(GameObjectHighlightLogic)
static constexpr const char* HIGHLIGHT_ARROW_PATH = "Effects/HighlightArrow3D";
base::Weak<engine::Node> _currentHighlightArrow;
FTUE_ACTION_END
FTUE_ACTION_WITH_OFF(SwipeAnimLogic)
static constexpr const char* SWIPE_PREFAB = "Effects/SwipeContainer";
base::Task Swipe();
base::Weak<engine::Node> current;
base::Weak<engine::Node> target;
base::TaskHandle coroutine;
FTUE_ACTION_END
FTUE_ACTION_WITH_OFF(UIListScrollLogic)
base::Task WaitForTarget(std::string objectId);
base::Task Hold(base::Weak<engine::Node> element);
base::Weak<engine::ScrollRect> _scrollRect;
base::TaskHandle _scrollingCoroutine;
base::TaskHandle _waitingCoroutine;
bool _horizontal = false;
bool _vertical = false;
bool _vgroup = false;
bool _veilHeld = false;
FTUE_ACTION_END
FTUE_ACTION(ToggleUIListScrollLogic)
base::Weak<engine::ScrollRect> _scrollRect;
FTUE_ACTION_END
FTUE_ACTION(CameraAtGameObjectLogic)
FTUE_ACTION_END
FTUE_ACTION_WITH_OFF(UIObjectHighlightLogic)
FTUE_ACTION_END

// Requests to the server
FTUE_ACTION(GrantRSSLogic)
FTUE_ACTION_END
FTUE_ACTION(NPCSpawnLogic)
FTUE_ACTION_END
FTUE_ACTION(NPCRemoveLogic)
void OnRemoved();
int _requestsToGo = 0;
FTUE_ACTION_END
FTUE_ACTION(ToggleSpawnLogic)
FTUE_ACTION_END
FTUE_ACTION(BuildingRemoveLogic)
void RemoveBuilding();
int slotId = 0;
FTUE_ACTION_END

#undef FTUE_WORDS
#undef FTUE_ACTION
#undef FTUE_ACTION_WITH_OFF
#undef FTUE_ACTION_END

}  // namespace tidecrown
