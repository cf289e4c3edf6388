/*
 * Shows one chat message as a row with face, name, text, age and an optional link to a place on
 * the map. `SetData` may be called again on the same row: it first restores the original layout,
 * then adapts it for a map link and for the player's own messages, and last fills in the content,
 * which may make the row taller. `EachFrame` keeps the age current. A press on the link leads to
 * the sea map, and a click on the face asks the server for the sender's statistics and opens the
 * profile.
 */
#include "view/screens/alliance/chat/chat_message_component.h"

#include "base/clock.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "model/game/controller_parameters.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/network/messages/statistics_messages.h"
#include "model/network/requests_manager.h"
#include "model/registry/colors.h"
#include "model/social/chat/chat_helper.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/screens/alliance/portraits.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

/// Also for the column that holds the element.
void SetHeight(BaseComponent& element, float height) {
    element.GetRect().SetSize(engine::VERTICAL, height);
    // A layout element reports its own preferred height to the layout group, so changing the
    // rectangle alone would not be enough there.
    if (auto* layout = element.GetNode().GetRaw<engine::LayoutElement>()) {
        layout->SetPreferredHeight(height);
    }
}

/// Up or down only.
void MoveTo(BaseComponent& element, float anchoredY) {
    element.GetRect().SetAnchoredPosition({element.GetRect().AnchoredPosition().x, anchoredY});
}

/// Once the sea map is shown, for entering it centres on the player's port.
base::Task HighlightOnTheMap(engine::Vec3 position) {
    co_await base::Until([] { return Flow().CurrentState() == GameFlowState::KINGDOM; });
    // The managers are fetched after the wait, so the scene used is the one present once the map
    // state is reached.
    const KingdomManager& kingdom = *Game().kingdom;
    KingdomScene& scene = *Game().kingdomScene;
    scene.SetTileHighlight(kingdom.MapController->GetTileIndex(position));
    if (const base::Ref<KingdomCamera> camera = scene.kingdomCamera.Lock()) {
        camera->GoTo(position);
    }
}

}  // namespace

void ChatMessageComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    _messageContainer = GetChild(MESSAGE_CONTAINER);
    _shareContainer = _messageContainer->GetChild(SHARE_ICON_CONTAINER);
    _timeComponent = _messageContainer->GetChild(TIME_MESSAGE);
    _nameComponent = _messageContainer->GetChild(PLAYER_NAME);
    _messageComponent = _messageContainer->GetChild(MESSAGE_TEXT);
    _icon = GetChild(ICON);
}

// Takes the positions on the first call only. A later call would find the row already shifted for
// some message and record that as the original.
void ChatMessageComponent::RememberTemplate() {
    if (std::exchange(_templateRemembered, true)) {
        return;
    }
    _iconPosition = _icon->GetRect().AnchoredPosition();
    _iconAnchors = {_icon->GetRect().AnchorMin(), _icon->GetRect().AnchorMax()};
    _iconPivot = _icon->GetRect().Pivot();
    _bubbleOffsets = {_messageContainer->GetRect().OffsetMin(), _messageContainer->GetRect().OffsetMax()};
    _timePosition = _timeComponent->GetRect().AnchoredPosition();
    _sharePosition = _shareContainer->GetRect().AnchoredPosition();
}

// A location below 1 means no link. The null check on the map also protects `SetData`, which uses
// `MapController` without another check once this returns true.
bool ChatMessageComponent::HasMapLink(const ChatMessageRef& message) {
    const base::Ref<KingdomMapController>& map = Game().kingdom->MapController;
    return message->Location >= 1 && map && map->mapInfo.IsInside(message->Location);
}

// Undoes whatever the previous message did to the row: height, side of the face, colours, fonts
// and handlers. Anything new that `SetData` changes for some messages only must be restored here
// as well.
void ChatMessageComponent::ResetToTemplate() {
    RememberTemplate();
    SetHeight(*this, Symbol().size.y);
    SetHeight(*_messageContainer, _messageContainer->Symbol().size.y);
    _messageContainer->GetRect().SetOffsets(_bubbleOffsets.first, _bubbleOffsets.second);
    // Anchors and pivot come before the position, because an anchored position is measured
    // relative to both.
    _icon->GetRect().SetAnchors(_iconAnchors.first, _iconAnchors.second);
    _icon->GetRect().SetPivot(_iconPivot);
    _icon->GetRect().SetAnchoredPosition(_iconPosition);
    MoveTo(*_timeComponent, _timePosition.y);
    MoveTo(*_shareContainer, _sharePosition.y);
    _shareContainer->Show();
    _messageContainer->SetColor(_messageContainer->Symbol().color);
    _messageComponent->SetFont(_messageComponent->Symbol().font);
    _timeComponent->SetFont(_timeComponent->Symbol().font);
    _nameComponent->SetFont(_nameComponent->Symbol().font);
    const ComponentRef caption = _shareContainer->GetChild(INFO_TEXT);
    caption->SetFont(caption->Symbol().font);
    // Handlers are dropped before subscribing again, or a row used for three messages would answer
    // one click three times. The share button gets its handler back only if the new message has a
    // link.
    _icon->ClearAllEvents();
    _icon->SubscribeToClick(this, &ChatMessageComponent::OnAvatarClick);
    _shareContainer->GetChild<ButtonComponent>(SHARE_BUTTON)->ClearButtonEvents();
}

// Null leaves the row showing what it did before. Returns the row itself so that calls can be
// chained.
ChatMessageComponent* ChatMessageComponent::SetData(const ChatMessageRef& message) {
    if (!message) {
        return this;
    }
    ResetToTemplate();
    _chatMessageData = message;
    _baseHeight = _messageContainer->Symbol().size.y;

    if (!HasMapLink(message)) {
        _shareContainer->Hide();
        // Without a link the bubble loses the room of the link: a bubble of 160 with a link area
        // of 50 starts at 110. Text growth is added to this base.
        _baseHeight -= _shareContainer->Symbol().size.y;
    } else {
        const MapCell cell = Game().kingdom->MapController->mapInfo.GetCell(message->Location);
        const ButtonRef share = _shareContainer->GetChild<ButtonComponent>(SHARE_BUTTON);
        // The cell travels on the button, and `OnGoToShareLocation` reads it back under the same
        // key.
        share->SetCustomParameter(POSITION_ESCAPE_SEQUENCE, cell);
        share->SubscribeOnPressEvent(this, &ChatMessageComponent::OnGoToShareLocation);
        share->SetRaycastTarget(true);
        if (ChatHelper::IsOwnerMessage(message)) {
            _shareContainer->GetChild(INFO_TEXT)->SetFont(Fonts::ChatDesc2);
        }
    }

    if (ChatHelper::IsOwnerMessage(message)) {
        // The face goes to the right and the bubble takes the room on the left that it leaves.
        const PaxSymbol& icon = _icon->Symbol();
        // The distance from the face's left edge to the bubble's. With the face at 10 and the
        // bubble at 110 it is 100, and moving both offsets left by 100 keeps the bubble's width.
        const float shift = _messageContainer->Symbol().position.x - icon.position.x;
        _messageContainer->GetRect().SetOffsets({_bubbleOffsets.first.x - shift, _bubbleOffsets.first.y},
                                                {_bubbleOffsets.second.x - shift, _bubbleOffsets.second.y});
        engine::RectTransform& face = _icon->GetRect();
        face.SetAnchors({1, 1}, {1, 1});
        face.SetPivot({1, 1});
        // Anchored to the right edge, the face keeps the margin it had on the left: x 10 becomes
        // -10.
        face.SetAnchoredPosition({-icon.position.x, _iconPosition.y});
        _messageContainer->SetColor(Colors::FRIEND);
        _messageComponent->SetFont(Fonts::ChatDesc2);
        _timeComponent->SetFont(Fonts::ChatTime2);
        _nameComponent->SetFont(Fonts::ChatTime2);
    }

    // After the bubble has moved aside, whose offsets would otherwise bring back the height of the pattern.
    SetHeight(*_messageContainer, _baseHeight);
    // `UpdateDeliveryTimeText` writes nothing for a fresh message, so without this a reused row
    // would keep the age of its previous message.
    _timeComponent->SetText("");
    if (const engine::RectTransform* list = GetRect().Parent()) {
        GetRect().SetSize(engine::HORIZONTAL, list->Width());
    }
    // Set before the content, since `UpdateMessageText` leaves the height alone when the text
    // fits.
    SetHeight(*this, _baseHeight);
    OnMessageParametersChanged();
    return this;
}

void ChatMessageComponent::OnMessageParametersChanged() {
    UpdateAvatarIcon();
    UpdateSenderText();
    UpdateMessageText();
    UpdateDeliveryTimeText();
}

void ChatMessageComponent::UpdateAvatarIcon() {
    // The game's own lines show its avatar; a player who leads no hero yet is shown as a sailor, not as the game.
    const SpriteConfig* portrait = HeroPortraitOrNull(_chatMessageData->HeroId);
    _icon->SetImage(_chatMessageData->FromUserId.empty() ? Sprites::CHAT_AVATAR
                    : portrait                           ? portrait
                                                         : Sprites::CHAT_PLAYER_AVATAR);
}

void ChatMessageComponent::UpdateSenderText() {
    _nameComponent->SetText(_chatMessageData->From);
}

// Measures the text at the layout's width and grows the row by what does not fit. With a text area
// of 40 and a measured height of 100, the extra is 60: a base of 110 becomes 170, and the time and
// link move down by 60. Shorter text, or a missing text component, changes nothing.
void ChatMessageComponent::UpdateMessageText() {
    _messageComponent->SetText(_chatMessageData->Message);
    const engine::Text* text = _messageComponent->FindComponent<engine::Text>();
    const PaxSymbol& layout = _messageComponent->Symbol();
    const float height = text ? text->Measure(_chatMessageData->Message, layout.size.x).y : 0;
    const float extra = height - layout.size.y;
    if (extra <= 0) {
        return;
    }
    SetHeight(*this, _baseHeight + extra);
    SetHeight(*_messageContainer, _baseHeight + extra);
    MoveTo(*_timeComponent, _timePosition.y - extra);
    MoveTo(*_shareContainer, _sharePosition.y - extra);
}

void ChatMessageComponent::UpdateDeliveryTimeText() {
    const std::int64_t seconds = _chatMessageData->GetSecondsPassed();
    // Ages above a minute advance in whole minutes: 130 seconds are shown as 120. Younger messages
    // use the finer step.
    const std::int64_t step = seconds <= 60 ? MINIMUM_UPDATE_PERIOD : 60;
    const std::int64_t rounded = seconds / step * step;
    // Below 11 rounded seconds the label keeps the empty text from `SetData`.
    if (rounded >= 11) {
        _timeComponent->SetText(Formatter::GetDeliveryTimeText(rounded));
    }
    // Due when the age reaches the next step: at 130 seconds that is 120 + 60 - 130, so 50 seconds
    // from now.
    _nextDeliveryTimeUpdateTime = base::Clock::Time() + static_cast<double>(rounded + step - seconds);
}

// Compares times on each frame and rebuilds the text only when the planned moment has come. Before
// the first `SetData` there is no message and nothing happens.
void ChatMessageComponent::EachFrame() {
    if (_chatMessageData && _nextDeliveryTimeUpdateTime > 0 && _nextDeliveryTimeUpdateTime <= base::Clock::Time()) {
        UpdateDeliveryTimeText();
    }
}

void ChatMessageComponent::OnGoToShareLocation(const base::Ref<ButtonComponent>& button) {
    const MapCell cell = button->GetCustomParameter<MapCell>(POSITION_ESCAPE_SEQUENCE);
    // From the village the game must first switch state. The coroutine waits for the sea map, so
    // it can be started right away in either case.
    if (Flow().CurrentState() == GameFlowState::VILLAGE) {
        Flow().ChangeGameState();
    }
    UI().Close();
    const MapInfo& map = Game().kingdom->MapController->mapInfo;
    // The world position is computed now and passed by value, so the coroutine needs nothing from
    // this row after the panel closes.
    CoroutineManager::Instance().StartCoroutine(HighlightOnTheMap(map.GetWorldPosition(map.GetIndex(cell))));
}

void ChatMessageComponent::OnAvatarClick() {
    // The game's own lines have no sender and so no profile to open.
    if (_chatMessageData->FromUserId.empty()) {
        return;
    }
    // The reply may arrive when this row shows another message or no longer exists, so the lambda
    // captures a copy of the id and not the row.
    const std::string userId = _chatMessageData->FromUserId;
    Requests().GetStatistics({.user_id = userId}, [userId](const StatisticsData& statistics) {
        // An empty user name in the reply is taken to mean that the player does not exist, and a
        // message appears instead of the profile.
        if (statistics.user_properties.user_name.empty()) {
            UI().ShowLocalizedMessage("POP_UP_UNABLE_PERFORM_TITLE", "POP_UP_PLAYER_DOES_NOT_EXIST_CONTENT",
                                      "ButtonOK");
            return;
        }
        UI().ShowPanel(
            PaxUINames::PUBLIC_PROFILE_PANEL,
            ControllerParameters::Empty()->AddParameter("PlayerId", userId)->AddParameter("Statistics", statistics));
    });
}

}  // namespace tidecrown
