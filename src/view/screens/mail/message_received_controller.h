#pragma once

#include "model/social/mail/mailing_manager.h"
#include "view/ui/components/pax_event.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

/// One mail: who wrote it, or to whom it went, when, and what it says. It steps within the batch of the mailbox
/// that showed it, answers, opens the other player's profile and deletes.
class MessageReceivedController final : public BreadcrumbsController {
public:
    static constexpr const char* FROM = "{0} {1}";

    [[nodiscard]] int CurrentMailIndex() const { return _currentMailIndex; }
    /// Ignores a place outside the batch.
    void SetCurrentMailIndex(int index);

    void InitObjects() override;
    void Destroy() override;

private:
    void LoadMail(const base::Ref<MailResponseData>& mail);
    void OnPreviousMessage();
    void OnNextMessage();
    void Step(int step);
    void OnReply();
    void OnProfile();
    void OnDelete();
    void OnMailRead(int mailId);

    base::Ref<MailResponseData> _mail;
    ComponentRef _messageContainer;
    base::Ref<ButtonComponent> _left;
    base::Ref<ButtonComponent> _right;
    base::Ref<ButtonComponent> _itemIcon;
    MailTabs _mailTabSelection = MailTabs::InboxTab;
    int _currentMailIndex = 0;
    int _msgCount = 0;
};

}  // namespace tidecrown
