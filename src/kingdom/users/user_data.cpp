/*
 * Keeps what is known of one user, with the user's own and incoming marches by timer id, and tells
 * others when it changes. Names and status go out through listener lists, marches through events.
 * The stored value is changed before anyone is told, so a listener that reads the user back finds
 * the new state.
 */
#include "kingdom/users/user_data.h"

#include <algorithm>

#include "base/log.h"
#include "economy/troops/march_data.h"

namespace tidecrown {

UserData::UserData(std::string userId, UserStatus status) : UserId(std::move(userId)), _status(status) {}

void UserData::UpdateUserInfo(std::string userId, std::string name, std::string allianceTag, UserStatus status,
                              std::int64_t helpsOffered) {
    UserId = std::move(userId);
    UserName = std::move(name);
    AllianceTag = std::move(allianceTag);
    HelpsOffered = helpsOffered;
    // Comes last, so that status listeners find the other fields already updated. Name listeners
    // are not called from here.
    SetStatus(status);
}

void UserData::SetStatus(UserStatus status) {
    // Setting the status it already has notifies nobody.
    if (std::exchange(_status, status) != status) {
        userStatusListener.Notify(&IUserStatusChangeListener::OnStatusChange, status);
    }
}

std::string UserData::FullName() const {
    // Tag "SEA" and name "Ann" give "[SEA]Ann"; without a tag the brackets go too.
    return AllianceTag.empty() ? UserName : "[" + AllianceTag + "]" + UserName;
}

void UserData::ChangeVillageName(const std::string& name) {
    // An empty name is ignored and the old one stays.
    if (!name.empty()) {
        UserName = name;
        nameListeners.Notify(&IUserNameChangeListener::OnNameChange, FullName());
    }
}

void UserData::ChangeAllianceTag(const std::string& tag) {
    // An empty tag is accepted, unlike an empty name, and takes the brackets off the full name.
    AllianceTag = tag;
    nameListeners.Notify(&IUserNameChangeListener::OnNameChange, FullName());
}

void UserData::AddMarch(const std::string& timerId, const base::Ref<MarchData>& march) {
    // A march already under this timer id is replaced.
    marches[timerId] = march;
    onMarchUpdate.Raise(timerId, march);
}

void UserData::RemoveMarch(const std::string& timerId) {
    marches.erase(timerId);
    // Null tells listeners that the march is gone. It is raised even if the id was not listed.
    onMarchUpdate.Raise(timerId, nullptr);
}

void UserData::AddIncomingMarch(const std::string& timerId, const base::Ref<MarchData>& march) {
    incomingMarches[timerId] = march;
    onIncomingMarchAdded.Raise(timerId, march);
}

void UserData::RemoveIncomingMarch(const std::string& timerId, const base::Ref<MarchData>& march) {
    incomingMarches.erase(timerId);
    // Passes on the march that the caller gave, as the entry has just been erased.
    onIncomingMarchRemoved.Raise(timerId, march);
}

bool UserData::HasOffensiveMarches() const {
    // Each entry is dereferenced, so a null march must not be added. With no marches the answer is
    // false.
    return std::ranges::any_of(marches, [](const auto& entry) { return entry.second->IsMarchOffensive(); });
}

bool UserData::HasAnyRally() const {
    NotBuiltYet("UserData::HasAnyRally");
    return false;
}

base::Ref<MarchData> UserData::GetFirstIncomingMarch() const {
    NotBuiltYet("UserData::GetFirstIncomingMarch");
    return nullptr;
}

base::Ref<GatherData> UserData::GetGatherDataByTimerId(const std::string& /*timerId*/) const {
    NotBuiltYet("UserData::GetGatherDataByTimerId");
    return nullptr;
}

}  // namespace tidecrown
