/*
 * Keeps two one-line chat previews in step with the selected room and opens the chat panel when
 * tapped. Build fetches the two text children and sets _built, without which EachFrame does
 * nothing. EachFrame then decides when to refresh, UpdateChatMessages fetches the messages and
 * stops if they are unchanged, and MakePreviewLine cuts each one to the width at hand.
 */
#include "view/screens/alliance/chat_preview_component.h"

#include "base/clock.h"
#include "base/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/loop/screen.h"
#include "model/game/game_manager.h"
#include "model/social/chat/chat_helper.h"
#include "model/social/chat/chat_manager.h"
#include "view/ui/screens/breadcrumbs_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

/// The text up to a line break, and whether there was one.
std::pair<std::string_view, bool> UpToBreak(std::string_view text, char breakCharacter) {
    const size_t found = text.find(breakCharacter);
    return found == std::string_view::npos ? std::pair(text, false) : std::pair(text.substr(0, found), true);
}

}  // namespace

void ChatPreviewComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    // These two modes stop before the children are looked up; _built stays false, so EachFrame
    // does not touch the unset lines.
    if (mode == BuildMode::Preview || mode == BuildMode::Prefab) {
        return;
    }
    _firstLine = GetChild("FirstTextLine");
    _secondLine = GetChild("SecondTextLine");
    // MakePreviewLine cuts the lines by measuring them, so the engine must not wrap them as well.
    _firstLine->SetTextHorizontalOverflow(engine::HorizontalWrap::Overflow);
    _secondLine->SetTextHorizontalOverflow(engine::HorizontalWrap::Overflow);
    _lineSize = _firstLine->Symbol().size;
    _built = true;
}

void ChatPreviewComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    KeepSubscribed<PaxEventPointerClickHandler>(this, &ChatPreviewComponent::OnPointerClick);
}

void ChatPreviewComponent::EachFrame() {
    if (!_built || !Game().chat) {
        return;
    }
    const base::Ref<engine::Canvas> canvas = UI().ParentCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    const std::string& room = Game().chat->SelectedRoom();
    // A new size or scale changes the width a line has, so unchanged messages must be cut again,
    // hence the forced update. Both fields start at zero, so the first working frame comes here
    // too.
    if (engine::Screen::Size() != _screenSize || scale != _canvasScale) {
        _screenSize = engine::Screen::Size();
        _canvasScale = scale;
        _timer = 0;
        UpdateChatMessages(true);
    } else if (room != _roomID) {
        _roomID = room;
        _timer = 0;
        UpdateChatMessages(true);
    } else {
        _timer += base::Clock::DeltaTime();
        if (_timer >= UPDATE_TIMER) {
            _timer = 0;
            UpdateChatMessages(false);
        }
    }
}

void ChatPreviewComponent::UpdateChatMessages(bool force) {
    const std::string& room = Game().chat->SelectedRoom();
    const ChatMessageRef first = ChatHelper::GetPreviewMessageText(room, 1);
    const ChatMessageRef second = ChatHelper::GetPreviewMessageText(room, 0);
    // Without force, the same two messages would give the same two lines, so the measuring is
    // skipped.
    if (!force && first == _firstLineMessage && second == _secondLineMessage) {
        return;
    }
    _firstLineMessage = first;
    _secondLineMessage = second;
    _firstLine->SetText(MakePreviewLine(first));
    _secondLine->SetText(MakePreviewLine(second));
}

std::string ChatPreviewComponent::MakePreviewLine(const ChatMessageRef& message) const {
    if (!message) {
        return {};
    }
    std::string_view text = message->Message;
    bool cut = false;
    // The order copes with "\r\n": "Hi\r\nthere" is first cut to "Hi\r", then to "Hi". If nothing
    // stands before a break, the line is the suffix alone, without the sender.
    for (const char breakCharacter : {'\n', '\r'}) {
        const auto [before, found] = UpToBreak(text, breakCharacter);
        if (found && before.empty()) {
            return SUFFIX;
        }
        text = before;
        cut = cut || found;
    }
    const std::string line = message->From.empty() ? std::string(text) : fmt::format("{}: {}", message->From, text);

    const engine::Text* generator = _firstLine->FindComponent<engine::Text>();
    if (!generator) {
        return line;
    }
    const float suffixWidth = generator->Measure(SUFFIX).x;
    // Space for the suffix is set aside from the start, so it fits wherever the cut falls: a rect
    // 200 wide with a suffix of 20 leaves 200 - (20 + 5) = 175.
    const float available = _firstLine->GetRect().Width() - (suffixWidth + PADDING);
    // Works on decoded characters, as a cut between UTF-8 bytes could split one. The first 20 are
    // kept unmeasured, and the sender counts: "Ann: " takes 5 of them.
    const std::u32string characters = base::DecodeUtf8(line);
    const size_t kept = std::min<size_t>(START_FROM, characters.size());
    std::u32string result = characters.substr(0, kept);
    for (size_t next = kept; next < characters.size(); ++next) {
        std::u32string candidate = result + characters[next];
        if (available > generator->Measure(base::EncodeUtf8(candidate)).x) {
            result = std::move(candidate);
        } else {
            return base::EncodeUtf8(result) + SUFFIX;
        }
    }
    // Nothing was cut for width here, so the suffix appears only if a line break dropped text.
    return base::EncodeUtf8(result) + (cut ? SUFFIX : "");
}

void ChatPreviewComponent::OnPointerClick() {
    const ChatTab tab = ChatHelper::GetChatTabByRoomId(Game().chat->SelectedRoom());
    const ParametersRef parameters = ControllerParameters::Empty();
    if (UI().IsPanelOpen()) {
        parameters->AddParameter(BreadcrumbsController::PARAM_PREVIOUS_UI_OBJECT_TYPE, UI().CurrentUIObject());
        parameters->AddParameter(BreadcrumbsController::PARAM_PREVIOUS_PARAMETERS, UI().CurrentParameters());
        parameters->AddParameter(BreadcrumbsController::PARAM_PREVIOUS_CONTROLLER_TYPE, UI().CurrentControllerType());
    }
    parameters->AddParameter("selected_tap", static_cast<int>(tab));
    UI().ShowPanel(PaxUINames::CHAT_PANEL, parameters);
}

}  // namespace tidecrown
