/*
 * Keeps a scrolling list of chat rows in step with a queue of incoming lines. A history enters
 * straight through PopulateList, while later lines wait in _queue until the UpdateList coroutine,
 * started in InitObjects and stopped in Destroy, turns them into rows in batches. _rows holds the
 * same rows in the same order as the list component, so trimming and refreshing work from it.
 * Sizes measured at the start let the list shrink as the input bar grows.
 */
#include "view/screens/alliance/chat/chat_panel_base_controller.h"

#include "base/clock.h"
#include "engine/canvas/rect_transform.h"
#include "model/game/coroutine_manager.h"
#include "view/screens/alliance/chat/chat_input_component.h"
#include "view/screens/alliance/chat/chat_message_component.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/components/lists/scrollview_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {

void ChatPanelBaseController::InitObjects() {
    BreadcrumbsController::InitObjects();
    UI().SetBottomBarVisible(false);  // the input bar takes its place
    SetTitle(LM::_("Chat"));
    _scrollViewComponent = Find<ScrollviewComponent>("Root/ScrollviewContainer/Scrollview");
    _listComponent = _scrollViewComponent->Find<ListComponent>("ListMessage");
    ClearList();
    _chatInputComponent = Find<ChatInputComponent>("Root/ChatGrup");
    _chatInputComponent->OnResize.Add(this, &ChatPanelBaseController::OnChatInputResize);
    InitAnchoring();
    MeasureElements();
    _chatInputComponent->OnSendMessageRequest.Add(this, &ChatPanelBaseController::OnSendRequested);
    // Dated one interval back, so the first batch need not wait 0.75 seconds after opening.
    _lastAddedMessageTime = base::Clock::RealTime() - ADD_MESSAGE_INTERVAL;
    _updateList = CoroutineManager::Instance().StartCoroutine(UpdateList());
}

void ChatPanelBaseController::Destroy() {
    BreadcrumbsController::Destroy();
    UI().SetBottomBarVisible(true);
    _updateList.Stop();
    _queue.clear();
}

void ChatPanelBaseController::InitAnchoring() {
    // The newest lines stay at the bottom: the content grows upwards from there.
    engine::RectTransform& content = _listComponent->GetNode().Parent()
                                         ? engine::RectTransform::Of(*_listComponent->GetNode().Parent())
                                         : _listComponent->GetRect();
    // Anchors from x 0 to 1 at y 0 stretch the content along its parent's bottom edge; the pivot
    // at y 0 holds that edge still as the height changes.
    content.SetAnchors({0, 0}, {1, 0});
    content.SetPivot({0.5F, 0});
}

void ChatPanelBaseController::MeasureElements() {
    const engine::RectTransform& scroll = _scrollViewComponent->GetRect();
    _chatMessagesListInitialHeight = scroll.Height();
    _chatInputInitialHeight = _chatInputComponent->BarHeight();
    _scrollInitialBottom = scroll.OffsetMin().y;
    _chatInputOffset = _scrollInitialBottom;
}

void ChatPanelBaseController::OnChatInputResize() {
    // The bar keeps its bottom edge and grows upwards, so the list gives up what the bar takes.
    const float listHeight =
        _chatMessagesListInitialHeight + _chatInputInitialHeight - _chatInputComponent->BarHeight();
    engine::RectTransform& scroll = _scrollViewComponent->GetRect();
    // Each resize starts from the first measurements, so repeated ones do not add up. With a list
    // of 800, a bar of 100 and a bottom at 120, a bar of 160 leaves a list of 740 and puts the
    // bottom at 120 + 800 - 740 = 180.
    scroll.SetOffsetMin({scroll.OffsetMin().x, _chatInputOffset + _chatMessagesListInitialHeight - listHeight});
}

void ChatPanelBaseController::ClearList() {
    _listComponent->ClearRows();
    _rows.clear();
    _queue.clear();
}

void ChatPanelBaseController::PopulateList(const ChatMessages& messages) {
    const double start = base::Clock::RealTime();
    for (const ChatMessageRef& message : messages) {
        AddRow(message);
    }
    base::Log::Info("Chat populated in: {}", base::Clock::RealTime() - start);
}

void ChatPanelBaseController::AddRow(const ChatMessageRef& message) {
    const base::Ref<ChatMessageComponent> row = _listComponent->AddRow<ChatMessageComponent>();
    row->SetData(message);
    // Reads the message directly, so unlike SetData this needs a line that is not null.
    row->SetCustomParameter(OWNER_ID, message->FromUserId);
    _rows.push_back(row);
}

void ChatPanelBaseController::AddMessage(const ChatMessageRef& message) {
    _queue.push_back(message);
}

void ChatPanelBaseController::UpdateData(const ChatMessageRef& /*message*/) {
    // One sender can own many rows, so all are refreshed.
    for (const base::Ref<ChatMessageComponent>& row : _rows) {
        row->OnMessageParametersChanged();
    }
}

void ChatPanelBaseController::OnSendMessageRequest(const std::string& /*text*/) {
    _chatInputComponent->SetInputText("");
}

void ChatPanelBaseController::OnSendLocationMessageRequest(const std::string& /*text*/, int /*tileIndex*/) {
    _chatInputComponent->SetInputText("");
}

base::Task ChatPanelBaseController::UpdateList() {
    co_await base::NextFrame();
    while (true) {
        if (!_queue.empty() && base::Clock::RealTime() - _lastAddedMessageTime > ADD_MESSAGE_INTERVAL) {
            while (!_queue.empty()) {
                // Copied before pop_front, which destroys the element that front refers to.
                const ChatMessageRef message = _queue.front();
                _queue.pop_front();
                AddRow(message);
                // Checked after each addition: row 201 pushes out the oldest, and at most one row
                // leaves per line added.
                if (std::ssize(_rows) > MESSAGES_LIMIT) {
                    _listComponent->RemoveRow(_rows.front());
                    _rows.erase(_rows.begin());
                }
            }
            // Timed from the end of the batch, which is announced once as a whole; PopulateList
            // does not raise the event.
            _lastAddedMessageTime = base::Clock::RealTime();
            _listComponent->MarkForRebuild();
            OnAllMessagesDisplayed.Raise();
        }
        co_await base::NextFrame();
    }
}

}  // namespace tidecrown
