/*
 * Keeps a box of mails in memory and a copy of it in the player's preferences, both keyed by mail
 * id. RemoveCachedMails and GetUncachedMailIds work on the stored copy alone; CacheMails then
 * loads that copy into `mails`, merges the download and writes the result back. Entries put into
 * `mails` without a Store are therefore lost at the next CacheMails.
 */
#include "model/social/mail/mailbox.h"

#include <algorithm>

#include "model/network/preferences/player_prefs_manager.h"

namespace tidecrown {
namespace {

/// Keeps the first record of each id.
template <class Mail>
typename Mailbox<Mail>::Table ById(const std::vector<base::Ref<Mail>>& list) {
    typename Mailbox<Mail>::Table table;
    for (const base::Ref<Mail>& mail : list) {
        // Null records are dropped here, so the code that walks a loaded table can dereference its
        // entries.
        if (mail) {
            table.TryAdd(mail->mail_id, mail);
        }
    }
    return table;
}

/// A sender's older mails show the hero that the sender leads with now.
void UpdateMailSenderHero(const Mailbox<InboxMailResponseData>::Table& cached, const InboxMailResponseData& arrived) {
    const std::string heroId = arrived.HeroId();
    for (const auto& [id, mail] : cached) {
        if (!heroId.empty() && mail->sender == arrived.sender && mail->HeroId() != heroId) {
            mail->SetHeroId(heroId);
        }
    }
}

}  // namespace

template <class Mail>
auto Mailbox<Mail>::NewestFirst() const -> List {
    List list = mails.Values();
    std::ranges::stable_sort(list, std::greater(), [](const base::Ref<Mail>& mail) { return mail->time; });
    return list;
}

template <class Mail>
auto Mailbox<Mail>::Page(int start, int end, bool reverse) const -> List {
    const List all = NewestFirst();
    // With 25 mails, a page from 20 to 40 is cut to 20 to 25 and holds five; one from 25 on is
    // empty. `reverse` turns the page round but doesn't change which mails are on it.
    end = std::min(end, static_cast<int>(all.size()));
    if (start < 0 || start >= end) {
        return {};
    }
    List page(all.begin() + start, all.begin() + end);
    if (reverse) {
        std::ranges::reverse(page);
    }
    return page;
}

template <class Mail>
base::Ref<Mail> Mailbox<Mail>::Following(int mailId, int step) const {
    const List all = NewestFirst();
    // An unknown id becomes null and matches nothing, which leaves `found` at the end. A step of
    // -1 from there would land on the oldest mail, so the place alone is not enough to test.
    const auto found = std::ranges::find(all, mails.ValueOr(mailId));
    const std::ptrdiff_t place = found - all.begin() + step;
    return found != all.end() && place >= 0 && place < std::ssize(all) ? all[place] : nullptr;
}

template <class Mail>
std::vector<int> Mailbox<Mail>::GetUncachedMailIds(const std::vector<int>& listed) const {
    // Read from the store, since `mails` is empty until the first CacheMails.
    const Table cached = LoadMailList();
    base::OrderedSet<int> missing;
    for (const int id : listed) {
        if (!cached.contains(id)) {
            missing.insert(id);
        }
    }
    return {missing.begin(), missing.end()};
}

template <class Mail>
void Mailbox<Mail>::RemoveCachedMails(const std::vector<int>& listed) const {
    const base::OrderedSet<int> kept(listed.begin(), listed.end());
    Table cached = LoadMailList();
    const size_t before = cached.size();
    cached.EraseIf([&](int id, const auto&) { return !kept.contains(id); });
    if (cached.size() != before) {
        Store(cached);
    }
}

template <class Mail>
void Mailbox<Mail>::CacheMails(const List& downloaded) {
    // Comes before the check for an empty download, so that calling with nothing new still fills
    // the box from the cache.
    mails = LoadMailList();
    const Table arrived = ById(downloaded);
    if (arrived.empty()) {
        return;
    }
    if constexpr (std::is_same_v<Mail, InboxMailResponseData>) {
        for (const auto& [id, mail] : arrived) {
            // Done before the new mails join the table, so only older ones are changed. If a
            // sender has several new mails, the last that names a hero decides.
            UpdateMailSenderHero(mails, *mail);
        }
    }
    for (const auto& [id, mail] : arrived) {
        // An id that is already cached keeps its cached record.
        mails.TryAdd(id, mail);
    }
    List all = mails.Values();
    std::ranges::sort(all, std::greater(), [](const base::Ref<Mail>& mail) { return mail->mail_id; });
    mails = ById(all);
    Store();
}

template <class Mail>
void Mailbox<Mail>::Remove(const std::vector<int>& mailIds) {
    for (const int id : mailIds) {
        mails.erase(id);
    }
    Store();
}

template <class Mail>
auto Mailbox<Mail>::LoadMailList() const -> Table {
    return ById(PlayerPrefsManager::GetObject<List>(_cacheKey).value_or(List()));
}

template <class Mail>
void Mailbox<Mail>::Store(const Table& table) const {
    // At once: a restart drops unsaved values, and a mail that was read would come back unread.
    PlayerPrefsManager::SetObjectAndSave(_cacheKey, table.Values());
}

// The method bodies are in this source file and the header declares these instances extern, so
// another record class needs a line in both places.
template class Mailbox<InboxMailResponseData>;
template class Mailbox<OutboxMailResponseData>;
template class Mailbox<SavedMailResponseData>;

}  // namespace tidecrown
