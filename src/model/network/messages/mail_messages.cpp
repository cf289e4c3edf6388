/*
 * Builds and reads mails whose single subject string carries both the title and the writer's hero
 * id. Outgoing subjects are joined with a delimiter that is first removed from the title, and
 * reading splits them again. The split parts are cached in the mail, so the subject must be in
 * place before the title or hero is first read; SetHeroId updates both together.
 */
#include "model/network/messages/mail_messages.h"

#include "base/clock.h"
#include "base/dates.h"
#include "base/text.h"

namespace tidecrown {
namespace {

constexpr int PREVIEW_LENGTH = 40;

/// The delimiter inside a title would cut it short, and the rest would be taken for the hero.
std::string WithoutDelimiter(const std::string& title) {
    return base::ReplaceAll(title, MailResponseData::SUBJECT_DELIM, "/");
}

// Title "A|B" with hero "h1" becomes "A/B|h1", which splits back into exactly two parts.
std::string SubjectWithHero(const std::string& title, const std::string& heroId) {
    return base::Join({WithoutDelimiter(title), heroId}, MailResponseData::SUBJECT_DELIM);
}

// Index 0 is the user id and 1 the name. An empty list or a short entry gives an empty string.
std::string OfFirstRecipient(const MailDestinations& destinations, size_t index) {
    return !destinations.empty() && index < destinations.front().size() ? destinations.front()[index] : "";
}

}  // namespace

std::string MailResponseData::Subject() const {
    return SubjectParts().front();
}

std::string MailResponseData::HeroId() const {
    return SubjectParts().size() > 1 ? SubjectParts()[1] : "";
}

void MailResponseData::SetHeroId(const std::string& heroId) {
    // Room for two parts makes both writes below valid even when nothing was cached or the subject
    // had no hero. "Raid|h1" given "h2" becomes "Raid|h2".
    subjectDetails.resize(std::max<size_t>(subjectDetails.size(), 2));
    subjectDetails[0] = base::Split(subject, SUBJECT_DELIM).front();
    subjectDetails[1] = heroId;
    subject = base::Join(subjectDetails, SUBJECT_DELIM);
}

std::string MailResponseData::Preview() const {
    return base::TruncateUtf16(content, PREVIEW_LENGTH);
}

double MailResponseData::Date() const {
    return base::ToLocal(time);
}

const std::vector<std::string>& MailResponseData::SubjectParts() const {
    // An empty cache means not split yet. The cache is mutable so that const getters can fill it.
    if (subjectDetails.empty()) {
        subjectDetails = base::Split(subject, SUBJECT_DELIM);
    }
    return subjectDetails;
}

OutboxMailResponseData::OutboxMailResponseData(int mailId, std::string message, const std::string& title,
                                               MailDestinations recipients)
    : destinations(std::move(recipients)) {
    mail_id = mailId;
    subject = WithoutDelimiter(title);
    content = std::move(message);
    // Stored in UTC because Date adds the local shift when read; local time here would be shifted
    // twice.
    time = base::Clock::UtcNow();
}

std::string OutboxMailResponseData::GetDisplayableName() const {
    return OfFirstRecipient(destinations, 1);
}

std::string OutboxMailResponseData::GetSenderId() const {
    return OfFirstRecipient(destinations, 0);
}

SendMailRequestData::SendMailRequestData(std::string message, const std::string& title, const std::string& heroId,
                                         MailDestinations recipients)
    : destinations(std::move(recipients)), content(std::move(message)), subject(SubjectWithHero(title, heroId)) {}

SendClanMailRequestData::SendClanMailRequestData(std::string message, const std::string& title,
                                                 const std::string& heroId)
    : content(std::move(message)), subject(SubjectWithHero(title, heroId)) {}

}  // namespace tidecrown
