#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "model/network/messages/mail_messages.h"

namespace tidecrown {

/// One box of mails and its copy in the player's store, which spares downloading a mail twice.
template <class Mail>
class Mailbox {
public:
    using List = std::vector<base::Ref<Mail>>;
    using Table = base::OrderedMap<int, base::Ref<Mail>>;

    explicit Mailbox(std::string cacheKey) : _cacheKey(std::move(cacheKey)) {}

    /// The places from `start` up to `end`, counted from the newest mail.
    [[nodiscard]] List Page(int start, int end, bool reverse) const;
    /// The mail `step` places older than the given one; null beyond either end.
    [[nodiscard]] base::Ref<Mail> Following(int mailId, int step) const;

    /// The listed ids that the cache lacks, each once.
    [[nodiscard]] std::vector<int> GetUncachedMailIds(const std::vector<int>& listed) const;
    /// Drops from the cache what the server no longer lists.
    void RemoveCachedMails(const std::vector<int>& listed) const;
    /// Adds the mails to the cache, and makes the box what the cache then holds.
    void CacheMails(const List& downloaded);
    void Remove(const std::vector<int>& mailIds);
    /// Replaces the cache by the box.
    void Store() const { Store(mails); }

    Table mails;  // by id

private:
    [[nodiscard]] List NewestFirst() const;
    [[nodiscard]] Table LoadMailList() const;
    void Store(const Table& table) const;

    std::string _cacheKey;
};

extern template class Mailbox<InboxMailResponseData>;
extern template class Mailbox<OutboxMailResponseData>;
extern template class Mailbox<SavedMailResponseData>;

}  // namespace tidecrown
