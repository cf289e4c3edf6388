/*
 * Runs the mail composer: a MailTemplate supplies the starting recipient, subject and body, and
 * later holds the recipient the player picks. InitObjects fills the fields and then subscribes to
 * them; edits update the character counter and the send button. When the recipient field is left,
 * its text is resolved to a user id in the template. Sending reads the id from there and the texts
 * from the fields, and success leaves the screen and posts a notification.
 */
#include "view/screens/mail/write_message_controller.h"

#include "base/text.h"
#include "layouts/WriteMessage.h"
#include "model/game/game_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/notifications.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_WriteMessage;

/// The members, each name once, in their order; none outside an alliance.
std::vector<base::Ref<MemberData>> AllianceMembers() {
    // Both tests are needed: the player must be in an alliance and its data must be present, or
    // the list is empty.
    const auto alliance = Game().alliance->UserAlliance();
    return Game().alliance->IsInAlliance() && alliance ? alliance->members : std::vector<base::Ref<MemberData>>();
}

}  // namespace

WriteMessageController::MailTemplate::MailTemplate(std::string title, std::string message, std::string userName,
                                                   std::string userId, bool reply, bool allianceMessage)
    : title(std::move(title)),
      message(std::move(message)),
      isReply(reply),
      isAllianceMessage(allianceMessage),
      _destinationUserName(std::move(userName)),
      _destinationId(std::move(userId)) {
    // The parameter of the same name has been moved from by now, so the member must be reached
    // through this->. "Harbour" becomes "Re: Harbour", while "Re: Harbour" stays as it is and does
    // not pile up prefixes over several replies.
    if (reply && !this->title.starts_with(REPLY)) {
        this->title = fmt::format(fmt::runtime(REPLAY_FORMAT), this->title);
    }
}

void WriteMessageController::Show(const base::Ref<MailTemplate>& mailTemplate) {
    UI().ShowPanel(PaxUINames::WRITE_MESSAGE, ControllerType::Of<WriteMessageController>(),
                   ControllerParameters::Empty()->AddParameter(TEMPLATE, mailTemplate));
}

void WriteMessageController::InitObjects() {
    BreadcrumbsController::InitObjects();
    _template = Parameters()->GetObject<MailTemplate>(TEMPLATE);
    // Opening without a template gives an empty one, so the other methods can use _template
    // without a null check.
    if (!_template) {
        _template = base::Make<MailTemplate>();
    }

    _destination = Find<SearchBarComponent>(Layout::PATH_SEARCH_INPUT);
    if (!_template->isAllianceMessage) {
        std::vector<std::string> names;
        for (const base::Ref<MemberData>& member : AllianceMembers()) {
            if (std::ranges::find(names, member->name) == names.end()) {
                names.push_back(member->name);
            }
        }
        // Outside an alliance there is nothing to suggest, and the field stays a plain input.
        if (!names.empty()) {
            _destination->Init(
                names, [](const std::string& name, const ComponentRef& row) { row->Find("PlayerName")->SetText(name); },
                TextComparison::IgnoreCase);
        }
    } else {
        _destination->Input()->SetInputReadOnly(true);
    }
    _destination->FillIfNotEmpty(_template->DestinationUserName());
    // The starting recipient is kept apart from the template, which DoOnEndEditDestination
    // overwrites, so that typing the original name again can bring back its id.
    _initialDestinationName = _template->DestinationUserName();
    _initialUserId = _template->DestinationId();
    _destination->SubscribeOnEndEdit(this, &WriteMessageController::DoOnEndEditDestination);

    _title = Find<InputTextComponent>(Layout::PATH_SUBJECT_INPUT_FIELD);
    _title->FillIfNotEmpty(_template->title);
    _message = Find<InputTextComponent>(Layout::PATH_INPUT_FIELD);
    _message->FillIfNotEmpty(_template->message);
    _message->SetLineType(engine::LineType::MultiLineSubmit);

    _characterNum = Find(Layout::PATH_NUMBER_OF_CHARACTERS_USED);
    // No field is selected yet, so this shows "0/512" until a field is picked or edited.
    SetCharactersNum(0, BODY_CHAR_LIMIT);
    // The texts above go in before the handlers are attached. The handlers use _characterNum,
    // which is why it is looked up first.
    for (const base::Ref<InputTextComponent>& input : {_title, _message}) {
        input->SubscribeOnChangeValue(this, &WriteMessageController::OnFieldChanged);
        input->SubscribeToOnSetTextComponent(this, &WriteMessageController::setCurrentInputComponent);
    }
    _message->SetCharacterLimit(BODY_CHAR_LIMIT);
    _title->SetCharacterLimit(TITLE_CHAR_LIMIT);

    _buttonSend = Find<ButtonComponent>(Layout::PATH_SEND_BUTTON);
    _buttonSend->SubscribeOnPressEvent(this, &WriteMessageController::DoOnSendButtonClicked);
    _buttonSend->SetEnabled(false);
}

void WriteMessageController::SetCharactersNum(int count, int limit) {
    // The body's counter stays hidden until it nears the limit: 499 gives an empty text, 500 gives
    // "500/512". The subject's counter shows at any length, such as "12/40".
    const bool quiet = selectedInputTextComponent == _message && count < CLOSE_LIMIT;
    _characterNum->SetText(quiet ? "" : fmt::format(fmt::runtime(CHARACTER_LIMIT_FORMAT), count, limit));
}

void WriteMessageController::OnSwitchField() {
    if (selectedInputTextComponent) {
        // The length is counted in UTF-16 units, so a character outside the Basic Multilingual
        // Plane, such as most emoji, counts as two.
        SetCharactersNum(base::Utf16Length(selectedInputTextComponent->GetText()),
                         selectedInputTextComponent->CharacterLimit());
    }
}

void WriteMessageController::OnFieldChanged() {
    OnSwitchField();
    SetSendButton();
}

void WriteMessageController::SetSendButton() {
    _buttonSend->SetEnabled(!_title->GetText().empty() && !_message->GetText().empty());
}

void WriteMessageController::setCurrentInputComponent(const base::Ref<InputTextComponent>& input) {
    // The counter follows the field picked last; its text and its limit both come from here, so
    // switching fields must refresh the counter at once.
    selectedInputTextComponent = input;
    OnSwitchField();
}

void WriteMessageController::DoOnEndEditDestination() {
    const std::optional<std::string> option = _destination->GetSelectedOption();
    const std::vector<base::Ref<MemberData>> members = AllianceMembers();
    // With no option chosen, the typed text alone can't yield an id. If the screen opened with
    // "Reef" and id "u7", changing the text to "Coral" clears the recipient, and the send handler
    // then refuses; changing it back to "Reef" restores "u7". A screen that opened without a name
    // keeps its initial values.
    if (members.empty() || !option || option->empty()) {
        if (!_initialDestinationName.empty() && _destination->GetText() != _initialDestinationName) {
            _template->SetDestination("", "");
        } else {
            _template->SetDestination(_initialDestinationName, _initialUserId);
        }
    } else {
        const std::string wanted = base::ToLower(*option);
        // Names are compared without regard to case, as in the suggestion list, and the first
        // match wins. The template takes the member's own spelling, not the typed one.
        const auto member = std::ranges::find_if(
            members, [&](const base::Ref<MemberData>& each) { return base::ToLower(each->name) == wanted; });
        if (member != members.end()) {
            _template->SetDestination((*member)->name, (*member)->user_id);
        }
    }
    _buttonSend->SetEnabled(true);
}

void WriteMessageController::DoOnSendButtonClicked() {
    // DoOnEndEditDestination enables the button without looking at the fields, so everything is
    // checked again here. The order is recipient, body, subject: the first two refuse with a
    // message, while an empty subject only asks. The id is required for alliance messages too.
    if (_template->DestinationId().empty()) {
        PaxUIManager::ShowLocalizedMessage(UNABLE_TO_SEND_TITLE_LK, INVALID_RECIPIENT_LK, OK_LK);
        return;
    }
    if (_message->GetText().empty()) {
        PaxUIManager::ShowLocalizedMessage(UNABLE_TO_SEND_TITLE_LK, UNABLE_TO_SEND_LK, OK_LK);
        return;
    }
    if (!_title->GetText().empty()) {
        Send();
        return;
    }
    // Cancelling has no action and leaves the screen as it was. The lambda holds a bare this and
    // runs only after the player's answer, hence Guarded.
    PaxUIManager::ShowLocalizedChoice(WARNING_LK, NO_SUBJECT_LK, CANCEL_LK, nullptr, SEND_LK,
                                      Guarded([this] { Send(); }));
}

void WriteMessageController::Send() {
    // Disabled before the request goes out, so a second press can't send the mail twice while the
    // answer is pending. A later edit of the fields sets the button anew.
    _buttonSend->SetEnabled(false);
    const base::Action<> onSuccess = Guarded([this] { DoOnSuccessSent(); });
    if (_template->isAllianceMessage) {
        Game().mail->SendClanMessage(_message->GetText(), _title->GetText(), onSuccess);
    } else {
        Game().mail->SendMessage(_message->GetText(), _title->GetText(), _template->DestinationId(),
                                 _template->DestinationUserName(), onSuccess);
    }
}

void WriteMessageController::DoOnSuccessSent() {
    // The name is copied before the panel is left, so the notification does not depend on the
    // template after that.
    const std::string recipient = _template->DestinationUserName();
    PreviousPanel();
    Game().notifications->CreateNotification(base::Make<MailNotification>(recipient));
}

}  // namespace tidecrown
