#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "model/network/login/skip_request_data.h"

namespace tidecrown {

/// Each recipient is a pair: the user id, then the user name.
using MailDestinations = std::vector<std::vector<std::string>>;

/// What the mails of all three boxes share.
class MailResponseData : public base::Object {
public:
    /// Stands between the title and the writer's hero id in `subject`.
    static constexpr std::string_view SUBJECT_DELIM = "|";

    [[nodiscard]] virtual bool IsRead() const { return true; }
    virtual void SetIsRead(bool /*read*/) {}
    /// The other party's name and user id; empty when there is none.
    [[nodiscard]] virtual std::string GetDisplayableName() const { return {}; }
    [[nodiscard]] virtual std::string GetSenderId() const { return {}; }

    /// The title.
    [[nodiscard]] std::string Subject() const;
    /// Empty when the subject names no hero.
    [[nodiscard]] std::string HeroId() const;
    void SetHeroId(const std::string& heroId);
    /// The start of the body, for a row of a list.
    [[nodiscard]] std::string Preview() const;
    /// When it was sent, shifted to print as local time.
    [[nodiscard]] double Date() const;

    int mail_id = 0;
    std::string subject;
    std::string content;
    double time = 0;  // seconds since 1970, UTC

private:
    JSON_PRIVATE_FIELDS(MailResponseData);
    const std::vector<std::string>& SubjectParts() const;

    mutable std::vector<std::string> subjectDetails;  // split on first use
};
JSON_FIELDS(MailResponseData, mail_id, subject, content, time, subjectDetails);

/// A mail that the player received.
class InboxMailResponseData final : public MailResponseData {
public:
    [[nodiscard]] bool IsRead() const override { return read_flag == 1; }
    /// A mail never becomes unread again.
    void SetIsRead(bool /*read*/) override { read_flag = 1; }
    [[nodiscard]] std::string GetDisplayableName() const override { return sender_name; }
    [[nodiscard]] std::string GetSenderId() const override { return sender; }

    std::string sender;
    std::string sender_name;
    int read_flag = 0;
};
JSON_DERIVED_FIELDS(InboxMailResponseData, MailResponseData, sender, sender_name, read_flag);

/// A mail that the player sent. It shows its first recipient.
class OutboxMailResponseData final : public MailResponseData {
public:
    OutboxMailResponseData() = default;
    /// The local copy of a mail that was sent just now.
    OutboxMailResponseData(int mailId, std::string message, const std::string& title, MailDestinations recipients);

    [[nodiscard]] std::string GetDisplayableName() const override;
    [[nodiscard]] std::string GetSenderId() const override;

    MailDestinations destinations;
};
JSON_DERIVED_FIELDS(OutboxMailResponseData, MailResponseData, destinations);

/// A mail that the player moved to the saved box.
class SavedMailResponseData final : public MailResponseData {
public:
    [[nodiscard]] std::string GetDisplayableName() const override { return sender_name; }
    [[nodiscard]] std::string GetSenderId() const override { return sender; }

    std::string sender;
    std::string sender_name;
};
JSON_DERIVED_FIELDS(SavedMailResponseData, MailResponseData, sender, sender_name);

struct SendMailRequestData {
    /// Stamps the subject with the writer's active hero, if any.
    SendMailRequestData(std::string message, const std::string& title, const std::string& heroId,
                        MailDestinations recipients);

    MailDestinations destinations;
    std::string content;
    std::string subject;
};
JSON_FIELDS(SendMailRequestData, destinations, content, subject);

/// A mail to the writer's whole alliance.
struct SendClanMailRequestData {
    /// Stamps the subject with the writer's active hero, if any.
    SendClanMailRequestData(std::string message, const std::string& title, const std::string& heroId);

    std::string content;
    std::string subject;
};
JSON_FIELDS(SendClanMailRequestData, content, subject);

struct SendMailResponseData {
    int outbox_mail_id = 0;
};
JSON_FIELDS(SendMailResponseData, outbox_mail_id);

/// One page of a box.
struct ListMailsRequestData : ISkipRequestData {
    explicit ListMailsRequestData(int unreadOnly = 0, int skipCount = 0) : unread_only(unreadOnly), skip(skipCount) {}
    void SetSkip(int count) override { skip = count; }

    int unread_only = 0;  // 1 or 0
    int skip = 0;
    int num_mails = 100;
};
JSON_FIELDS(ListMailsRequestData, unread_only, skip, num_mails);

/// The mails that an operation acts on.
struct IdentifyMailRequestData {
    std::vector<int> mail_ids;
};
JSON_FIELDS(IdentifyMailRequestData, mail_ids);

struct ReadMailResponseData {
    std::string from_fedid;
    std::string from_source;
    int product = 0;
    std::string portal;
    std::string title;
    std::string message;
};
JSON_FIELDS(ReadMailResponseData, from_fedid, from_source, product, portal, title, message);

/// One row of the inbox listing.
struct ListMailResponseData {
    int mail_id = 0;
    int read_flag = 0;  // 1 when read
};
JSON_FIELDS(ListMailResponseData, mail_id, read_flag);

struct SaveDeleteResponseData {
    int affected_mails = 0;
};
JSON_FIELDS(SaveDeleteResponseData, affected_mails);

}  // namespace tidecrown
