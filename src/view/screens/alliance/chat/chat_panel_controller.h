#pragma once

#include "model/social/chat/chat_helper.h"
#include "view/screens/alliance/chat/chat_panel_base_controller.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

class ChatRoom;
class TabGroupComponent;

/// Which room the chat shows. It outlives the panel, which so reopens on the last tab.
class ChatModel final : public base::Object {
public:
    using ChatTab = tidecrown::ChatTab;

    [[nodiscard]] ChatTab SelectedTab() const { return selectedTab; }
    /// Also makes it the chat's selected room, which the HUD's preview follows.
    void SetSelectedTab(ChatTab tab);
    /// Null while the tab has no room.
    [[nodiscard]] base::Ref<ChatRoom> GetSelectedChatRoom() const;

    base::Event<> OnSelectedTabChanged;

private:
    ChatTab selectedTab = ChatTab::Global;
};

/// The kingdom's room and the alliance's, a tab each.
class ChatPanelController final : public ChatPanelBaseController {
public:
    static constexpr const char* PARAMETER_SELECTED_TAB = "selected_tap";
    static constexpr const char* PARAMETER_TILE_POSITION = "tile_position";
    static constexpr const char* PARAMETER_TILE_TEXT = "tile_localization_text";
    static constexpr const char* POSITION_ESCAPE_SEQUENCE = "POSITION_ESCAPE_SEQUENCE";
    static constexpr const char* CHAT_GROUP = "ChatGrup";
    static constexpr const char* SCROLL_VIEW = "Scrollview";
    static constexpr const char* LIST_MESSAGE = "ListMessage";
    static constexpr const char* TAB_3_ELEMENTS = "Tabs_3_elements";
    static constexpr const char* UNAVAILABLE_ROOM_TEXT = "UnavailableRoomText";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

    [[nodiscard]] static std::string GetTabName(ChatTab tab) { return std::string(base::EnumName(tab)); }
    [[nodiscard]] bool IsSelectedRoom(const std::string& roomId) const;

    void OnSendMessageRequest(const std::string& text) override;
    void OnSendLocationMessageRequest(const std::string& text, int tileIndex) override;

private:
    void OnSelectedTabChanged();
    void OnSelectTabRequest(const ButtonRef& button);
    void OnJoinedChatRoom(const std::string& roomId);
    void OnLeftChatRoom(const std::string& roomId);
    void OnChatMessageReceived(const std::string& roomId, const ChatMessageRef& message);
    void OnChatMessageUpdated(const std::string& roomId, const ChatMessageRef& message);
    void Refill();

    base::Ref<TabGroupComponent> _tabGroupComponent;
    base::Ref<ChatModel> _model;
};

}  // namespace tidecrown
