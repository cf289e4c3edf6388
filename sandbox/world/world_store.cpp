/*
 * Finds what changed by comparing the world's stored fields with _kept, and appends the difference
 * as one line of JSON. Load replays such lines with the same Apply functions by which Keep brings
 * _kept up to date. In a folder that holds a world, Load must come before Keep; in a new one
 * Compact must, since Load does not look at a journal without a world file.
 */
#include "world/world_store.h"

#include "base/files.h"
#include "base/text.h"

namespace sandbox {
namespace {

// A journal of exactly this size is not long yet. IsLong only reports it; folding is left to the
// caller of Compact.
constexpr size_t LONG_JOURNAL_BYTES = 4 * 1024 * 1024;

// For fields that are not maps: the whole value is written again when anything in it differs.
template <class T>
void Compare(Json& change, const char* name, const T& now, const T& kept) {
    if (!(now == kept)) {
        change["set"][name] = now;
    }
}

// Overload resolution prefers this one for maps, so that only touched records are written. From
// {a: 1, b: 2} to {b: 3} it puts ["b", 3] and drops "a". Pairs in arrays, unlike JSON object keys,
// let integer keys stay integers.
template <class Key, class Value>
void Compare(Json& change, const char* name, const std::map<Key, Value>& now, const std::map<Key, Value>& kept) {
    for (const auto& [key, value] : now) {
        const auto found = kept.find(key);
        if (found == kept.end() || !(found->second == value)) {
            change["put"][name].push_back(Json::array({key, value}));
        }
    }
    for (const auto& [key, value] : kept) {
        if (!now.contains(key)) {
            change["drop"][name].push_back(key);
        }
    }
}

// A name that the line does not mention leaves its field as it was.
template <class T>
void Apply(const Json& change, const char* name, T& field) {
    if (const auto set = change.find("set"); set != change.end() && set->contains(name)) {
        set->at(name).get_to(field);
    }
}

template <class Key, class Value>
void Apply(const Json& change, const char* name, std::map<Key, Value>& field) {
    if (const auto put = change.find("put"); put != change.end() && put->contains(name)) {
        for (const Json& entry : put->at(name)) {
            field.insert_or_assign(entry.at(0).get<Key>(), entry.at(1).get<Value>());
        }
    }
    if (const auto drop = change.find("drop"); drop != change.end() && drop->contains(name)) {
        for (const Json& key : drop->at(name)) {
            field.erase(key.get<Key>());
        }
    }
}

void ApplyChange(const Json& change, World& world) {
    // The visitor walks two worlds side by side; here both are the same one, and only the writable
    // side is used.
    VisitStoredFields(world, world, [&](const char* name, const auto&, auto& field) { Apply(change, name, field); });
}

}  // namespace

WorldStore::WorldStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::optional<World> WorldStore::Load() {
    if (!exists(WorldFile())) {
        return std::nullopt;
    }
    _kept = World::Load(WorldFile());
    const std::string journal = base::TryReadFile(JournalFile()).value_or("");
    size_t start = 0;
    // Only text that ends in a newline is parsed: of "A\nB", A is applied and B is left out.
    for (size_t end = journal.find('\n'); end != std::string::npos; start = end + 1, end = journal.find('\n', start)) {
        try {
            ApplyChange(Json::parse(journal.substr(start, end - start)), _kept);
        } catch (const Json::exception& error) {
            throw std::runtime_error(JournalFile().string() +
                                     " is damaged (delete it and world.json to start a new world): " + error.what());
        }
    }
    if (!journal.empty()) {
        Compact(_kept);  // so that no new line follows one cut short
    }
    return _kept;
}

void WorldStore::Keep(const World& world) {
    Json change = Json::object();
    VisitStoredFields(world, _kept,
                      [&](const char* name, const auto& now, const auto& kept) { Compare(change, name, now, kept); });
    if (change.empty()) {
        return;
    }
    // Line breaks within strings are escaped, so a change stays on one line. Invalid UTF-8 is
    // replaced, where the default handler would throw.
    const std::string line = change.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    try {
        base::AppendFile(JournalFile(), line);
    } catch (const base::FileError&) {
        std::error_code ignored;  // a line written in part would spoil the next
        std::filesystem::resize_file(JournalFile(), _journalBytes, ignored);
        throw;
    }
    _journalBytes += line.size();
    // Reached only after the append succeeded. After a failed one _kept still has the old state,
    // so the next Keep finds the same difference again.
    ApplyChange(change, _kept);
}

void WorldStore::Compact(const World& world) {
    // Written before the journal goes: in the other order, a kill between the two steps would lose
    // the journal's changes.
    base::WriteFile(WorldFile(), world.Serialize());
    std::error_code ignored;  // a journal left behind is read again over what it already holds
    std::filesystem::remove(JournalFile(), ignored);
    _kept = world;
    _journalBytes = 0;
}

bool WorldStore::IsLong() const {
    return _journalBytes > LONG_JOURNAL_BYTES;
}

}  // namespace sandbox
