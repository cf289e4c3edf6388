#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/game/state_machine.h"

namespace tidecrown {

/// A state of the game flow, with its slice of the loading bar and the text shown under it.
class FlowState : public State {
public:
    static const std::array<std::string_view, 13> LoadingTexts;

    /// Deals the loading texts so that the next thirteen states all differ.
    static void InitializeUniqueIdList();

    [[nodiscard]] virtual bool CanRestart() const { return true; }
    /// The key of the state's loading text.
    [[nodiscard]] virtual std::string StateDetails() const;
    /// From 0 to 1, within the state's slice.
    [[nodiscard]] virtual float Progress() const { return 1; }

    /// The whole bar's percentage while this state is current.
    [[nodiscard]] int GlobalProgress() const;

    float GlobalProgressMin = 0;
    float GlobalProgressMax = 1;
    int TextID = GetUniqueID();

private:
    static int GetUniqueID();
};

}  // namespace tidecrown
