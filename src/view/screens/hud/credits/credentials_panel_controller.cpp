/*
 * Fills one scrolling list either with the game's credits or with a licence text, depending on
 * whether the parameter bag names a licence. The credits are decoded from a JSON asset, laid out
 * as nested lists below an empty spacer row, and then scrolled by a coroutine. When the scroll
 * ends, the spacer is removed. Taps on the banner or the spacer feed the same double-tap counter,
 * which releases the pigeons.
 */
#include "view/screens/hud/credits/credentials_panel_controller.h"

#include "base/clock.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/loop/screen.h"
#include "engine/resources/asset_source.h"
#include "engine/resources/resources.h"
#include "layouts/CredentialsPanel.h"
#include "model/game/coroutine_manager.h"
#include "view/screens/hud/hud_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_CredentialsPanel;

constexpr const char* TITLE = "Title";
constexpr const char* SECTION_LIST = "SectionList";
constexpr const char* TEAM_MEMBER_LIST = "TeamMemberList";

// Sets the rect and, where the node has a layout element, its preferred height too, so that a
// layout pass working from preferred heights keeps the same value.
void SetHeight(BaseComponent& element, float height) {
    element.GetRect().SetSize(engine::VERTICAL, height);
    if (auto* layout = element.GetNode().GetRaw<engine::LayoutElement>()) {
        layout->SetPreferredHeight(height);
    }
}

std::string ReadText(const std::string& name) {
    return engine::Resources::Require<engine::TextAsset>(name)->Text();
}

}  // namespace

void CredentialsPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    if (Parameters()->HasString(ADDITIONAL_LICENSE)) {
        InitAdditionalLicence(Parameters()->GetString(ADDITIONAL_LICENSE));
    } else {
        InitCredentialPanel();
    }
    Find(Layout::PATH_LOGO_BG)->SubscribeToClick(this, &CredentialsPanelController::OnBackgroundClick);
}

void CredentialsPanelController::Destroy() {
    if (_pigeons) {
        _pigeons->Destroy();
    }
    // Only the licence view hides the bar, but it is asked to show on every way out, so no exit
    // leaves it hidden.
    ShowBottomBar(true);
    BreadcrumbsController::Destroy();
}

void CredentialsPanelController::BindLists() {
    _creditsList = Find<ListComponent>(Layout::PATH_CREDENTIALS_LIST);
    _creditsScroll = Find<ScrollListComponent>(Layout::PATH_SCROLLVIEW);
}

// Rows with a "Title" child get the text there, and simpler rows take it themselves. An empty text
// still adds a row, which serves as a spacer or a blank heading. The row is returned so that
// callers can reach the lists nested in it.
ComponentRef CredentialsPanelController::AddRow(ListComponent& list, std::string_view text) {
    const ComponentRef row = list.AddRow();
    (row->HasChild(TITLE) ? row->GetChild(TITLE) : row)->SetText(text);
    return row;
}

void CredentialsPanelController::InitAdditionalLicence(const std::string& name) {
    SetTitle(LM::_("OP_ADDITIONAL_LICENSE"));
    const std::string text = ReadText(name);
    BindLists();
    const ComponentRef section = AddRow(*_creditsList, "");
    AddRow(*section->GetChild<ListComponent>(SECTION_LIST), text);
    ShowBottomBar(false);
}

void CredentialsPanelController::InitCredentialPanel() {
    const auto data = base::json::Decode<CreditsData>(ReadText(FILE_NAME));
    BindLists();

    // The credits begin just below what the view shows.
    _emptyRow = AddRow(*_creditsList, "");
    const auto canvas = UI().Canvas();
    // Screen pixels divided by the canvas scale give layout units, the unit of the banner's
    // height. With 2000 pixels, a scale of 2 and a banner of 200 units, the spacer is 1000 - 200 =
    // 800 units high.
    const float screenHeight = static_cast<float>(engine::Screen::Height()) / (canvas ? canvas->ScaleFactor() : 1);
    _spacerHeight = screenHeight - Find(Layout::PATH_LOGO_BG)->GetRect().Height();
    SetHeight(*_emptyRow->GetChild(TITLE), _spacerHeight);
    _emptyRow->SubscribeToClick(this, &CredentialsPanelController::OnBackgroundClick);

    for (const auto& [section, subSections] : data.credits) {
        const auto sectionList = AddRow(*_creditsList, section)->GetChild<ListComponent>(SECTION_LIST);
        for (const auto& [subSection, teams] : subSections) {
            // The NONE heading is blanked but its row stays, and the teams below it are added as
            // usual.
            AddRow(*sectionList, subSection == NOT_EXISTING_KEY ? "" : subSection);
            for (const auto& [team, members] : teams) {
                _lastMemberList = AddRow(*sectionList, team)->GetChild<ListComponent>(TEAM_MEMBER_LIST);
                for (const std::string& member : members) {
                    AddRow(*_lastMemberList, member);
                }
            }
        }
    }
    // The notice goes under the last team's members, after a blank row, at three times its usual
    // height. Without any team there is no list to hold it, and it is left out.
    if (_lastMemberList) {
        AddRow(*_lastMemberList, "");
        const ComponentRef notice = AddRow(*_lastMemberList, data.copyrights);
        SetHeight(*notice, notice->GetRect().Height() * 3);
    }
    AddRow(*_creditsList, "");
    _creditsScroll->RebuildLayout();
    CoroutineManager::Instance().StartCoroutine(StartScrolling());
}

base::Task CredentialsPanelController::StartScrolling() {
    // Waits for the end of the frame, so that scrolling starts after the rows have been added and
    // the layout rebuilt.
    co_await base::EndOfFrame();
    // The target is the blank row added last. With two sections the list holds the spacer, two
    // sections and that row, so Count() - 1 is 3.
    _creditsScroll->AutoScroll(SPEED, _creditsList->Count() - 1, ScrollListComponent::ScrollAnchor::Center,
                               -_spacerHeight, Guarded([this](const auto&, int) { OnCreditsScrollEnd(); }));
}

void CredentialsPanelController::OnCreditsScrollEnd() {
    // Row 0 is the spacer, because InitCredentialPanel adds it before anything else. Any row put
    // ahead of it would be removed here instead.
    _creditsList->RemoveRow(0);
    _emptyRow = nullptr;
    _creditsScroll->RebuildLayout();
}

// Every tap first removes a flight still on screen. Taps at most one second apart add up: taps at
// 10.0 and 10.6 reach 2, release the pigeons and reset the count, so a third at 11.0 counts as 1
// and just clears them.
void CredentialsPanelController::OnBackgroundClick() {
    if (_pigeons) {
        _pigeons->Destroy();
        _pigeons = nullptr;
    }
    const double now = base::Clock::RealTime();
    _clicksCount = now - _lastClickTime > 1 ? 1 : _clicksCount + 1;
    _lastClickTime = now;
    if (_clicksCount >= 2) {
        _clicksCount = 0;
        _pigeons = engine::Resources::Require<engine::Node>(PIGEONS_TEMPLATE)->Clone(&RootComponent()->GetNode());
    }
}

void CredentialsPanelController::ShowBottomBar(bool visible) {
    if (const auto hud = UI().HUDController().As<HUDController>()) {
        hud->ButtomBarVisibility(visible);
    }
}

}  // namespace tidecrown
