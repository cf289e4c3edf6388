#pragma once

#include <string>

#include "model/game/flow_state.h"
#include "model/store/services/fp_account_provider.h"

namespace tidecrown {

/// Decides which progression the device logs into: its own, or that of the player's account with the
/// platform's games service (`FirstPartyAccount`).
class FirstPartyLogin final : public FlowState {
public:
    /// Answers at once, for a build without a games service.
    class PCFPProvider final : public IFpAccountProvider {
    public:
        void GetFPAccountID(base::Action<const std::string&> callback) override { base::CallIfSet(callback, id); }

        static inline std::string id;
    };

    void Enter() override;
    /// The platform's dialog pauses the game, and the resume must not restart it.
    [[nodiscard]] bool CanRestart() const override { return _deviceAccountRetrived; }

private:
    void AccountManagement(const std::string& firstPartyAcccountId);
    static void OnProgresionStatusUpdated(bool localProgression, bool firstPartyProgression);
    static void LoginLocalProgresion();
    static void ShowNewGamePanel();
    static void AccountsRezolved();

    base::Ref<IFpAccountProvider> _fpAccountProvider;
    bool _deviceAccountRetrived = true;  // false only while the platform's sign-in is pending
};

}  // namespace tidecrown
