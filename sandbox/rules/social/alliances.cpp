/*
 * Runs the alliances: founding, searching, joining, applying, ranks, departures and disbanding.
 * Membership is read from the alliance_id that each player carries, and MembersOf gathers the
 * members by scanning the players. Enrol and Release take one player in or out, while Disband
 * empties a whole alliance; all three update the player's copies of the alliance's id, tag and
 * name and push events to the clients. Endpoints that act on behalf of an alliance pass
 * RequirePermission first, and those aimed at another member also pass Subordinate.
 */
#include "rules/social/alliances.h"

#include "base/text.h"
#include "rules/economy/stats.h"

namespace sandbox {
namespace {

constexpr int ALLIANCE_FULL = 4011;
constexpr int NAME_OR_TAG_IN_USE = 4051;
constexpr int OFFENSIVE_WORDS = 8506;
// Join refuses a player once the alliance has this many members, so the hundredth still gets in.
constexpr size_t MOST_MEMBERS = 100;
constexpr int PAGE = 20;

// The fields of the form, by the codes under which an offensive word is reported.
constexpr int NAME_FIELD = 8502;
constexpr int DESCRIPTION_FIELD = 8503;
constexpr int MOTTO_FIELD = 8504;
constexpr int TAG_FIELD = 8505;
// Entries must be in lower case, because CheckForm lowers the text before it searches for them.
constexpr std::array OFFENSIVE = {"scum", "traitor", "filth", "knave"};

// The index is the player's rank, so the order must agree with MEMBER, CO_LEADER and LEADER below.
// Rank 0 is what Release and Disband leave on a player without an alliance.
constexpr std::array ROLES = {"", "trial", "member", "elder", "co_leader", "leader"};
constexpr int MEMBER = 2;
constexpr int CO_LEADER = 4;
constexpr int LEADER = 5;

Alliance& AllianceNamed(const Call& call) {
    Require(call.realm.world.alliances.contains(call.Text("clan_id")), "No such alliance");
    return call.realm.world.alliances.at(call.Text("clan_id"));
}

/// Another member of the caller's alliance, of a lower rank.
Player& Subordinate(const Call& call, const char* key) {
    Player& member = call.realm.PlayerById(call.Text(key));
    // The strict comparison rules out equals and the caller himself: a co_leader (4) may act on an
    // elder (3) but not on another co_leader. It also means that nobody can act on a leader.
    Require(member.alliance_id == call.player.alliance_id && member.rank < call.player.rank,
            "You have no say over that player");
    return member;
}

// Summed afresh on each call, with a scan of all players, so calling it for every alliance costs
// one scan for each.
int AlliancePower(Realm& realm, const Alliance& alliance) {
    int power = 0;
    for (const Player* member : MembersOf(realm, alliance.id)) {
        power += Power(realm, *member);
    }
    return power;
}

Json Describe(Realm& realm, const Alliance& alliance) {
    Json members = Json::array();
    for (const Player* member : MembersOf(realm, alliance.id)) {
        members.push_back({{"user_id", member->id},
                           {"name", member->name},
                           {"role", ROLES.at(member->rank)},
                           {"join_date", member->joined_at},
                           {"hero_id", member->leader},
                           {"power", Power(realm, *member)},
                           {"maptile_id", member->tile}});
    }
    Json attributes = Json::array();
    for (const auto& [name, value] : alliance.attributes) {
        attributes.push_back({{"name", name}, {"value", value}});
    }
    return {{"id", alliance.id},
            {"name", alliance.name},
            {"description", alliance.description},
            {"clanType", alliance.admission},
            {"chatId", alliance.id},
            {"tags", {alliance.tag}},
            {"creation_date", alliance.created_at},
            {"alliance_global_power", AlliancePower(realm, alliance)},
            {"members", members},
            {"custom_attributes", attributes}};
}

/// The shorter form in which creating and joining answer.
Json Summary(Realm& realm, const Alliance& alliance) {
    Json members = Json::array();
    for (const Player* member : MembersOf(realm, alliance.id)) {
        // Here the join date is text without decimals, whereas Describe sends the stored value as
        // it is.
        members.push_back({{"user_id", member->id},
                           {"role", ROLES.at(member->rank)},
                           {"join_date", fmt::format("{:.0f}", member->joined_at)}});
    }
    return {{"id", alliance.id},
            {"name", alliance.name},
            {"description", alliance.description},
            {"clanType", alliance.admission},
            {"chatId", alliance.id},
            {"members", members}};
}

// Players hold their own copies of these three fields, so a change to an alliance must be followed
// by a call for each member, as in Edit. A default alliance resets them, which is how Release and
// Disband use it.
void Label(Player& player, const Alliance& alliance) {
    player.alliance_id = alliance.id;
    player.alliance_tag = alliance.tag;
    player.alliance_name = alliance.name;
}

// Makes no checks of its own: whether the player may enter, and with what rank, is settled by the
// callers.
void Enrol(Realm& realm, Player& player, Alliance& alliance, int rank, bool fromApplication = false) {
    Label(player, alliance);
    player.rank = rank;
    player.joined_at = realm.Now();
    // Entering one alliance withdraws the player's applications to all of them, so no other
    // alliance can accept one later and pull the player over.
    for (auto& [id, other] : realm.world.alliances) {
        other.applications.erase(player.id);
    }
    realm.PushToAll(realm.Update("JOIN_ALLIANCE", {{"user_id", player.id},
                                                   {"user_name", player.name},
                                                   {"alliance_id", alliance.id},
                                                   {"alliance_tag", alliance.tag},
                                                   {"from_application", fromApplication}}));
}

Json Departure(const Realm& realm, const Player& player, const std::string& kickedBy = {}) {
    return realm.Update("LEAVE_ALLIANCE", {{"clan_id", player.alliance_id},
                                           {"member_id", player.id},
                                           {"user_name", player.name},
                                           {"kicked_by", kickedBy}});
}

void Release(Realm& realm, Player& player, const std::string& kickedBy = {}) {
    // The event must be built before the label is cleared, because it reports the alliance_id that
    // the player is leaving.
    const Json event = Departure(realm, player, kickedBy);
    Label(player, {});
    player.rank = 0;
    realm.PushToAll(event);
}

// Only the members hear of the change. The rank must be an index of ROLES, and the member must
// still carry the alliance_id, since that is how the audience is found.
void SetRank(Realm& realm, Player& member, int rank, const Player& by) {
    member.rank = rank;
    PushToMembers(realm, member.alliance_id,
                  realm.Update("ALLIANCE_ROLE_CHANGED",
                               {{"user_id", member.id}, {"new_role", ROLES.at(rank)}, {"changed_by", by.id}}));
}

// The id is taken by value on purpose. Callers pass the alliance's own id or a player's
// alliance_id, and both are cleared or destroyed before the function ends. The answer is likewise
// built first, while the tag can still be read.
Json Disband(Realm& realm, std::string id) {
    const Json body = {{"alliance_id", id}, {"alliance_tag", realm.world.alliances.at(id).tag}};
    for (Player* member : MembersOf(realm, id)) {
        for (auto& [user, outsider] : realm.world.players) {
            // Outsiders get one departure for each member, so 3 members and 50 outsiders make 150
            // events. The members themselves get the single deletion event below instead.
            if (outsider.alliance_id != id) {
                realm.Push(outsider, Departure(realm, *member));  // their maps show the tag
            }
        }
    }
    // Must come before the labels are cleared, since the members are found by their alliance_id.
    PushToMembers(realm, id, realm.Update("ALLIANCE_DELETED", body));
    for (Player* member : MembersOf(realm, id)) {
        Label(*member, {});
        member->rank = 0;
    }
    realm.world.alliances.erase(id);
    return body;
}

bool IsLettersAndDigits(const std::string& text) {
    // The parameter is an unsigned char because isalnum is undefined for negative values, which a
    // plain char can hold. An empty text passes, so callers check the length themselves.
    return std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) != 0; });
}

/// Refuses a form whose fields break the rules of the creation screen, or that holds a word of the list.
void CheckForm(const Alliance& alliance) {
    const std::string motto = alliance.attributes.contains("motto") ? alliance.attributes.at("motto") : "";
    Require(alliance.name.size() >= 3 && alliance.name.size() <= 15 && IsLettersAndDigits(alliance.name),
            "A name has 3 to 15 letters and digits");
    Require(alliance.tag.size() == 3 && IsLettersAndDigits(alliance.tag), "A tag has 3 letters and digits");
    // The motto and the description are measured with Utf16Length, unlike the name and the tag,
    // whose size in bytes is enough because they may hold only letters and digits. A form without
    // a motto is refused here.
    Require(base::Utf16Length(motto) >= 1 && base::Utf16Length(motto) <= 40, "A motto has 1 to 40 characters");
    Require(base::Utf16Length(alliance.description) <= 200, "A description has at most 200 characters");
    // All four fields are searched before anything is thrown, so one refusal reports every
    // offending field.
    Json offending = Json::object();
    for (const auto& [code, text] :
         {std::pair(NAME_FIELD, alliance.name), std::pair(DESCRIPTION_FIELD, alliance.description),
          std::pair(MOTTO_FIELD, motto), std::pair(TAG_FIELD, alliance.tag)}) {
        const std::string lower = base::ToLower(text);
        for (const char* word : OFFENSIVE) {
            // A word counts even inside a longer one, so a name such as Scumble is refused. A
            // field keeps one word, the last match in the list: with both scum and knave in it,
            // knave is reported.
            if (base::Contains(lower, word)) {
                offending[std::to_string(code)] = word;
            }
        }
    }
    if (!offending.empty()) {
        throw Refusal("The form holds offensive words", OFFENSIVE_WORDS, {{"offensive_words", offending}});
    }
}

// Fills in a copy, so a refusal leaves the stored alliance untouched. What the form does not set,
// such as the id, the creation time and the applications, is kept from the alliance passed in.
// Optional fields are replaced as well, so an edit that omits the attributes does not carry over
// the old ones.
Alliance FromForm(const Call& call, Alliance alliance) {
    alliance.name = base::Trim(call.Text("name"));
    alliance.tag = base::Trim(call.Text("tag"));
    alliance.description = Optional<std::string>(call.body, "description");
    alliance.admission = base::ToUpper(Optional<std::string>(call.body, "type", "open"));
    alliance.attributes = Optional<std::map<std::string, std::string>>(call.body, "custom_attributes");
    for (const auto& [id, other] : call.realm.world.alliances) {
        const bool clashes =
            base::EqualsIgnoreCase(other.name, alliance.name) || base::EqualsIgnoreCase(other.tag, alliance.tag);
        // An alliance never clashes with itself, which lets an edit keep its name and tag. The
        // comparison ignores case, and a match of either the name or the tag is enough to refuse.
        Require(id == alliance.id || !clashes, "The name or the tag is taken", NAME_OR_TAG_IN_USE);
    }
    CheckForm(alliance);
    return alliance;
}

Json Create(const Call& call) {
    Require(call.player.alliance_id.empty(), "You are in an alliance already");
    const Alliance form = FromForm(call, {.id = call.realm.NewId("c"), .created_at = call.realm.Now()});
    // Reached only after the whole form has passed its checks, so a refused form stores no
    // alliance.
    Alliance& alliance = call.realm.world.alliances[form.id] = form;
    Enrol(call.realm, call.player, alliance, LEADER);
    return Summary(call.realm, alliance);
}

Json Edit(const Call& call) {
    Alliance& alliance = RequirePermission(call, "EDIT_SETTINGS");
    // The whole form is checked whatever the caller's rank, so a co_leader who changes only the
    // description must still send a valid name, tag and motto.
    Alliance edited = FromForm(call, alliance);
    if (call.player.rank < LEADER) {
        // Below the leader only the description and the admission may change.
        Alliance kept = alliance;
        kept.description = edited.description;
        kept.admission = edited.admission;
        edited = kept;
    }
    alliance = edited;
    // The members' copies of the tag and name would otherwise keep their old values.
    for (Player* member : MembersOf(call.realm, alliance.id)) {
        Label(*member, alliance);
    }
    return {{"id", alliance.id}};
}

Json Join(const Call& call) {
    Alliance& alliance = AllianceNamed(call);
    Require(call.player.alliance_id.empty(), "You are in an alliance already");
    Require(MembersOf(call.realm, alliance.id).size() < MOST_MEMBERS, "The alliance is full", ALLIANCE_FULL);
    Require(alliance.admission != "INVITE_ONLY", "They take nobody in");
    // Any admission other than OPEN and INVITE_ONLY leads to an application. The player is not
    // enrolled until AnswerApplication accepts it.
    if (alliance.admission != "OPEN") {
        // try_emplace does not overwrite, so a second application is refused and the first message
        // stays.
        Require(alliance.applications.try_emplace(call.player.id, Optional<std::string>(call.body, "message")).second,
                "You have applied already");
        return {{"status", "applied"}};
    }
    Enrol(call.realm, call.player, alliance, MEMBER);
    return {{"status", "joined"}, {"data", {{"clan", Summary(call.realm, alliance)}}}};
}

Json AnswerApplication(const Call& call) {
    Alliance& alliance = RequirePermission(call, "ACCEPT_MEMBERS");
    Player& applicant = call.realm.PlayerById(call.Text("applicant_user_id"));
    const bool accepted = call.Text("answer") == "accept";
    // The application is used up whichever way it is answered. The count returned by erase shows
    // whether there was one, so the same application cannot be answered twice.
    Require(alliance.applications.erase(applicant.id) > 0, "No such application");
    if (accepted) {
        Enrol(call.realm, applicant, alliance, MEMBER, true);
    }
    return {{"application_id", applicant.id}};
}

Json Leave(const Call& call) {
    // Copied because Release clears the player's alliance_id, and the answer still needs it.
    const std::string id = call.player.alliance_id;
    // Since a leader cannot leave this way, the alliance is not left without one.
    Require(!id.empty() && call.player.rank != LEADER, "A leader must hand over or disband");
    Release(call.realm, call.player);
    return {{"clan_id", id}, {"member_id", call.player.id}};
}

Json Kick(const Call& call) {
    const std::string id = RequirePermission(call, "REMOVE_MEMBERS").id;
    // Subordinate is evaluated before Release starts, so a refused target changes nothing. The
    // caller's id goes into the event as the one who removed the player.
    Release(call.realm, Subordinate(call, "player_id"), call.player.id);
    return {{"id", id}};
}

Json ChangeRole(const Call& call) {
    const std::string id = RequirePermission(call, "CHANGE_RANKS").id;
    // The position of the role's name is the rank. An unknown name gives 6, the length of the
    // list, which the check below refuses as too high.
    const auto rank = std::ranges::find(ROLES, call.Text("role")) - ROLES.begin();
    // A leader or co_leader can give ranks up to co_leader (4); an elder (3) can give at most
    // member (2). The rank of leader is never given here, only through HandOver.
    const auto highest = call.player.rank >= CO_LEADER ? CO_LEADER : call.player.rank - 1;
    Require(rank > 0 && rank <= highest, "You cannot give that rank");
    SetRank(call.realm, Subordinate(call, "member_id"), static_cast<int>(rank), call.player);
    return {{"id", id}};
}

Json HandOver(const Call& call) {
    RequirePermission(call, "TRANSFER_LEADERSHIP");
    // The new leader is raised first, while the caller still has rank 5. Were the caller lowered
    // to 4 beforehand, Subordinate would refuse a co_leader as successor. A refusal at this point
    // leaves both ranks as they were.
    SetRank(call.realm, Subordinate(call, "user_id"), LEADER, call.player);
    SetRank(call.realm, call.player, CO_LEADER, call.player);
    return {{"data", Json::object()}};
}

Json AllianceOfPlayer(const Call& call) {
    // Without a player_id the caller's own alliance is meant. A player who has none gets an empty
    // record rather than a refusal.
    const std::string asked = Optional<std::string>(call.body, "player_id");
    const std::string& id = (asked.empty() ? call.player : call.realm.PlayerById(asked)).alliance_id;
    return call.realm.world.alliances.contains(id) ? Describe(call.realm, call.realm.world.alliances.at(id))
                                                   : Json{{"id", ""}, {"members", Json::array()}};
}

Json Profile(const Call& call) {
    const Alliance& alliance = AllianceNamed(call);
    Json members = Json::array();
    for (const Player* member : MembersOf(call.realm, alliance.id)) {
        members.push_back(
            {{"user_name", member->name},
             {"global_power", Power(call.realm, *member)},
             {"enemy_power_destroyed", member->statistics.at("combat").value("enemy_power_destroyed", 0)}});
    }
    const int power = AlliancePower(call.realm, alliance);
    // The place is one more than the number of strictly stronger alliances, so equals share it:
    // powers of 900, 500, 500 and 300 rank 1, 2, 2 and 4.
    const auto stronger = std::ranges::count_if(
        call.realm.world.alliances, [&](auto& other) { return AlliancePower(call.realm, other.second) > power; });
    return {{"members_stats", members},
            {"alliance_stats", {{"alliance_tag", alliance.tag}, {"alliance_global_power", power}}},
            {"alliance_ranking", {{"alliance_global_power", stronger + 1}}}};
}

/// Oldest first.
std::vector<const Alliance*> AlliancesInOrder(const Realm& realm) {
    std::vector<const Alliance*> all;
    for (const auto& [id, alliance] : realm.world.alliances) {
        all.push_back(&alliance);
    }
    // Alliances created at the same moment are ordered by the length of the id and then by its
    // text. That puts c9 before c10, which a comparison of the text alone would reverse.
    std::ranges::stable_sort(all, {}, [](const Alliance* alliance) {
        return std::tuple(alliance->created_at, alliance->id.size(), alliance->id);
    });
    return all;
}

Json ListClans(const Call& call) {
    const std::string name = base::ToLower(Optional<std::string>(call.body, "name"));
    const std::string tag = base::ToLower(Optional<std::string>(call.body, "tag"));
    std::vector<const Alliance*> found;
    for (const Alliance* alliance : AlliancesInOrder(call.realm)) {
        const std::string ownTag = base::ToLower(alliance->tag);
        // A full tag of three characters must match exactly, while a shorter one may match any
        // part: "ar" finds OAR, but "oar" finds only OAR itself. Case does not matter.
        const bool byTag = tag.size() == 3 ? ownTag == tag : base::Contains(ownTag, tag);
        if (base::Contains(base::ToLower(alliance->name), name) && (tag.empty() || byTag)) {
            found.push_back(alliance);
        }
    }
    Json page = Json::array();
    // A negative skip counts as 0, which also keeps the conversion to size_t from producing a huge
    // number. A skip of 20 shows the entries 20 to 39, and one past the end gives an empty page.
    const size_t skip = std::max(0, Optional<int>(call.body, "skip_no"));
    for (size_t index = skip; index < found.size() && index < skip + PAGE; ++index) {
        const Alliance& alliance = *found[index];
        const auto attribute = [&](const char* key) {
            return alliance.attributes.contains(key) ? alliance.attributes.at(key) : "";
        };
        page.push_back({{"name", alliance.name},
                        {"id", alliance.id},
                        {"tag", alliance.tag},
                        {"description", alliance.description},
                        {"requirements", Json::array()},
                        {"type", base::ToLower(alliance.admission)},
                        {"members_count", MembersOf(call.realm, alliance.id).size()},
                        {"motto", attribute("motto")},
                        {"icon", attribute("icon")},
                        {"alliance_global_power", AlliancePower(call.realm, alliance)}});
    }
    return page;
}

/// An application is known by its applicant's id.
Json PendingApplications(const Call& call) {
    const Alliance& alliance = RequirePermission(call, "ACCEPT_MEMBERS");
    Json applications = Json::array();
    for (const auto& [userId, message] : alliance.applications) {
        const Player& applicant = call.realm.PlayerById(userId);
        applications.push_back({{"id", userId},
                                {"user_id", userId},
                                {"name", applicant.name},
                                {"message",
                                 {{"message_body", message},
                                  {"user_id", userId},
                                  {"name", applicant.name},
                                  {"power", Power(call.realm, applicant)},
                                  {"hero_id", applicant.leader}}}});
    }
    return {{"data", applications}};
}

Json SendResourceLimits(const Call& call) {
    Json limits = Json::object();
    // The caller is listed among the members too. A caller without an alliance gets an empty
    // object, because MembersOf returns nobody for an empty id.
    for (const Player* member : MembersOf(call.realm, call.player.alliance_id)) {
        limits[member->id] = {
            {"_id", member->id}, {"maptile_id", member->tile}, {"kingdom_id", KINGDOM_ID}, {"username", member->name}};
    }
    return {{"limits", limits}};
}

struct Founding {
    const char* name;
    const char* tag;
    const char* admission;
    const char* motto;
    const char* description;
    const char* icon;
};

// Populate stores these directly and does not pass them through CheckForm, which is why the names
// may hold spaces. The admissions must be in capitals, as Join compares them.
constexpr Founding FOUNDINGS[] = {
    {"League of Oars", "OAR", "OPEN", "Row together, arrive together",
     "Every captain is welcome. Ask in the alliance chat for help with builds and speed-ups.", "Alliance/icon_4"},
    {"Bronze Rams", "RAM", "PRIVATE", "Bronze breaks the line",
     "Seasoned captains who sail to war. Apply with a line about your city.", "Alliance/icon_2"},
};

/// The first four neighbours, two by two.
void Populate(Realm& realm) {
    // The iterator runs on through both foundings, each taking a leader and then a member, so the
    // world must already hold at least four players. They are taken in the order of the players'
    // container.
    auto neighbour = realm.world.players.begin();
    for (const Founding& founding : FOUNDINGS) {
        const std::string id = realm.NewId("c");
        Alliance& alliance = realm.world.alliances[id] = {
            .id = id,
            .name = founding.name,
            .tag = founding.tag,
            .description = founding.description,
            .admission = founding.admission,
            .attributes = {{"motto", founding.motto}, {"icon", founding.icon}},
            .created_at = realm.Now(),
        };
        Enrol(realm, (neighbour++)->second, alliance, LEADER);
        Enrol(realm, (neighbour++)->second, alliance, MEMBER);
    }
}

void Withdraw(Realm& realm, Player& player) {
    // Deleting a leader dissolves the whole alliance, as nobody is promoted in his place. Any
    // other member is simply released, and a player without an alliance needs nothing.
    if (player.rank == LEADER) {
        Disband(realm, player.alliance_id);
    } else if (!player.alliance_id.empty()) {
        Release(realm, player);
    }
}

}  // namespace

// Adds alliances that each have one newly created player as leader. The forms are not checked, so
// the values below are made to fit by construction.
void AddAlliances(Realm& realm, int count) {
    constexpr std::array ADMISSIONS = {"OPEN", "PRIVATE", "INVITE_ONLY"};
    for (int made = 0; made < count; ++made) {
        const std::string id = realm.NewId("c");
        // Read right after NewId and before CreatePlayer, so the alliance's name and its leader's
        // name share one number.
        const std::string number = std::to_string(realm.world.last_id);
        Alliance& alliance = realm.world.alliances[id] = {
            .id = id,
            .name = "Fleet" + number,
            .tag = fmt::format("F{:02}", realm.world.last_id % 100),
            .admission = ADMISSIONS.at(static_cast<size_t>(made) % ADMISSIONS.size()),
            .attributes = {{"motto", "Ever onward"}, {"icon", "Alliance/icon_" + std::to_string(made % 8 + 1)}},
            .created_at = realm.Now(),
        };
        Enrol(realm, CreatePlayer(realm, "Admiral" + number), alliance, LEADER);
    }
}

// The pointers lead to the world's own players, so callers can change them in place. The list
// itself is separate, which lets Disband clear alliance_id while it walks through it.
std::vector<Player*> MembersOf(Realm& realm, const std::string& allianceId) {
    std::vector<Player*> members;
    for (auto& [id, player] : realm.world.players) {
        // Players without an alliance have an empty alliance_id, so without the first test an
        // empty id would match all of them.
        if (!allianceId.empty() && player.alliance_id == allianceId) {
            members.push_back(&player);
        }
    }
    return members;
}

void PushToMembers(Realm& realm, const std::string& allianceId, const Json& event) {
    for (Player* member : MembersOf(realm, allianceId)) {
        realm.Push(*member, event);
    }
}

// Returns the caller's own alliance, never one named in the request, so a permission cannot be
// used on another alliance.
Alliance& RequirePermission(const Call& call, const char* permission) {
    const Json& ranks = call.realm.design.Row("alliances", "members_permissions").at(permission).at("ranks");
    // The design table has a flag for each rank, so a co_leader is looked up as R4. A rank without
    // an entry counts as not allowed.
    Require(ranks.value("R" + std::to_string(call.player.rank), false), "Your rank does not allow that");
    return call.realm.world.alliances.at(call.player.alliance_id);
}

// The endpoints clan_info, smart_join and get_alliance_profile take the alliance from the
// request's clan_id, while those that need a permission work on the caller's own.
Rules AllianceRules() {
    return {
        .endpoints =
            {
                {"/clans/answer_application", AnswerApplication},
                {"/clans/change_role", ChangeRole},
                {"/clans/clan_info", [](const Call& call) { return Describe(call.realm, AllianceNamed(call)); }},
                {"/clans/create_clan", Create},
                {"/clans/delete_clan",
                 [](const Call& call) { return Disband(call.realm, RequirePermission(call, "DISBAND").id); }},
                {"/clans/edit_clan", Edit},
                {"/clans/get_pending_invitations", [](const Call&) -> Json { return {{"data", Json::array()}}; }},
                {"/clans/kick_player", Kick},
                {"/clans/pending_applications", PendingApplications},
                {"/clans/leave_clan", Leave},
                {"/clans/list_clans", ListClans},
                {"/clans/smart_join", Join},
                {"/clans/transfer_ownership", HandOver},
                {"/clans/user_clan", AllianceOfPlayer},
                {"/marches/send_resource_limits", SendResourceLimits},
                {"/statistics/get_alliance_profile", Profile},
            },
        .onNewWorld = Populate,
        .onDeletePlayer = Withdraw,
    };
}

}  // namespace sandbox
