#pragma once

#include "view/ui/components/pax_event.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ButtonComponent;
class InputTextComponent;
class SearchBarComponent;

/// Writes a mail to one player, or to the player's whole alliance. Recipients are suggested from the alliance.
class WriteMessageController final : public BreadcrumbsController {
public:
    /// What the composer opens with. The composer writes the chosen recipient into it.
    class MailTemplate final : public base::Object {
    public:
        static constexpr const char* REPLAY_FORMAT = "Re: {0}";
        static constexpr const char* REPLY = "Re:";

        MailTemplate() = default;
        /// A reply's title gets "Re: " in front, unless it has it already.
        MailTemplate(std::string title, std::string message, std::string userName, std::string userId, bool reply,
                     bool allianceMessage);

        [[nodiscard]] const std::string& DestinationUserName() const { return _destinationUserName; }
        [[nodiscard]] const std::string& DestinationId() const { return _destinationId; }
        void SetDestination(std::string userName, std::string id) {
            _destinationUserName = std::move(userName);
            _destinationId = std::move(id);
        }

        std::string title;
        std::string message;
        bool isReply = false;
        bool isAllianceMessage = false;

    private:
        std::string _destinationUserName;
        std::string _destinationId;  // a user's, or the alliance's for an alliance message
    };

    static constexpr int TITLE_CHAR_LIMIT = 40;
    static constexpr int BODY_CHAR_LIMIT = 512;
    /// The text's counter shows from this length on.
    static constexpr int CLOSE_LIMIT = 500;
    static constexpr const char* CHARACTER_LIMIT_FORMAT = "{0}/{1}";
    /// A `MailTemplate`.
    static constexpr const char* TEMPLATE = "template";
    static constexpr const char* UNABLE_TO_SEND_TITLE_LK = "POP_UP_UNABLE_TO_SEND_TITLE";
    static constexpr const char* INVALID_RECIPIENT_LK = "POP_UP_INVALID_RECIPIENT_CONTENT";
    static constexpr const char* UNABLE_TO_SEND_LK = "POP_UP_UNABLE_TO_SEND_CONTENT";
    static constexpr const char* OK_LK = "ButtonOK";
    static constexpr const char* WARNING_LK = "Warning";
    static constexpr const char* NO_SUBJECT_LK = "POP_UP_NO_SUBJECT_CONTENT";
    static constexpr const char* CANCEL_LK = "CANCEL";
    static constexpr const char* SEND_LK = "SEND";

    /// Opens the composer with no way back but closing.
    static void Show(const base::Ref<MailTemplate>& mailTemplate);

    void InitObjects() override;

private:
    void SetCharactersNum(int count, int limit);
    void OnSwitchField();
    void OnFieldChanged();
    void SetSendButton();
    void setCurrentInputComponent(const base::Ref<InputTextComponent>& input);
    void DoOnEndEditDestination();
    void DoOnSendButtonClicked();
    void Send();
    void DoOnSuccessSent();

    base::Ref<InputTextComponent> _title;
    base::Ref<InputTextComponent> _message;
    base::Ref<MailTemplate> _template;
    base::Ref<ButtonComponent> _buttonSend;
    base::Ref<SearchBarComponent> _destination;
    std::string _initialDestinationName;
    std::string _initialUserId;
    ComponentRef _characterNum;
    base::Ref<InputTextComponent> selectedInputTextComponent;
};

}  // namespace tidecrown
