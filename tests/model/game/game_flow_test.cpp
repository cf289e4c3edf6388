/*
 * Checks the flow that Flow() hands out, first the default one that serves when no app has set its
 * own, then one set through SetFlow. Both are shared by the whole program, so a flow set by a test
 * has to be dropped again with ResetGlobals.
 */
#include "model/game/game_flow.h"

#include "base/globals.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

TEST(Flow, WithoutTheAppItStaysInNoStateAndOnlyTellsOfTheQuitOnce) {
    IGameFlow& flow = Flow();
    int quits = 0;
    flow.applicationQuitEvent.Add([&quits] { ++quits; });

    // The default flow refuses a change of state, and the two calls after it must leave it neither
    // playing nor restarting.
    EXPECT_FALSE(flow.ChangeState(GameFlowState::VILLAGE));
    flow.ChangeGameState();
    flow.RestartGame(true);
    EXPECT_FALSE(flow.IsInPlayingState());
    EXPECT_FALSE(flow.IsRestarting());
    EXPECT_EQ(flow.LoadingProgress(), 0);

    flow.QuitGame();
    flow.QuitGame();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(flow.IsExiting());
}

// CurrentState is what counts here: IsInPlayingState is not overridden, so the base class has to
// derive its answer from VILLAGE.
class InTheCity final : public IGameFlow {
public:
    [[nodiscard]] GameFlowState CurrentState() const override { return GameFlowState::VILLAGE; }
    bool ChangeState(GameFlowState /*state*/) override { return false; }
    void ChangeGameState() override {}
    void RestartGame(bool /*showPopup*/, std::string_view /*titleTextId*/, std::string_view /*messageTextId*/,
                     std::string_view /*labelTextId*/) override {}
    [[nodiscard]] bool IsRestarting() const override { return false; }
    void QuitGame() override {}
    [[nodiscard]] bool IsExiting() const override { return false; }
    [[nodiscard]] std::string CurrentStateStatus() const override { return {}; }
    [[nodiscard]] int LoadingProgress() const override { return 100; }
};

TEST(Flow, TheFlowThatIsSetServesUntilTheRunEnds) {
    // SetFlow takes a function instead of an object, so the flow is looked up through base::Global
    // when it is asked for.
    SetFlow([]() -> IGameFlow& { return base::Global<InTheCity>(); });
    EXPECT_TRUE(Flow().IsInPlayingState());

    base::ResetGlobals();
    EXPECT_FALSE(Flow().IsInPlayingState());
}

}  // namespace
}  // namespace tidecrown
