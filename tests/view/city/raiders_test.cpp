#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/animation/animator.h"
#include "engine/loop/loop.h"
#include "engine/scene/behaviour_table.h"
#include "engine/scene/node.h"
#include "model/game/game_manager.h"
#include "support/ui_stage.h"
#include "view/city/city_behaviours.h"
#include "view/city/raiders/battle_slot.h"
#include "view/city/raiders/npc_city_battle.h"
#include "view/city/raiders/npc_city_object.h"

namespace tidecrown {
namespace {

/// Fights against raiders that the server has already lost, on battle slots of their own, played by the city's
/// frames on the simulated clock.
class CityFights : public testing::Test {
protected:
    struct Fight {
        base::Ref<BattleSlot> slot;
        base::Ref<NPCCityBattle> battle;
        bool over = false;

        /// As the city's scene does when it is hidden and shown: its clips go back to their first state.
        void Leave() const {
            slot->GetNode().SetActive(false);
            battle->OnDisable();
        }
        void Enter() const {
            slot->GetNode().SetActive(true);
            battle->OnEnable();
        }

        [[nodiscard]] std::string RaiderEffect() const {
            return battle->GetNPC()->GetNode().Get<engine::Animator>()->StateName();
        }
    };

    void SetUp() override {
        AddCityBehaviours(engine::BehaviourTable::Current());
        Game().CreateManagers();
        engine::Loop::Events().OnFrame.Add([this] {
            for (Fight& fight : fights) {
                fight.battle->Update(base::Clock::DeltaTime());
            }
        });
    }

    /// The city is on show when it starts; the player's hero is summoned at once.
    Fight& Start(int slotId) {
        const auto slot = engine::Node::Create(fmt::format("Slot{}", slotId))->Add<BattleSlot>();
        slot->slot_id = slotId;
        slot->npc = engine::Node::Create("Raider", &slot->GetNode());
        slot->player = engine::Node::Create("Hero", &slot->GetNode());
        Fight& fight = fights.emplace_back(
            slot, base::Make<NPCCityBattle>(NPCCityPointInfo{.slot_id = slotId, .type = "Hector"}, slot, false));
        fight.battle->OnEnable();
        fight.battle->CreatePlayer();
        fight.battle->BattleResult(true, [&fight] { fight.over = true; });
        return fight;
    }

    test::UiStage stage;
    std::deque<Fight> fights;
};

TEST_F(CityFights, AFightOutOfSightHoldsItsBlowsUntilTheCityIsShownOrItsTimeRunsOut) {
    Fight& seen = Start(0);
    Fight& unseen = Start(1);
    stage.Wait(1.5);  // the hero has come, and both strike
    seen.Leave();
    unseen.Leave();

    stage.Wait(6);  // past the attack's 5 seconds, short of the fallback's 12
    for (const Fight* fight : {&seen, &unseen}) {
        EXPECT_FALSE(fight->over);
        EXPECT_NE(fight->RaiderEffect(), "npcDeathDark") << "the raider does not fall while nobody looks";
    }

    seen.Enter();
    stage.Wait(3);
    EXPECT_TRUE(seen.over) << "back in the city the fight goes on to its end";
    EXPECT_FALSE(unseen.over);
    stage.Wait(2);
    EXPECT_TRUE(unseen.over) << "a fight left unseen ends after 12 seconds";
}

TEST_F(CityFights, AHeroWhoseSummoningWasCutShortByLeavingTheCityFightsOnWhenItIsShownAgain) {
    Fight& fight = Start(0);
    stage.Wait(0.4);
    fight.Leave();
    stage.Wait(3);
    fight.Enter();
    stage.Wait(5.5);  // the attack's 5 seconds, and the raider begins to fall before the fallback's 12
    EXPECT_EQ(fight.RaiderEffect(), "npcDeathDark");
    EXPECT_FALSE(fight.over);
    stage.Wait(2);
    EXPECT_TRUE(fight.over);
}

}  // namespace
}  // namespace tidecrown
