#pragma once

#include <string>
#include <vector>

#include "model/game/game_manager.h"
#include "support/test_support.h"
#include "view/tutorial/ftue_manager.h"

namespace tidecrown {

/// The managers without a server, and a tutorial made of the graphs given, each named by its place in the list:
/// "A", "B", ...
class FtueTest : public testing::Test {
protected:
    void SetUp() override;

    /// Builds the steps from the saved progress and warms them up as the loader's end does.
    static FTUEManager& Start(const std::vector<std::string>& graphs, bool warm = true);
    static FTUEManager& Tutorial() { return *Game().ftue; }
    /// The saved text of the progress, or "none".
    static std::string Saved();
    static int State(const std::string& stepId);
};

}  // namespace tidecrown
