/*
 * Shows the flow's progress as a bar, a percentage and a line of status, and counts quick taps on
 * a button. The screen reads the flow anew after each frame, while the event for a change of state
 * merely switches the bundles' bar on or off. The button keeps its count for as long as the next
 * tap comes in time.
 */
#include "view/loading/loading_screen.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/fields.h"
#include "model/game/game_flow.h"
#include "model/text/lm.h"
#include "view/content/bundles/bundles.h"

namespace tidecrown {

void LoadingScreen::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("loadingBar", _loadingBar);
    fields.Add("loadingProgressText", _loadingProgressText);
    fields.Add("loadingLog", _loadingLog);
    fields.Add("bundlesLoadingBar", _bundlesLoadingBar);
    fields.Add("loadingProgressSpeed", _loadingProgressSpeed);
}

void LoadingScreen::WhenStarted() {
    InitElements();
    Flow().OnStateChangeEvent.Add(this, &LoadingScreen::OnStateChangeEvent);
}

void LoadingScreen::AfterFrame() {
    UpdateElements();
}

void LoadingScreen::InitElements() {
    _bundlesLoadingBar->SetFillAmount(0);
    _bundlesLoadingBar->GetNode().SetActive(false);
    // Taking over the present progress keeps the bar from climbing up from 0 when the screen
    // appears midway.
    _loadingProgress = static_cast<float>(Flow().LoadingProgress());
    UpdateElements();
}

void LoadingScreen::OnStateChangeEvent(GameFlowState newState) {
    _bundlesLoadingBar->GetNode().SetActive(newState == GameFlowState::LOAD_BUNDLES);
}

void LoadingScreen::UpdateElements() {
    const IGameFlow& flow = Flow();
    const auto target = static_cast<float>(flow.LoadingProgress());
    const float reach = _loadingProgressSpeed * base::Clock::DeltaTime();
    // Moves towards the target by at most reach: from 40 with a reach of 3, a target of 60 gives
    // 43 and one of 38 gives 38. A target of 100 or more shows at once. The speed must not be
    // negative, as std::clamp needs its lower bound to be the smaller.
    _loadingProgress =
        target < 100 ? std::trunc(std::clamp(target, _loadingProgress - reach, _loadingProgress + reach)) : 100;

    _loadingProgressText->SetText(base::ToText(_loadingProgress) + " %");
    _loadingBar->SetFillAmount(_loadingProgress / 100);
    _loadingLog->SetText(LM::_(flow.CurrentStateStatus()));
    if (_bundlesLoadingBar->GetNode().IsActive()) {
        _bundlesLoadingBar->SetFillAmount(AssetBundles::Bundles::Instance().Progress01());
    }
}

void HardResetSaveButton::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("maxClicksToResetSave", _maxClicksToResetSave);
    fields.Add("timeBetweenClicks", _timeBetweenClicks);
}

void HardResetSaveButton::WhenStarted() {
    if (const base::Ref<engine::Button> button = GetNode().Get<engine::Button>()) {
        button->OnClick.Add(this, &HardResetSaveButton::OnClick);
    }
}

// A tap restores the full time, so with a limit of 0.5 seconds taps 0.4 apart keep adding up. The
// count drops to 0 in the frame after the time has run out.
void HardResetSaveButton::EachFrame() {
    if (_tapTime <= 0) {
        _clicks = 0;
    } else {
        _tapTime -= base::Clock::DeltaTime();
    }
}

void HardResetSaveButton::OnClick() {
    ++_clicks;
    _tapTime = _timeBetweenClicks;
}

}  // namespace tidecrown
