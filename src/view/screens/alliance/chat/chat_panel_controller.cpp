/*
 * Ties the chat list to the room behind the selected tab. ChatModel holds the tab and announces a
 * change; the panel answers by emptying the list and filling it from the room's stored messages,
 * or by showing a notice when no room can be used. A pressed tab goes through the model first, not
 * straight to the list. Live messages and updates from the chat manager are filtered by room id,
 * and sending goes to the selected room.
 */
#include "view/screens/alliance/chat/chat_panel_controller.h"

#include "layouts/ChatPanel.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/chat/chat_room.h"
#include "view/screens/alliance/chat/chat_input_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ChatPanel;

// These sentences are themselves the keys handed to LM::_, so a changed wording is a changed key.
// The last one serves Custom and a value outside the enum.
std::string UnavailableRoomKey(ChatTab tab) {
    switch (tab) {
        case ChatTab::Global:
            return "There is no connection to the global chat.";
        case ChatTab::Alliance:
            return "Join an alliance to enjoy alliance chat and much more!";
        case ChatTab::Custom:
            break;
    }
    return "Work in progress \n This screen will be the home of your customized chat room: for example, you can make "
           "it  a \"battle chat\" to communicate with other alliance of your kingdom during kingdom versus kingdom";
}

}  // namespace

void ChatModel::SetSelectedTab(ChatTab tab) {
    if (tab == selectedTab) {
        return;
    }
    // Stored before the event, so listeners read the new tab; the chat manager is told of the new
    // room after they have run.
    selectedTab = tab;
    OnSelectedTabChanged.Raise();
    Game().chat->SetSelectedRoom(ChatHelper::GetChatRoomIdByChatTab(tab));
}

base::Ref<ChatRoom> ChatModel::GetSelectedChatRoom() const {
    switch (selectedTab) {
        case ChatTab::Global:
            return Game().chat->GlobalChat();
        case ChatTab::Alliance:
            return Game().chat->AllianceChat();
        case ChatTab::Custom:
            break;
    }
    return nullptr;
}

void ChatPanelController::PrepareModel() {
    ChatPanelBaseController::PrepareModel();
    _model = GetModel<ChatModel>();
    // Applied before the panel subscribes to the model, so a tab given by the caller is shown by
    // InitObjects, which calls OnSelectedTabChanged itself.
    if (Parameters()->HasInteger(PARAMETER_SELECTED_TAB)) {
        _model->SetSelectedTab(static_cast<ChatTab>(Parameters()->GetInteger(PARAMETER_SELECTED_TAB)));
    }
}

void ChatPanelController::InitObjects() {
    ChatPanelBaseController::InitObjects();
    _tabGroupComponent = Find<TabGroupComponent>(Layout::PATH_TABS_3_ELEMENTS);
    for (const ChatTab tab : {ChatTab::Global, ChatTab::Alliance, ChatTab::Custom}) {
        // Each button carries its tab's number, which OnSelectTabRequest turns back into a
        // ChatTab.
        _tabGroupComponent->GetChild(GetTabName(tab))->SetCustomParameter(PARAMETER_NAME_INT_1, static_cast<int>(tab));
    }
    _tabGroupComponent->SubscribeOnSelectionChangedEvent(this, &ChatPanelController::OnSelectTabRequest);
    ClearList();
    OnSelectedTabChanged();
    _model->OnSelectedTabChanged.Add(this, &ChatPanelController::OnSelectedTabChanged);

    ChatManager& chat = *Game().chat;
    chat.OnJoinedChatRoom.Add(this, &ChatPanelController::OnJoinedChatRoom);
    chat.OnLeftChatRoom.Add(this, &ChatPanelController::OnLeftChatRoom);
    chat.OnChatMessageReceived.Add(this, &ChatPanelController::OnChatMessageReceived);
    chat.OnChatMessageUpdated.Add(this, &ChatPanelController::OnChatMessageUpdated);
    // Covers the rooms joined so far; OnJoinedChatRoom attaches to later ones.
    for (const auto& [id, room] : chat.ChatRooms()) {
        room->OnUserUpdates.Add(this, &ChatPanelController::OnChatMessageUpdated);
    }

    // A place to share needs both parameters. It is sent last, once the tab, the input bar and the
    // message handlers are in place.
    if (Parameters()->HasString(PARAMETER_TILE_TEXT) && Parameters()->HasInteger(PARAMETER_TILE_POSITION)) {
        const std::string text =
            LM::_("SHARE_LOCATION_SHARED", {{"{LocationName}", Parameters()->GetString(PARAMETER_TILE_TEXT)}});
        OnSendLocationMessageRequest(text, Parameters()->GetInteger(PARAMETER_TILE_POSITION));
    }
}

void ChatPanelController::Destroy() {
    ChatPanelBaseController::Destroy();
    // The model lives on after the panel, so a handler left on it would outlast its target.
    _model->OnSelectedTabChanged.RemoveAll(this);
    if (const base::Ref<ChatManager> chat = Game().chat) {
        chat->OnJoinedChatRoom.RemoveAll(this);
        chat->OnLeftChatRoom.RemoveAll(this);
        chat->OnChatMessageReceived.RemoveAll(this);
        chat->OnChatMessageUpdated.RemoveAll(this);
        for (const auto& [id, room] : chat->ChatRooms()) {
            room->OnUserUpdates.RemoveAll(this);
        }
    }
}

bool ChatPanelController::IsSelectedRoom(const std::string& roomId) const {
    const base::Ref<ChatRoom> room = _model->GetSelectedChatRoom();
    return room && room->ChatID == roomId;
}

void ChatPanelController::OnSelectedTabChanged() {
    const ChatTab tab = _model->SelectedTab();
    _tabGroupComponent->SetSelected(_tabGroupComponent->GetChild<ButtonComponent>(GetTabName(tab)));
    _tabGroupComponent->GetChild(GetTabName(ChatTab::Custom))->Hide();
    ClearList();
    const ComponentRef notice = Find(Layout::PATH_UNAVAILABLE_ROOM_TEXT);
    const base::Ref<ChatRoom> room = _model->GetSelectedChatRoom();
    // Membership is tested before the room, so outside an alliance the notice shows even if an
    // alliance room exists.
    if (tab == ChatTab::Alliance && !Game().user->IsInAlliance()) {
        notice->Show()->SetText(LM::_(UnavailableRoomKey(tab)));
    } else if (room) {
        PopulateList(room->Messages);
        notice->Hide();
    } else {
        notice->Show()->SetText(LM::_(UnavailableRoomKey(tab)));
    }
}

void ChatPanelController::OnSelectTabRequest(const ButtonRef& button) {
    // Detached during the change, because OnSelectedTabChanged calls SetSelected on this same tab
    // group and could lead back here.
    _tabGroupComponent->UnsubscribeOnSelectionChangedEvent(this, &ChatPanelController::OnSelectTabRequest);
    _model->SetSelectedTab(static_cast<ChatTab>(button->GetCustomParameter<int>(PARAMETER_NAME_INT_1)));
    _tabGroupComponent->SubscribeOnSelectionChangedEvent(this, &ChatPanelController::OnSelectTabRequest);
}

void ChatPanelController::Refill() {
    ClearList();
    OnSelectedTabChanged();
}

void ChatPanelController::OnJoinedChatRoom(const std::string& roomId) {
    if (const base::Ref<ChatRoom> room = Game().chat->GetRoomByID(roomId)) {
        // Removed first, so that joining a room twice leaves one handler, not two.
        room->OnUserUpdates.RemoveAll(this);
        room->OnUserUpdates.Add(this, &ChatPanelController::OnChatMessageUpdated);
    }
    if (IsSelectedRoom(roomId)) {
        Refill();
    }
}

void ChatPanelController::OnLeftChatRoom(const std::string& /*roomId*/) {
    // Any departure refills: with no room left behind the tab, IsSelectedRoom would answer false
    // and the old lines would stay.
    Refill();
}

void ChatPanelController::OnChatMessageReceived(const std::string& roomId, const ChatMessageRef& message) {
    // Lines for another room are not queued; switching to its tab fills the list from that room's
    // Messages.
    if (IsSelectedRoom(roomId)) {
        AddMessage(message);
    }
}

void ChatPanelController::OnChatMessageUpdated(const std::string& roomId, const ChatMessageRef& message) {
    if (IsSelectedRoom(roomId)) {
        UpdateData(message);
    }
}

void ChatPanelController::OnSendMessageRequest(const std::string& text) {
    if (text.empty()) {
        return;
    }
    ChatPanelBaseController::OnSendMessageRequest(text);
    const base::Ref<ChatRoom> room = _model->GetSelectedChatRoom();
    // Membership matters for the Alliance tab alone. Nothing is added to the list here; new lines
    // enter through OnChatMessageReceived.
    if (room && (_model->SelectedTab() != ChatTab::Alliance || Game().user->IsInAlliance())) {
        Game().chat->SendChatMessage(room, text);
    }
}

void ChatPanelController::OnSendLocationMessageRequest(const std::string& text, int tileIndex) {
    if (text.empty()) {
        return;
    }
    ChatPanelBaseController::OnSendLocationMessageRequest(text, tileIndex);
    if (const base::Ref<ChatRoom> room = _model->GetSelectedChatRoom()) {
        Game().chat->SendChatLocationMessage(room, text, tileIndex);
    }
}

}  // namespace tidecrown
