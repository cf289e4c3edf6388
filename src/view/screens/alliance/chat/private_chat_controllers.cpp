/*
 * Runs one private conversation and the list of conversations that opens it. Both panels read the
 * chat manager's PrivateChatMessages, keyed by the partner's user id, and listen to the same two
 * events: a private message and a renewal of the ages. The list passes the partner's id and name,
 * and from a search also the hero, as parameters to the conversation panel. That panel fills
 * itself from the stored history, queues new lines through the base class and marks them as read
 * once they are shown.
 */
#include "view/screens/alliance/chat/private_chat_controllers.h"

#include "layouts/PrivateChatPanel.h"
#include "layouts/RoomManagementPanel.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/statistics_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/chat/chat_room.h"
#include "model/text/lm.h"
#include "view/screens/alliance/chat/chat_message_component.h"
#include "view/screens/alliance/portraits.h"
#include "view/ui/components/controls/search_bar_component.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Panel = CNST_PrivateChatPanel;
using Rooms = CNST_RoomManagementPanel;

}  // namespace

// Rounds down to whole steps by integer division, so the shown age moves in steps of 10 seconds up
// to a minute and of 60 after it: 47 gives 40, 60 gives 60, and 125 gives 120.
std::string ConversationAge(std::int64_t secondsPassed) {
    const std::int64_t step = secondsPassed <= 60 ? ChatMessageComponent::MINIMUM_UPDATE_PERIOD : 60;
    return Formatter::GetDeliveryTimeText(secondsPassed / step * step);
}

// One conversation

void PrivateChatPanelController::InitObjects() {
    ChatPanelBaseController::InitObjects();
    _userId = Parameters()->GetString(USER_ID);
    _userName = Parameters()->GetString(USER_NAME);
    ChatManager& chat = *Game().chat;
    chat.OnPrivateMessageEvent.Add(this, &PrivateChatPanelController::OnPrivateMessageEvent);
    chat.UpdateSecondsPassedEvent.Add(this, &PrivateChatPanelController::OnUpdateSecondsPassedEvent);
    // Raised after each batch, so lines that arrive while the panel is open count as read once
    // they are in the list.
    OnAllMessagesDisplayed.Add(this, &PrivateChatPanelController::MarkAsRead);
    MarkAsRead();
    Find<ButtonComponent>(Panel::PATH_DELETE_BUTTON)->SubscribeOnPressEvent(this, [this] {
        Game().chat->DeletePrivateChatMessage(_userId);
        PreviousPanel();
    });
    _timeText = Find(Panel::PATH_TIME_TEXT);
    // Null for a partner without a stored conversation: the list then starts empty, and the hero
    // comes from the parameters.
    _conversation = chat.PrivateChatMessages.ValueOr(_userId);
    if (_conversation) {
        PopulateList(_conversation->History);
        _conversation->OnUserUpdates.Add(this, &PrivateChatPanelController::UpdateUserInfo);
    }
    MarkAsRead();
    // A stored conversation knows its hero, so the rows of the conversation list send no HERO_ID;
    // the search sends one, because an alliance member may have no conversation yet.
    _heroId = _conversation                      ? _conversation->HeroId()
              : Parameters()->HasString(HERO_ID) ? Parameters()->GetString(HERO_ID)
                                                 : "";
    DisplayName();
    DisplayHero();
    OnUpdateSecondsPassedEvent();
    Find<ButtonComponent>(Panel::PATH_ROOM_ICON)
        ->SubscribeOnPressEvent(this, &PrivateChatPanelController::OnAvatarPressed);
}

void PrivateChatPanelController::Destroy() {
    ChatPanelBaseController::Destroy();
    if (const base::Ref<ChatManager> chat = Game().chat) {
        chat->OnPrivateMessageEvent.RemoveAll(this);
        chat->UpdateSecondsPassedEvent.RemoveAll(this);
    }
    OnAllMessagesDisplayed.RemoveAll(this);
    // The held reference reaches the same object that InitObjects subscribed to, even if the
    // manager no longer stores it.
    if (_conversation) {
        _conversation->OnUserUpdates.RemoveAll(this);
    }
}

void PrivateChatPanelController::MarkAsRead() {
    Game().chat->MarkPrivateMessageRead(_userId);
}

void PrivateChatPanelController::DisplayName() {
    Find(Panel::PATH_PLAYER_NAME_TEXT)->SetText(_userName);
}

void PrivateChatPanelController::DisplayHero() {
    Find(Panel::PATH_ROOM_ICON)->SetImage(PortraitOf(_heroId));
}

void PrivateChatPanelController::OnUpdateSecondsPassedEvent() {
    // Looked up anew instead of using _conversation, so a conversation begun while the panel is
    // open gets an age, and one no longer stored goes blank.
    const base::Ref<PrivateChatConversation> stored = Game().chat->PrivateChatMessages.ValueOr(_userId);
    _timeText->SetText(stored ? ConversationAge(stored->GetSecondsPassed()) : "");
}

// The message serves as a carrier of the sender's current name and hero. Each is compared on its
// own, so a new name redraws the sender texts and leaves the portraits alone.
void PrivateChatPanelController::UpdateUserInfo(const ChatMessageRef& message) {
    if (_userName != message->From) {
        _userName = message->From;
        DisplayName();
        for (const auto& row : Rows()) {
            row->UpdateSenderText();
        }
    }
    if (_heroId != message->HeroId) {
        _heroId = message->HeroId;
        DisplayHero();
        for (const auto& row : Rows()) {
            row->UpdateAvatarIcon();
        }
    }
}

void PrivateChatPanelController::OnAvatarPressed() {
    // The reply comes later, so the callback holds its own copy of the id, and the profile opens
    // for the player who was asked about.
    const std::string userId = _userId;
    Requests().GetStatistics({.user_id = userId}, Guarded([this, userId](const StatisticsData& statistics) {
                                 if (statistics.user_properties.user_name.empty()) {
                                     UI().ShowLocalizedMessage("POP_UP_UNABLE_PERFORM_TITLE",
                                                               "POP_UP_PLAYER_DOES_NOT_EXIST_CONTENT", "ButtonOK");
                                     return;
                                 }
                                 CallNextPanel(PaxUINames::PUBLIC_PROFILE_PANEL,
                                               ControllerParameters::Empty()
                                                   ->AddParameter("PlayerId", userId)
                                                   ->AddParameter("Statistics", statistics));
                             }));
}

void PrivateChatPanelController::OnPrivateMessageEvent(const std::string& userId, const ChatMessageRef& message) {
    if (userId != _userId) {
        return;
    }
    // The line waits for the next batch while the age is renewed at once; MarkAsRead follows when
    // the batch is shown.
    AddMessage(message);
    OnUpdateSecondsPassedEvent();
}

void PrivateChatPanelController::OnSendMessageRequest(const std::string& text) {
    if (text.empty()) {
        return;
    }
    ChatPanelBaseController::OnSendMessageRequest(text);
    Game().chat->SendPrivateChatMessage(_userId, text, _userName, _heroId);
}

// The conversations

void RoomManagementPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    Find(Rooms::PATH_TOP_BAR)->GetNode().MoveToLast();  // the search's suggestions fall over the list
    _historyList = Find<ListComponent>(Rooms::PATH_ROOMS_LIST);
    _search = Find<SearchBarComponent>(Rooms::PATH_SEARCH_INPUT);
    ChatManager& chat = *Game().chat;
    for (const auto& [userId, conversation] : chat.PrivateChatMessages) {
        // Of two partners under one name, the first stays.
        _suggestions.try_emplace(conversation->UserName, Suggestion{userId, conversation->HeroId()});
    }
    if (Game().alliance->IsInAlliance()) {
        for (const base::Ref<MemberData>& member : Game().alliance->UserAlliance()->members) {
            // Assignment overwrites where try_emplace above does not, so an alliance member wins
            // over a chat partner of the same name: partner id 7 and member id 9 leave 9.
            _suggestions[member->name] = {member->user_id, member->hero_id};
        }
        // Keeps the player's own name, which the member list can hold, out of the suggestions.
        _suggestions.erase(Game().user->villageName());
    }
    // Without anyone to suggest, a search still says that it found nobody.
    std::vector<std::string> names;
    for (const auto& [name, suggestion] : _suggestions) {
        // These names are the keys of _suggestions, which ConfigureSuggestion relies on: its at()
        // throws for a name that is missing.
        names.push_back(name);
    }
    _search->Init(std::move(names),
                  Guarded([this](const std::string& name, const ComponentRef& row) { ConfigureSuggestion(name, row); }),
                  TextComparison::IgnoreCase);
    _historyList->ClearRows();
    for (const auto& [userId, conversation] : chat.PrivateChatMessages) {
        ConfigureConversationRow(AddConversationRow(userId, conversation), conversation);
    }
    Find(Rooms::PATH_EMPTY)->SetText(LM::_("CHAT_NO_CONVERSATIONS"))->SetVisible(_historyList->Count() == 0);
    chat.OnPrivateMessageEvent.Add(this, &RoomManagementPanelController::OnPrivateMessageEvent);
    chat.UpdateSecondsPassedEvent.Add(this, &RoomManagementPanelController::OnUpdateSecondsPassedEvent);
    // New rows get their age from this pass; ConfigureConversationRow leaves TimeText alone.
    OnUpdateSecondsPassedEvent();
}

void RoomManagementPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    if (const base::Ref<ChatManager> chat = Game().chat) {
        chat->OnPrivateMessageEvent.RemoveAll(this);
        chat->UpdateSecondsPassedEvent.RemoveAll(this);
    }
}

void RoomManagementPanelController::ConfigureSuggestion(const std::string& name, const ComponentRef& row) {
    const Suggestion suggestion = _suggestions.at(name);
    row->Find("PlayerAvatar")->SetImage(PortraitOf(suggestion.HeroId));
    row->Find("PlayerName")->SetText(name);
    const auto open = [this, name, suggestion] { OpenConversation(name, suggestion.UserId, suggestion.HeroId); };
    // Cleared first, as a row configured again for another name would otherwise also open the
    // earlier one.
    row->ClearAllEvents();
    row->SubscribeToClick(this, open);
    const ButtonRef chatButton = row->Find<ButtonComponent>("ChatButton");
    chatButton->ClearButtonEvents();
    chatButton->SubscribeOnPressEvent(this, open);
}

void RoomManagementPanelController::OpenConversation(const std::string& userName, const std::string& userId,
                                                     const std::string& heroId) {
    CallNextPanel(PaxUINames::PRIVATE_CHAT_PANEL, ControllerParameters::Empty()
                                                      ->AddParameter(PrivateChatPanelController::USER_NAME, userName)
                                                      ->AddParameter(PrivateChatPanelController::USER_ID, userId)
                                                      ->AddParameter(PrivateChatPanelController::HERO_ID, heroId));
}

// The id stored on the row is its link to the conversation: RowOf, the age pass and the tap all go
// by it. The caller fills in the visible parts with ConfigureConversationRow.
ComponentRef RoomManagementPanelController::AddConversationRow(const std::string& userId,
                                                               const base::Ref<PrivateChatConversation>& conversation) {
    const ComponentRef row = _historyList->AddRow();
    row->SetCustomParameter(USER_NAME, conversation->UserName)->SetCustomParameter(ID, userId);
    // The icon lets touches through, so a tap on it reaches the row.
    row->Find("RoomIcon")->SetRaycastTarget(false);
    row->ClearAllEvents();
    // The row keeps this handler, so a strong reference to the row inside it would be a cycle that
    // keeps the row alive.
    row->SubscribeToClick(this, [this, weak = base::Weak<BaseComponent>(row)] {
        if (const ComponentRef tapped = weak.Lock()) {
            CallNextPanel(
                PaxUINames::PRIVATE_CHAT_PANEL,
                ControllerParameters::Empty()
                    ->AddParameter(PrivateChatPanelController::USER_NAME,
                                   tapped->GetCustomParameter<std::string>(USER_NAME))
                    ->AddParameter(PrivateChatPanelController::USER_ID, tapped->GetCustomParameter<std::string>(ID)));
        }
    });
    return row;
}

void RoomManagementPanelController::ConfigureConversationRow(const ComponentRef& row,
                                                             const base::Ref<PrivateChatConversation>& conversation) {
    const ComponentRef badge = row->Find("NotificationIcon");
    // The badge shows from one unread message on. At zero it is hidden, though its number is still
    // written, so a 0 is not seen.
    badge->SetVisible(conversation->UnreadMessages >= 1);
    badge->Find("NotificationNumber")->SetText(std::to_string(conversation->UnreadMessages));
    row->Find("PlayerNameText")->SetText(conversation->UserName);
    row->Find("RoomIcon")->SetImage(PortraitOf(conversation->HeroId()));
}

ComponentRef RoomManagementPanelController::RowOf(const std::string& userId) const {
    for (int index = 0; index < _historyList->Count(); ++index) {
        if (_historyList->GetRow(index)->GetCustomParameter<std::string>(ID) == userId) {
            return _historyList->GetRow(index);
        }
    }
    return nullptr;
}

void RoomManagementPanelController::OnPrivateMessageEvent(const std::string& userId,
                                                          const ChatMessageRef& /*message*/) {
    // The row is built from the stored conversation, not from the message, so an event without one
    // is dropped.
    const base::Ref<PrivateChatConversation> conversation = Game().chat->PrivateChatMessages.ValueOr(userId);
    if (!conversation) {
        return;
    }
    ComponentRef row = RowOf(userId);
    if (!row) {
        row = AddConversationRow(userId, conversation);
        Find(Rooms::PATH_EMPTY)->Hide();
    }
    ConfigureConversationRow(row, conversation);
    // The latest partner to write or be written to moves to the top: rows A, B, C become C, A, B
    // after an event for C. Until then rows stand in the order of PrivateChatMessages.
    _historyList->ChangeSiblingIndex(row, 0);
    OnUpdateSecondsPassedEvent();
}

void RoomManagementPanelController::OnUpdateSecondsPassedEvent() {
    for (int index = 0; index < _historyList->Count(); ++index) {
        const ComponentRef row = _historyList->GetRow(index);
        const base::Ref<PrivateChatConversation> conversation =
            Game().chat->PrivateChatMessages.ValueOr(row->GetCustomParameter<std::string>(ID));
        // A row whose conversation is no longer stored stays in the list with a blank age.
        row->Find("TimeText")->SetText(conversation ? ConversationAge(conversation->GetSecondsPassed()) : "");
    }
}

}  // namespace tidecrown
