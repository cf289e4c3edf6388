#pragma once

#include <map>
#include <string>

#include "view/screens/alliance/chat/chat_panel_base_controller.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {

class ListComponent;
class PrivateChatConversation;
class SearchBarComponent;

/// A conversation with one other player, read as it comes.
class PrivateChatPanelController final : public ChatPanelBaseController {
public:
    static constexpr const char* USER_ID = "userId";
    static constexpr const char* USER_NAME = "userName";
    static constexpr const char* HERO_ID = "heroId";

    void InitObjects() override;
    void Destroy() override;
    void OnSendMessageRequest(const std::string& text) override;

private:
    void MarkAsRead();
    void DisplayName();
    void DisplayHero();
    void OnUpdateSecondsPassedEvent();
    void UpdateUserInfo(const ChatMessageRef& message);
    void OnAvatarPressed();
    void OnPrivateMessageEvent(const std::string& userId, const ChatMessageRef& message);

    std::string _userId;
    std::string _userName;
    ComponentRef _timeText;
    std::string _heroId;
    base::Ref<PrivateChatConversation> _conversation;
};

/// The player's conversations, with their unread counts, and a search among the partners and the
/// alliance's members for somebody to write to.
class RoomManagementPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* USER_NAME = "userName";
    static constexpr const char* ID = "id";

    struct Suggestion {
        std::string UserId;
        std::string HeroId;
    };

    void InitObjects() override;
    void Destroy() override;

private:
    ComponentRef AddConversationRow(const std::string& userId, const base::Ref<PrivateChatConversation>& conversation);
    static void ConfigureConversationRow(const ComponentRef& row,
                                         const base::Ref<PrivateChatConversation>& conversation);
    void ConfigureSuggestion(const std::string& name, const ComponentRef& row);
    void OpenConversation(const std::string& userName, const std::string& userId, const std::string& heroId);
    void OnPrivateMessageEvent(const std::string& userId, const ChatMessageRef& message);
    void OnUpdateSecondsPassedEvent();
    [[nodiscard]] ComponentRef RowOf(const std::string& userId) const;

    base::Ref<ListComponent> _historyList;
    base::Ref<SearchBarComponent> _search;
    std::map<std::string, Suggestion> _suggestions;
};

/// The delivery-time label of a conversation: no lower bound, so ten seconds show.
[[nodiscard]] std::string ConversationAge(std::int64_t secondsPassed);

}  // namespace tidecrown
