/*
 * Connects the footer menu and the chat bar to the panels they open, and keeps the map/city switch
 * and the private message badge up to date. OnBuildingComplete binds the buttons and then
 * subscribes to panel, game state and chat events, which Clear takes back. The switch icon follows
 * both the game state and the opening and closing of panels. The button handlers are free
 * functions that work through the global UI, flow and game objects, so they need nothing from the
 * component.
 */
#include "view/ui/hud/bottom_bar_component.h"

#include "engine/canvas/rect_transform.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/network/messages/alliance_data.h"
#include "model/registry/colors.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"
#include "view/ui/hud/debug_menu_trigger_button.h"
#include "view/ui/hud/hud_model.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

void OnButtonMap(const ButtonRef&) {
    // Read before Close, which would wipe out the answer. With a panel open, a press just closes
    // it and uncovers the view behind; the game state changes when there was no panel to close.
    const bool panelWasOpen = UI().IsPanelOpen();
    UI().Close();
    if (!panelWasOpen) {
        Flow().ChangeGameState();
    }
}

void OnButtonMail(const ButtonRef&) {
    UI().ShowPanel(PaxUINames::MAIL_PANEL, ControllerParameters::Empty());
}

void OnButtonAlliance(const ButtonRef& button) {
    // The answer arrives later, so the callback holds a raw pointer behind Guarded instead of a
    // reference that would keep the button alive. Success and failure both run it, or the button
    // would go on loading.
    const auto stopLoading = button->Guarded([button = button.Get()] { button->StopLoading(); });
    button->StartLoading();
    Game().alliance->GetAllianceData(
        [stop = base::Action<>(stopLoading)](const base::Ref<AllianceData>& alliance) {
            stop();
            UI().Close();
            // An empty name is taken as having no alliance. For members, waiting help requests
            // come first: with 3 of them the help panel opens, with 0 the overview.
            UI().ShowPanel(alliance->name.empty()                                ? PaxUINames::ALLIANCE_JOIN
                           : Game().alliance->GetAllianceHelpRequestsCount() > 0 ? PaxUINames::ALLIANCE_HELP
                                                                                 : PaxUINames::ALLIANCE_OVERVIEW,
                           ControllerParameters::Empty());
        },
        [stop = base::Action<>(stopLoading)](int code) {
            stop();
            AllianceManager::AllianceFailCallback(code);
        });
}

void OnButtonMarch(const ButtonRef&) {
    UI().ShowPanel(PaxUINames::BOOST_LIST_PANEL, ControllerParameters::Empty());
}

void OnButtonExtend() {
    UI().ShowPopUp(PaxUINames::EXTENDED_MENU_POPUP, ControllerParameters::Empty());
}

}  // namespace

void BottomBarComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    _hudModel = UI().GetModel<HUDModel>();
    _hudModel->SetBottomBarIsVisible(false);
    // Measured once, here; BottomBarHeight returns this stored value and does not follow a later
    // resize.
    _height = GetRect().SizeDelta().y;
    Find("MenuBar/NotificationBubble")->Hide();

    // This button is kept because ShowSwitch changes its image later; the others need no further
    // access.
    _menuButton = BindMenuButton("MenuIcon1", false, OnButtonMap);
    BindMenuButton("MenuIcon2", true, OnButtonMail);
    BindMenuButton("MenuIcon3", false, OnButtonAlliance);
    BindMenuButton("MenuIcon4", false, OnButtonMarch);
    Find<ButtonComponent>("MenuBar/Buttons/MenuExtendIcon")->SubscribeOnPressEvent(this, OnButtonExtend);
    Find("MenuBar/Buttons/MenuUnextendIcon")->Hide();
    if (GameSettings::Current().developer_tools) {
        for (const char* path : {"MenuBar/Buttons/MenuExtendIcon", "MenuBar/Buttons/MenuUnextendIcon"}) {
            Find(path)->GetNode().GetOrAdd<DebugMenuTriggerButton>();
        }
    }
    ShowSwitch(true);
    if (HasChild("ChatBar")) {
        BindChatBar(*controller);
    }

    UI().OnPanelOpened.Add(this, &BottomBarComponent::OnPanelOpened);
    UI().OnPanelClosed.Add(this, &BottomBarComponent::OnPanelClosed);
    Flow().OnStateChangeEvent.Add(this, &BottomBarComponent::OnGameStateChanged);
    Game().chat->OnPrivateMessageEvent.Add(this, &BottomBarComponent::OnPrivateMessageEvent);
    // Reading a conversation changes the same total, and the handler fetches the count afresh, so
    // one handler serves both events.
    Game().chat->OnCoversationRead.Add(this, &BottomBarComponent::OnPrivateMessageEvent);
    // The events tell of changes, so this first call shows messages that were unread before the
    // bar was built.
    OnPrivateMessageEvent();
}

void BottomBarComponent::Clear() {
    BaseComponent::Clear();
    UI().OnPanelOpened.RemoveAll(this);
    UI().OnPanelClosed.RemoveAll(this);
    Flow().OnStateChangeEvent.RemoveAll(this);
    // The chat manager may be gone by the time the bar is cleared, so it is checked before its
    // events are touched.
    if (const base::Ref<ChatManager> chat = Game().chat) {
        chat->OnPrivateMessageEvent.RemoveAll(this);
        chat->OnCoversationRead.RemoveAll(this);
    }
    if (_hudModel) {
        _hudModel->SetBottomBarIsVisible(true);
    }
}

ButtonRef BottomBarComponent::BindMenuButton(std::string_view id, bool showsBadge,
                                             base::Action<const ButtonRef&> onPress) {
    const ButtonRef button = Find("MenuBar/Buttons")->GetChild<ButtonComponent>(id);
    button->SubscribeOnPressEvent(this, std::move(onPress));
    button->GetChild("NotificationIcon")->SetVisible(showsBadge);
    return button;
}

void BottomBarComponent::BindChatBar(BaseController& controller) {
    Find<ButtonComponent>("ChatBar/PrivateChatButton")
        ->SubscribeOnPressEvent(&controller,
                                [&controller] {
                                    controller.CallNextPanel(PaxUINames::ROOM_MANAGEMENT_PANEL,
                                                             ControllerParameters::Empty());
                                })
        ->SetColor(Colors::WHITE)
        ->SetImage(Sprites::PrivateChatButton, true);
}

void BottomBarComponent::ShowSwitch(bool toKingdom) {
    // In the city with no panel open toKingdom is true and the map icon shows. Opening a panel
    // there passes false, so the city icon shows.
    _menuButton->SetImage(toKingdom ? Sprites::Footer_Icon_Map : Sprites::Footer_Icon_City);
}

void BottomBarComponent::OnGameStateChanged() {
    _isKingdom = Flow().CurrentState() == GameFlowState::KINGDOM;
    ShowSwitch(!_isKingdom);
}

void BottomBarComponent::OnPrivateMessageEvent() {
    // The badge is optional at two levels: a layout may have no chat bar, or a chat bar without
    // this element.
    if (const ComponentRef badge = HasChild("ChatBar") ? GetChild("ChatBar")->TryGetChild("NotificationPM") : nullptr) {
        const int unread = Game().chat->UndreaMessages();
        badge->SetVisible(unread > 0);
        badge->GetChild("NotificationNumber")->SetText(std::to_string(unread));
    }
}

}  // namespace tidecrown
