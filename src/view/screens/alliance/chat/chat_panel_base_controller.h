#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/task.h"
#include "model/social/chat/chat_message_data.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ChatInputComponent;
class ChatMessageComponent;
class ListComponent;
class ScrollviewComponent;

/// What the room chat and the private chat share: the list of lines, newest at the bottom, fed in
/// batches, and the bar below it, which takes room from the list as it grows.
class ChatPanelBaseController : public BreadcrumbsController {
public:
    static constexpr int MESSAGES_LIMIT = 200;
    static constexpr double ADD_MESSAGE_INTERVAL = 0.75;  // real seconds
    static constexpr const char* OWNER_ID = "ownerId";

    void InitObjects() override;
    void Destroy() override;

    /// At once, oldest first, past the queue and the limit.
    void PopulateList(const ChatMessages& messages);
    /// Shown with the next batch.
    void AddMessage(const ChatMessageRef& message);
    void UpdateData(const ChatMessageRef& message);

    virtual void OnSendMessageRequest(const std::string& text);
    virtual void OnSendLocationMessageRequest(const std::string& text, int tileIndex);

    base::Event<> OnAllMessagesDisplayed;

protected:
    /// Empties the list, the rows and the lines still waiting, which belong to what the list showed.
    void ClearList();
    [[nodiscard]] const std::vector<base::Ref<ChatMessageComponent>>& Rows() const { return _rows; }
    [[nodiscard]] const base::Ref<ChatInputComponent>& Input() const { return _chatInputComponent; }

private:
    void AddRow(const ChatMessageRef& message);
    void InitAnchoring();
    void MeasureElements();
    void OnChatInputResize();
    void OnSendRequested(const std::string& text) { OnSendMessageRequest(text); }
    base::Task UpdateList();

    base::Ref<ListComponent> _listComponent;
    base::Ref<ChatInputComponent> _chatInputComponent;
    base::Ref<ScrollviewComponent> _scrollViewComponent;
    float _chatInputOffset = 0;
    float _chatMessagesListInitialHeight = 0;
    float _chatInputInitialHeight = 0;
    float _scrollInitialBottom = 0;
    double _lastAddedMessageTime = 0;
    base::TaskHandle _updateList;
    std::deque<ChatMessageRef> _queue;
    std::vector<base::Ref<ChatMessageComponent>> _rows;
};

}  // namespace tidecrown
