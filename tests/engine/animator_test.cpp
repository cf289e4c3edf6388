/*
 * Runs state machines written as JSON through frames of a Loop and checks what they do to a small
 * scene. Build mounts the machine with a template, clones a node that carries a Crane and an
 * Animator, and listens for the states entered. Tracks then write to the Crane's `load` and to its
 * Hook child, while events call the Crane's operations by name. The tests move time on with Step
 * or StepFor, so a pose is known from the seconds given.
 */
#include "engine/animation/animator.h"

#include "base/clock.h"
#include "engine/animation/state_machine.h"
#include "engine/engine_fixture.h"
#include "engine/scene/behaviour_table.h"
#include "engine/scene/scene_changes.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Crane final : public Behaviour {
public:
    // The names given here are the ones the machines use: a track reaches the field as
    // "Crane.load", an event calls "Creak" with its argument.
    void DescribeFields(Fields& fields) override {
        fields.Add("load", load);
        fields.Operation("Creak", this, &Crane::Creak);
        fields.Operation("Collapse", this, &Crane::Collapse);
    }

    float load = 0;
    std::vector<int> creaks;

private:
    void Creak(int pitch) { creaks.push_back(pitch); }
    // Destroys the node that also carries the animator, in the middle of the animator's own event.
    void Collapse() { GetNode().Destroy(); }
};

class Loader final : public StateBehaviour {
    void DescribeFields(Fields& fields) override { fields.Add("load", _load); }
    // A state that lists "Loader" hands its `load` to the Crane on the animator's node as it is
    // entered, so the value there shows that the state was reached.
    void WhenStateEntered(Animator& animator, const std::string&) override {
        animator.GetNode().Get<Crane>()->load = _load;
    }

    float _load = 0;
};

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        // Both names must be in the table before Build loads a template or a machine that mentions
        // them.
        BehaviourTable::Current().Add<Crane>("Crane");
        BehaviourTable::Current().Add<Loader>("Loader");
    }

    void Build(const std::string& machine) {
        test::MountFiles(
            {{"Crane.animator.json", machine},
             {"Crane.template.json", R"({"Crane": {}, "Animator": {"machine": "Crane"}, "children": {"Hook": {}}})"}});
        crane = Clone(Resources::Load<Crane>("Crane"));
        animator = crane->GetNode().Get<Animator>();
        // The start state is entered only after this, so `entered` begins with it.
        animator->OnStateEntered.Add([this](const std::string& state) { entered.push_back(state); });
    }

    // Declared first, so that it is made before the references below and outlives them.
    Loop loop;
    base::Ref<Crane> crane;
    base::Ref<Animator> animator;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, AClipDrivesNodesAndFieldsInGameTimeAndHoldsItsEnd) {
    Build(R"({"states": {"Lift": {"tracks": {
        "Hook:position": [[0, [0, 0, 0]], [1, [0, 8, 0]]], "Hook:active": [[0, true], [0.75, false]],
        "Crane.load": [[0, 0], [1, 4, "In"]]}}}})");
    const auto hook = crane->GetNode().Find("Hook");
    // At half speed a step of 1 second is 0.5 in the clip: the hook is halfway up at 4, still
    // active as 0.75 has not come, and the eased load is 1 where a straight line would give 2.
    // Five seconds more run past the end, and the last values stay.
    base::Clock::SetTimeScale(0.5F);
    loop.Step(1);
    EXPECT_THAT(hook->Position(), test::IsNear(Vec3(0, 4, 0)));
    EXPECT_TRUE(hook->IsActive());
    EXPECT_FLOAT_EQ(crane->load, 1);
    loop.Step(5);
    EXPECT_FALSE(hook->IsActive());
    EXPECT_FLOAT_EQ(crane->load, 4);
}

TEST_F(AnimatorTest, AClipInStepsPosesAtEachStepButReachesItsEndAndCallsItsEventsOnTime) {
    Build(R"({"states": {"Bob": {"step": 0.3, "tracks": {"Hook:position": [[0, [0, 0, 0]], [1, [0, 8, 0]]]},
                                 "events": [[0.1, "Creak", 1]]}}})");
    const auto hook = crane->GetNode().Find("Hook");
    // Poses keep to multiples of 0.3 while events keep to the clip's time. At 0.2 the pose is
    // still that of 0, yet the event at 0.1 has fired; at 0.5 it is that of 0.3, 2.4 high; at 0.99
    // that of 0.9, 7.2 high. At 1.01 the end shows, though 1 is no multiple of 0.3.
    loop.Step(0.2);
    EXPECT_THAT(hook->Position(), test::IsNear(Vec3(0)));
    EXPECT_THAT(crane->creaks, ElementsAre(1));
    loop.Step(0.3);
    EXPECT_THAT(hook->Position(), test::IsNear(Vec3(0, 2.4F, 0)));
    loop.Step(0.49);
    EXPECT_THAT(hook->Position(), test::IsNear(Vec3(0, 7.2F, 0)));
    loop.Step(0.02);
    EXPECT_THAT(hook->Position(), test::IsNear(Vec3(0, 8, 0)));
}

TEST_F(AnimatorTest, AClipInStepsPosesOnlyAsTheGameClockReachesAMultipleOfItsStepWhateverItsSpeedAndStart) {
    // Starts the clip off the grid of steps, so that steps counted from its own start would show
    // at other times.
    loop.Step(0.375);
    Build(R"({"states": {"Bob": {"step": 0.5, "loop": true,
                                 "tracks": {"Hook:position": [[0, [0, 0, 0]], [4, [0, 32, 0]]]}}}})");
    animator->speed = 2;
    const auto hook = crane->GetNode().Find("Hook");
    std::vector<std::pair<double, float>> poses;  // game time, height
    // 0.375 and 0.125 are exact in binary, so the clock meets 0.5, 1 and 1.5 exactly and the times
    // can be compared as equal. The hook rises 8 a clip second, which makes 0.25, 1.25 and 2.25 in
    // 2, 10 and 18 high.
    for (float shown = 0; base::Clock::Time() < 1.8;) {
        loop.Step(0.125);
        if (hook->Position().y != shown) {
            shown = hook->Position().y;
            poses.emplace_back(base::Clock::Time(), shown);
        }
    }
    // Two clip seconds a second from 0.375 on: at 0.5 it is 0.25 in, at 1 it is 1.25 in, at 1.5 2.25 in.
    EXPECT_THAT(poses, ElementsAre(std::pair(0.5, 2.0F), std::pair(1.0, 10.0F), std::pair(1.5, 18.0F)));
}

TEST_F(AnimatorTest, AClipInStepsChangesTheSceneOnlyInTheFramesThatReachAStep) {
    // Frames of real lengths, which the game clock adds up otherwise than the animator does, and turns whose
    // quaternions are not quite of unit length.
    Build(R"({"states": {"Sway": {"step": 0.2, "loop": true, "tracks": {
        "Hook:rotation": [[0, [0, 0, 0]], [1.2, [0, 0, 5]], [2.4, [0, 0, 0]]],
        "Hook:position": [[0, [0, 0, 0]], [1.2, [0, 0.3, 0]], [2.4, [0, 0, 0]]]}}}})");
    int stepped = 0;
    int changedBetween = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const std::uint64_t before = SceneChanges::Count();
        loop.Step(1 / 29.7);
        const bool changed = SceneChanges::Count() != before;
        stepped += changed ? 1 : 0;
        changedBetween += changed && !base::Clock::Stepped(0.2) ? 1 : 0;
    }
    // 600 frames last about 20 seconds, some 100 steps of 0.2. Without this bound, a clip that
    // never moved would pass the check below.
    EXPECT_GT(stepped, 80);
    EXPECT_EQ(changedBetween, 0);
}

TEST_F(AnimatorTest, TriggersOfOneFrameAreTakenInOrderAndUnusedOnesWait) {
    Build(R"({"on": {"stop": "Idle"}, "states": {
        "Idle": {"on": {"start": "Start"}, "when": {"busy": "Busy"}},
        "Start": {"length": 9, "on": {"work": "Work"}},
        "Work": {"length": 1, "next": "Idle", "Loader": {"load": 7}},
        "Busy": {"when": {"!busy": "Idle"}}}})");
    // Idle has no use for "work", so it waits. Once "start" has led to Start, "work" leads on to
    // Work, which ends after a second in Idle, and there `busy` leads to Busy.
    animator->SetTrigger("work");
    loop.Step();
    EXPECT_EQ(animator->StateName(), "Idle");
    animator->SetTrigger("start");
    animator->SetBool("busy", true);
    loop.StepFor(1.1);
    // Empties the list, so that the next check sees only what is entered from here on.
    EXPECT_THAT(std::exchange(entered, {}), ElementsAre("Idle", "Start", "Work", "Idle", "Busy"));
    EXPECT_EQ(crane->load, 7);

    animator->SetBool("busy", false);
    // "stop" belongs to the whole machine and so works from Busy. "start" is of use only in Idle,
    // which "stop" has reached in the same frame.
    animator->SetTrigger("stop");
    animator->SetTrigger("start");
    loop.Step();
    EXPECT_THAT(entered, ElementsAre("Idle", "Start"));

    // Turning the node off and on takes the machine from Start back to Idle without a frame in
    // between.
    crane->GetNode().SetActive(false);
    crane->GetNode().SetActive(true);
    EXPECT_EQ(animator->StateName(), "Idle");
}

TEST_F(AnimatorTest, EventsFireOnceARoundWhateverTheFrameLength) {
    // The events are listed out of order but fire by their times. After 0.6 seconds 1 and 2 have
    // fired; one second more passes 3 at the end of the round, then 1 and 2 of the next.
    Build(R"({"states": {"Swing": {"loop": true, "events": [[1, "Creak", 3], [0, "Creak", 1], [0.5, "Creak", 2]]}}})");
    loop.StepFor(0.6);
    loop.Step(1);
    EXPECT_THAT(crane->creaks, ElementsAre(1, 2, 3, 1, 2));
    // A million seconds may add no more than six calls to the five so far, so rounds are not made
    // up one by one.
    loop.Step(1e6);
    EXPECT_LE(crane->creaks.size(), 11);
}

TEST_F(AnimatorTest, AnEventMayDestroyTheNodeAndARingOfStatesEnds) {
    // `x` is never set and reads as false, so A and B lead to each other without end; the step
    // below must still return.
    Build(R"({"states": {"A": {"when": {"!x": "B"}}, "B": {"when": {"!x": "A"}},
                         "Fall": {"events": [[0.1, "Collapse"], [0.2, "Creak", 1]], "next": "A"}}})");
    loop.Step();
    ASSERT_TRUE(animator->Play("Fall"));
    // The step passes both events at once. The first destroys the node, after which neither the
    // second nor the way on to A may be taken.
    loop.Step(1);
    EXPECT_TRUE(crane->IsDestroyed());
    EXPECT_THAT(crane->creaks, ElementsAre());
    EXPECT_EQ(entered.back(), "Fall");
}

TEST_F(AnimatorTest, FaultsNameTheFileAndTheField) {
    // A machine and the field its fault must name. In the last, the key times run back from 1 to
    // 0, which the second key, `scale[1]`, is blamed for.
    const std::pair<const char*, const char*> CASES[] = {
        {R"({"states": {}})", "states"},
        {R"({"states": {"A": {"next": "B"}}})", "states.A.next"},
        {R"({"states": {"A": {"lenght": 1}}})", "states.A.lenght"},
        {R"({"states": {"A": {"step": -0.1}}})", "states.A.step"},
        {R"({"states": {"A": {"tracks": {"Crane.weight": []}}}})", "Crane.weight"},
        {R"({"states": {"A": {"tracks": {"scale": [[1, 1], [0, 2]]}}}})", "scale[1]"},
    };
    for (const auto& [text, field] : CASES) {
        test::MountFiles({{"Bad.animator.json", text}});
        EXPECT_THAT(test::AssetFault([] { return Resources::Load<StateMachine>("Bad"); }),
                    AllOf(HasSubstr("Bad.animator.json"), HasSubstr(field)));
    }
    // The template has no node "Rope". That shows only once the machine meets a scene, so it is a
    // logged error and not a failure to load.
    test::ExpectLoggedError("Crane.animator.json: states.A");
    Build(R"({"states": {"A": {"tracks": {"Rope:scale": [[0, 1]]}}}})");
    loop.Step();
}

}  // namespace
}  // namespace engine
