/*
 * Shows a single mail and lets the player step to its neighbours, answer it, look up the other
 * player or delete it. InitObjects reads the mail's id, tab and place in the list from the panel's
 * parameters, binds the buttons and hands the mail to LoadMail, which also redraws the panel after
 * each step. The mail to show next is found by id in the mailing manager, while the index serves
 * to switch the arrows on and off. Text that arrives later comes in through the mail-read event.
 */
#include "view/screens/mail/message_received_controller.h"

#include "layouts/MessageReceived.h"
#include "model/game/game_manager.h"
#include "model/network/messages/statistics_data.h"
#include "model/network/messages/statistics_messages.h"
#include "model/network/requests_manager.h"
#include "view/screens/mail/mail_panel_controller.h"
#include "view/screens/mail/mail_texts.h"
#include "view/screens/mail/write_message_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_MessageReceived;

}  // namespace

void MessageReceivedController::SetCurrentMailIndex(int index) {
    if (index >= 0 && index < _msgCount) {
        _currentMailIndex = index;
    }
}

void MessageReceivedController::InitObjects() {
    using Mailbox = MailPanelController;
    BreadcrumbsController::InitObjects();
    const ControllerParameters& bag = *Parameters();
    _mailTabSelection = bag.GetObject<MailTabs>(Mailbox::MAIL_TAB_SELECTION).value_or(MailTabs::InboxTab);
    _mail = Game().mail->GetMail(bag.HasInteger(Mailbox::MESSAGE_ID) ? bag.GetInteger(Mailbox::MESSAGE_ID) : 0);
    // The count must be read before the index, because SetCurrentMailIndex checks against it. With
    // a count of 0 no index is accepted and it stays 0.
    _msgCount = bag.HasInteger(Mailbox::MESSAGE_COUNT) ? bag.GetInteger(Mailbox::MESSAGE_COUNT) : 0;
    if (bag.HasInteger(Mailbox::MESSAGE_INDEX)) {
        SetCurrentMailIndex(bag.GetInteger(Mailbox::MESSAGE_INDEX));
    }
    // Leaving here skips all the binding below, so the button members stay null and LoadMail must
    // not run.
    if (!_mail) {
        // Deleted meanwhile, from another device: there is nothing left to read.
        PreviousPanel();
        return;
    }

    Find<ButtonComponent>(Layout::PATH_DELETE_BUTTON)
        ->SubscribeOnPressEvent(this, &MessageReceivedController::OnDelete);
    Find<ButtonComponent>(Layout::PATH_REPLAY_TO_SENDER_BUTTON)
        ->SubscribeOnPressEvent(this, &MessageReceivedController::OnReply);
    _messageContainer = Find(Layout::PATH_MAIL_TEXT);
    // Subscribed before LoadMail, so that a mail whose text is still empty is filled in when the
    // event comes.
    Game().mail->SubscribeToMailRead(this, &MessageReceivedController::OnMailRead);
    _left = Find<ButtonComponent>(Layout::PATH_LEFT_BUTTON);
    _left->SubscribeOnPressEvent(this, &MessageReceivedController::OnPreviousMessage);
    _right = Find<ButtonComponent>(Layout::PATH_RIGHT_BUTTON);
    _right->SubscribeOnPressEvent(this, &MessageReceivedController::OnNextMessage);
    _itemIcon = Find<ButtonComponent>(Layout::PATH_ITEM_ICON);
    _itemIcon->SubscribeOnPressEvent(this, &MessageReceivedController::OnProfile);
    LoadMail(_mail);
}

// Redraws the whole panel for the given mail and makes it the current one, on which reply,
// profile, delete and the next step act. It needs the widgets that InitObjects has found.
void MessageReceivedController::LoadMail(const base::Ref<MailResponseData>& mail) {
    _mail = mail;
    Find(Layout::PATH_ROOT_MAILHEADERCONTAINER_MAILHEADER_TITLETEXT)
        ->SetText(fmt::format(fmt::runtime(FROM), LM::_("MAIL_LIST_FROM"), mail->GetDisplayableName()));
    Find(Layout::PATH_OWN_TEXT)->SetText(MailTexts::DateAndTime(mail->time));
    Find(Layout::PATH_ROOT_MAILHEADERCONTAINER_MAILHEADER_SUBJECT_TITLETEXT)->SetText(mail->Subject());
    Find(Layout::PATH_BOTTOM_BAR_TWO_BUTTONS)->Hide();
    _itemIcon->SetImage(MailTexts::HeroPortrait(mail->HeroId()));
    // Empty content hides the text box until OnMailRead shows it again.
    if (mail->content.empty()) {
        _messageContainer->Hide();
    } else {
        _messageContainer->Show()->SetText(mail->content);
        _messageContainer->MarkForRebuild();
    }
    // Left leads to higher indices and right to lower ones, so each arrow goes off at its end.
    // With 10 mails, left is off at index 9 and right at index 0.
    _left->SetEnabled(_currentMailIndex != _msgCount - 1);
    _right->SetEnabled(_currentMailIndex != 0);
}

void MessageReceivedController::OnPreviousMessage() {
    // The index moves before Step, because LoadMail reads it to set the arrows.
    SetCurrentMailIndex(_currentMailIndex + 1);
    Step(1);
}

void MessageReceivedController::OnNextMessage() {
    SetCurrentMailIndex(_currentMailIndex - 1);
    Step(-1);
}

// Looks for the neighbour among mails of the tab's own class, so stepping never crosses from, say,
// the inbox to the outbox. Without a neighbour, or on a tab without mails, the present mail stays.
void MessageReceivedController::Step(int step) {
    const MailingManager& mail = *Game().mail;
    base::Ref<MailResponseData> following;
    switch (_mailTabSelection) {
        case MailTabs::InboxTab:
            following = mail.GetFollowingMail<InboxMailResponseData>(_mail->mail_id, step);
            break;
        case MailTabs::OutboxTab:
            following = mail.GetFollowingMail<OutboxMailResponseData>(_mail->mail_id, step);
            break;
        case MailTabs::SavedTab:
            following = mail.GetFollowingMail<SavedMailResponseData>(_mail->mail_id, step);
            break;
        default:
            break;
    }
    if (following) {
        LoadMail(following);
    }
}

void MessageReceivedController::OnReply() {
    WriteMessageController::Show(base::Make<WriteMessageController::MailTemplate>(
        _mail->Subject(), "", _mail->GetDisplayableName(), _mail->GetSenderId(), true, false));
}

void MessageReceivedController::OnProfile() {
    // Copied for the callback: the player may have stepped to another mail by the time the reply
    // comes, and the profile must still belong to the sender that was tapped.
    const std::string userId = _mail->GetSenderId();
    Requests().GetStatistics(
        {userId}, Guarded([this, userId](const StatisticsData& statistics) {
            // A reply without a user name is taken to mean that the player no longer exists, so a
            // message is shown instead of the profile.
            if (statistics.user_properties.user_name.empty()) {
                PaxUIManager::ShowLocalizedMessage("POP_UP_UNABLE_PERFORM_TITLE",
                                                   "POP_UP_PLAYER_DOES_NOT_EXIST_CONTENT", "ButtonOK");
                return;
            }
            CallNextPanel(PaxUINames::PUBLIC_PROFILE_PANEL, ControllerParameters::Empty()
                                                                ->AddParameter("PlayerId", userId)
                                                                ->AddParameter("Statistics", statistics));
        }));
}

void MessageReceivedController::OnDelete() {
    // The id and tab are fixed before the dialog opens, so the answer applies to the mail that was
    // shown then. The panel is left only when the manager calls back after the delete.
    const int id = _mail->mail_id;
    const MailTabs tab = _mailTabSelection;
    PaxUIManager::ShowChoice(
        LM::_("Warning"), LM::_("You are about to delete the selected email. This operation can't be undone"),
        LM::_("CANCEL"), nullptr, LM::_("OK"),
        Guarded([this, id, tab] { Game().mail->DeleteMessages({id}, Guarded([this] { PreviousPanel(); }), tab); }));
}

void MessageReceivedController::OnMailRead(int mailId) {
    // The event is raised for any mail, so those other than the one on show are ignored.
    if (_mail && mailId == _mail->mail_id) {
        _messageContainer->Show()->SetText(_mail->content);
        _messageContainer->MarkForRebuild();
    }
}

void MessageReceivedController::Destroy() {
    BreadcrumbsController::Destroy();
    Game().mail->UnsubscribeToMailRead(this, &MessageReceivedController::OnMailRead);
}

}  // namespace tidecrown
