/*
 * Keeps the players' mail in three boxes: inbox, outbox and saved mail. Send writes a separate
 * copy for each recipient and one for the sender, all numbered from one counter in the world, so
 * an id picks out the same mail in whichever box it lies. The other handlers take a list of ids,
 * turn it into a test with IsChosen and apply that to their boxes. Which boxes those are is fixed
 * by template arguments in MailRules.
 */
#include "base/text.h"
#include "rules/social/alliances.h"

namespace sandbox {
namespace {

using Box = std::vector<Mail> Player::*;

auto IsChosen(const Call& call) {
    // The ids are parsed once and owned by the returned test, so it does not depend on the call
    // any more. As a set they make repeated ids harmless.
    return [ids = call.body.at("mail_ids").get<std::set<int>>()](const Mail& mail) { return ids.contains(mail.id); };
}

Json Send(const Call& call, const std::vector<Player*>& recipients) {
    Require(!recipients.empty(), "There is nobody to write to");
    Mail mail = {.subject = call.Text("subject"),
                 .content = call.Text("content"),
                 .time = call.realm.Now(),
                 .sender = call.player.id,
                 .sender_name = call.player.name};
    // A subject without a bar gets the sender's leader after one: "Hello" from a player led by
    // "h1" is stored as "Hello|h1". A subject that has a bar is left alone.
    if (!base::Contains(mail.subject, "|")) {
        mail.subject += "|" + call.player.leader;
    }
    // The list must be complete before the first copy is made, since every copy names all
    // recipients.
    for (const Player* recipient : recipients) {
        mail.destinations.push_back({recipient->id, recipient->name});
    }
    for (Player* recipient : recipients) {
        // With last_id at 10 and two recipients, the inbox copies become 11 and 12 and the outbox
        // copy 13, which is the id returned.
        mail.id = ++call.realm.world.last_id;
        recipient->inbox.push_back(mail);
        call.realm.Push(*recipient, call.realm.Update("YOU_GOT_MAIL", Json::object()));
    }
    mail.id = ++call.realm.world.last_id;
    call.player.outbox.push_back(mail);
    return {{"outbox_mail_id", mail.id}};
}

Json SendToPlayers(const Call& call) {
    std::vector<Player*> recipients;
    for (const Json& destination : call.body.at("destinations")) {
        // Only the first element of each destination, the player's id, is used; the name is taken
        // from the player found.
        recipients.push_back(&call.realm.PlayerById(destination.at(0)));
    }
    return Send(call, recipients);
}

Json SendToAlliance(const Call& call) {
    std::vector<Player*> recipients = MembersOf(call.realm, call.player.alliance_id);
    // The sender gets no inbox copy. A sole member leaves an empty list, which Send refuses.
    std::erase(recipients, &call.player);
    return Send(call, recipients);
}

Json ListInbox(const Call& call) {
    Json rows = Json::array();
    for (const Mail& mail : call.player.inbox) {
        rows.push_back({{"mail_id", mail.id}, {"read_flag", mail.read ? 1 : 0}});
    }
    return rows;
}

template <Box BOX>
Json ListIds(const Call& call) {
    Json ids = Json::array();
    std::ranges::transform(call.player.*BOX, std::back_inserter(ids), &Mail::id);
    return ids;
}

template <Box... BOXES>
Json Fetch(const Call& call) {
    const auto isChosen = IsChosen(call);
    Json mails = Json::array();
    // Mails come out in the order of the boxes, not of the ids asked for. One that is both in the
    // inbox and saved appears twice when both boxes are read.
    for (const Box box : {BOXES...}) {
        for (const Mail& mail : call.player.*box) {
            if (isChosen(mail)) {
                mails.push_back({{"mail_id", mail.id},
                                 {"subject", mail.subject},
                                 {"content", mail.content},
                                 {"time", mail.time},
                                 {"sender", mail.sender},
                                 {"sender_name", mail.sender_name},
                                 {"read_flag", mail.read ? 1 : 0},
                                 {"destinations", mail.destinations}});
            }
        }
    }
    return mails;
}

/// A saved mail is the inbox's under the same id, and is read with it.
Json MarkRead(const Call& call) {
    const auto isChosen = IsChosen(call);
    for (std::vector<Mail>* box : {&call.player.inbox, &call.player.saved_mail}) {
        for (Mail& mail : *box) {
            // Or-ing means that a mail once read never turns unread here.
            mail.read |= isChosen(mail);
        }
    }
    return Json::object();
}

template <Box BOX>
Json Delete(const Call& call) {
    // Only this box is touched: a saved copy outlives the deletion of its original.
    return {{"affected_mails", std::erase_if(call.player.*BOX, IsChosen(call))}};
}

/// A star keeps a copy, and the mail stays where it was: the client shows a starred mail in its own box.
template <Box BOX>
Json Save(const Call& call) {
    std::vector<Mail>& saved = call.player.saved_mail;
    const auto isChosen = IsChosen(call);
    int affected = 0;
    // BOX must not be saved_mail itself, because adding to the vector being walked could move its
    // elements. Mails already saved are neither copied again nor counted.
    for (const Mail& mail : call.player.*BOX) {
        if (isChosen(mail) && std::ranges::find(saved, mail.id, &Mail::id) == saved.end()) {
            saved.push_back(mail);
            ++affected;
        }
    }
    return {{"affected_mails", affected}};
}

}  // namespace

Rules MailRules() {
    return {.endpoints = {
                {"/mailbox/delete_mail", Delete<&Player::inbox>},
                {"/mailbox/delete_outbox_mail", Delete<&Player::outbox>},
                {"/mailbox/delete_saved_mail", Delete<&Player::saved_mail>},
                {"/mailbox/get_mails", Fetch<&Player::inbox, &Player::saved_mail>},
                {"/mailbox/get_outbox_mails", Fetch<&Player::outbox>},
                {"/mailbox/list_mails_simple", ListInbox},
                {"/mailbox/list_outbox_mails_simple", ListIds<&Player::outbox>},
                {"/mailbox/list_saved_mails_simple", ListIds<&Player::saved_mail>},
                {"/mailbox/read_mail", MarkRead},
                {"/mailbox/save_mail", Save<&Player::inbox>},
                {"/mailbox/save_outbox_mail", Save<&Player::outbox>},
                {"/mailbox/send_clan_mail", SendToAlliance},
                {"/mailbox/send_mail", SendToPlayers},
            }};
}

}  // namespace sandbox
