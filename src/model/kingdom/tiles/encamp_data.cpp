/*
 * Ties an anchored fleet to its owner's status: the constructor subscribes it, OnStatusChange
 * passes changes on to the view, and UnInit unsubscribes it.
 */
#include "model/kingdom/tiles/encamp_data.h"

#include "model/economy/troops/troops.h"
#include "model/kingdom/users/user_data.h"

namespace tidecrown {

EncampData::EncampData(const base::Ref<UserData>& owner, int tileIndex, std::string army, bool withHero)
    : armyId(std::move(army)), hasHero(withHero) {
    elementType = MapElementType::ENCAMPMENT;
    AddTileIndex(tileIndex);
    OwnerUser = owner;
    // The owner must not be null, and UnInit has to run before the encampment is discarded.
    owner->userStatusListener.Add(this);
}

void EncampData::UnInit() {
    if (OwnerUser) {
        OwnerUser->userStatusListener.Remove(this);
    }
}

int EncampData::GetTroopsNumber() const {
    return Troops::MarchArmyNumber(armyId);
}

void EncampData::OnStatusChange(UserStatus status) {
    _listener.Call(&IUserStatusChangeListener::OnStatusChange, status);
}

}  // namespace tidecrown
