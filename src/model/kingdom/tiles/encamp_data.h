#pragma once

#include <string>

#include "model/kingdom/tiles/tile_data.h"
#include "model/kingdom/users/user_listeners.h"

namespace tidecrown {

/// A fleet that lies at anchor on a tile. It follows its owner's status until `UnInit`.
class EncampData final : public TileData, public IUserStatusChangeListener {
public:
    EncampData(const base::Ref<UserData>& owner, int tileIndex, std::string army, bool withHero);
    void UnInit() override;

    [[nodiscard]] int GetTroopsNumber() const;

    /// There is room for one listener: the encampment's view.
    void RegisterForDataChange(base::WeakInterface<IUserStatusChangeListener> listener) {
        _listener = std::move(listener);
    }
    void UnregisterFroDataChange() { _listener = nullptr; }
    void OnStatusChange(UserStatus status) override;

    std::string EncampentID;  // the server does not send these two
    int capturedHero = 0;
    std::string armyId;
    bool hasHero;

private:
    base::WeakInterface<IUserStatusChangeListener> _listener;
};

}  // namespace tidecrown
