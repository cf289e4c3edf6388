/*
 * Drives small trees of nodes through a real Loop and checks which hooks run and in what order,
 * how references and fields come through copying, and how scenes, tasks and the screen behave.
 * Witness and Beacon write into the shared list `hooks`, which tests read and empty with TakeHooks
 * after stepping the loop. Turret stands in JSON templates and in patterns, and Gauge in a
 * pattern, to show which fields a copy takes. The SceneTest cases share a fixture that owns the
 * loop, while the Loop cases make their own with the settings they need.
 */
#include <array>
#include <atomic>
#include <thread>
#include <tuple>

#include "base/clock.h"
#include "base/wake.h"
#include "engine/engine_fixture.h"
#include "engine/loop/screen.h"
#include "engine/scene/behaviour_table.h"
#include "engine/scene/fields.h"
#include "engine/scene/node_pattern.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

using test::IsNear;
using testing::ElementsAre;
using testing::HasSubstr;

// Shared by the behaviours below and written in the order in which their hooks run. An entry of a
// Witness is its node's name and the hook, such as "a woken".
std::vector<std::string> hooks;

/// Notes its hooks, and runs `act` in the one called `actIn`.
class Witness final : public Behaviour {
public:
    std::string actIn;
    base::Action<> act;

private:
    // The hook is noted before `act` runs, so it stands in the list even if `act` throws or
    // destroys the node. An empty `actIn` matches no hook, so `act` is then never called.
    void Note(const std::string& hook) {
        hooks.push_back(GetNode().Name() + ' ' + hook);
        if (hook == actIn) {
            act();
        }
    }
    void WhenWoken() override { Note("woken"); }
    void WhenEnabled() override { Note("enabled"); }
    void WhenStarted() override { Note("started"); }
    void EachFrame() override { Note("frame"); }
    void WhenDisabled() override { Note("disabled"); }
    void WhenDestroyed() override { Note("destroyed"); }
};

class Turret final : public Behaviour {
public:
    // Describes its own fields, so that a list of barrels can be read from JSON and an error can
    // name a place such as barrels[0].color.
    struct Barrel {
        base::Weak<Node> tip;
        Color color;

        void DescribeFields(Fields& fields) {
            fields.Add("tip", tip);
            fields.Add("color", color);
        }
    };

    void DescribeFields(Fields& fields) override {
        // The base's fields come first. Without this call they would be missing from the
        // description.
        Behaviour::DescribeFields(fields);
        fields.Add("range", range);
        fields.Add("partner", partner);
        fields.Add("shot", shot);
        fields.Add("barrels", barrels);
    }

    float range = 0;
    // Not described, so neither JSON nor a copy sets it. It stays -1 until the turret wakes and
    // then holds the range of that moment, which shows whether the fields were filled in before
    // waking.
    float rangeWhenWoken = -1;
    base::Weak<Turret> partner;
    base::Ref<Node> shot;
    std::vector<Barrel> barrels;
    // Set only when this turret is made as a copy, and compared with the pattern's turret to show
    // that each part was told of its own original.
    const Behaviour* copiedFrom = nullptr;

private:
    void WhenWoken() override { rangeWhenWoken = range; }
    void WhenCopied(const Behaviour& original, const CloneMap&) override { copiedFrom = &original; }
};

/// Described fields of every size that a copy takes as bytes, each kept apart from the next by one that it leaves.
class Gauge final : public Behaviour {
public:
    void DescribeFields(Fields& fields) override {
        Behaviour::DescribeFields(fields);
        fields.Add("lit", lit);
        for (bool& flag : flags) {
            fields.Add("flag", flag);
        }
        fields.Add("count", count);
        fields.Add("offset", offset);
        fields.Add("axis", axis);
        fields.Add("tint", tint);
        for (Vec3& end : ends) {
            fields.Add("end", end);
        }
        for (Vec4& row : rows) {
            fields.Add("row", row);
        }
        for (Vec4& column : columns) {
            fields.Add("column", column);
        }
    }

    /// Every described field from `seed` on, and every other one at `apart`.
    void Fill(float seed, int apart) {
        // The values climb from the seed, so that a field copied into another's place shows. With
        // seed 1 the count is 1, the offset (2, 3), the axis (4, 5, 6), and the last column is
        // filled with 14.
        lit = true;
        flags = {true, false, true};
        count = static_cast<int>(seed);
        offset = Vec2(seed + 1, seed + 2);
        axis = Vec3(seed + 3, seed + 4, seed + 5);
        tint = Vec4(seed + 6);
        ends = {Vec3(seed + 7), Vec3(seed + 8)};
        rows = {Vec4(seed + 9), Vec4(seed + 10)};
        columns = {Vec4(seed + 11), Vec4(seed + 12), Vec4(seed + 13)};
        litApart = apart != 0;
        for (int* gap : {&gap0, &gap1, &gap2, &gap3, &gap4, &gap5, &gap6}) {
            *gap = apart;
        }
    }

    // The tuple holds copies and not references, so it is a snapshot that can be compared with
    // another gauge's.
    [[nodiscard]] auto Described() const {
        return std::tuple(lit, flags, count, offset, axis, tint, ends, rows, columns);
    }
    [[nodiscard]] auto Apart() const { return std::tuple(litApart, gap0, gap1, gap2, gap3, gap4, gap5, gap6); }

    bool lit = false;             // 1 byte
    // Lies directly behind `lit`, so a copy of that one byte that ran any wider would set it. The
    // gaps below do the same for the larger fields.
    bool litApart = false;        // left alone
    std::array<bool, 3> flags{};  // 3 bytes
    int count = 0;                // 4
    int gap0 = 0;
    Vec2 offset{0};  // 8
    int gap1 = 0;
    Vec3 axis{0};  // 12
    int gap2 = 0;
    Vec4 tint{0};  // 16
    int gap3 = 0;
    std::array<Vec3, 2> ends{};  // 24
    int gap4 = 0;
    std::array<Vec4, 2> rows{};  // 32
    int gap5 = 0;
    std::array<Vec4, 3> columns{};  // 48
    int gap6 = 0;
};

/// Made with an argument, so that a copy cannot make it again.
class Flag final : public Behaviour {
public:
    explicit Flag(int number) : number(number) {}
    int number;
};

/// A second base, so that the interface lies inside the behaviour and not at its start.
class ILight {
public:
    virtual ~ILight() = default;
    std::string colour = "white";
};

class Lamp : public Behaviour, public ILight {};
// Has hooks although its base Lamp has none, so anything learnt about Lamp's hooks must not be
// applied to it.
class Beacon final : public Lamp {
    void EachFrame() override { hooks.emplace_back("beacon frame"); }
    void AfterFrame() override { hooks.emplace_back("beacon after"); }
};

class SceneTest : public testing::Test {
protected:
    SceneTest() {
        // The list outlives each test, so what the last one left must go. The loop is a member and
        // so already exists when this body runs.
        hooks.clear();
        BehaviourTable::Current().Add<Turret>("Turret");
    }
    // Empties the list as it hands it over, so the next call gives only what ran in between.
    static std::vector<std::string> TakeHooks() { return std::exchange(hooks, {}); }

    Loop loop;
};

TEST_F(SceneTest, HooksFollowTheInheritedActiveFlag) {
    const auto parent = Node::Create("parent");
    // The child is active itself, but its parent is not, so it is not even woken.
    parent->SetActive(false);
    const auto witness = Node::Create("a", parent)->Add<Witness>();
    loop.Step();
    EXPECT_THAT(TakeHooks(), ElementsAre());

    parent->SetActive(true);
    loop.Step();
    EXPECT_THAT(TakeHooks(), ElementsAre("a woken", "a enabled", "a started", "a frame"));

    witness->SetEnabled(false);
    witness->SetEnabled(true);
    loop.Step();
    // Waking and starting happen once. Enabling again brings neither back.
    EXPECT_THAT(TakeHooks(), ElementsAre("a disabled", "a enabled", "a frame"));

    const base::Weak<Witness> weak = witness;
    parent->Destroy();
    loop.Step();
    EXPECT_THAT(TakeHooks(), ElementsAre("a disabled", "a destroyed"));
    // Destroying empties the weak reference at once, even though `witness` still keeps the object,
    // whose node can be asked for its name.
    EXPECT_FALSE(weak);
    EXPECT_EQ(witness->GetNode().Name(), "a");
}

TEST_F(SceneTest, AnyHookMayDestroyItsOwnTree) {
    for (const char* hook : {"woken", "enabled", "started", "frame", "disabled", "destroyed"}) {
        const auto root = Node::Create("root");
        root->SetActive(false);
        const auto witness = Node::Create("a", root)->Add<Witness>();
        // A second witness in the tree, so that a hook of the first can destroy a sibling that is
        // still waiting for its own hooks.
        Node::Create("b", root)->Add<Witness>();
        witness->actIn = hook;
        witness->act = [&] { root->Destroy(); };
        root->SetActive(true);
        loop.Step();
        // The first four hooks have destroyed the tree by now, and this second call must do
        // nothing more. The last two have not run yet and are brought about by it, so there the
        // root is destroyed from within its child's destruction.
        witness->GetNode().Destroy();
        loop.Step();
        EXPECT_TRUE(Node::Roots().empty()) << hook;
        EXPECT_EQ(std::ranges::count(TakeHooks(), "a destroyed"), 1) << hook;
    }
}

TEST_F(SceneTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    test::ExpectLoggedError("sunk");
    const auto thrower = Node::Create("a")->Add<Witness>();
    thrower->actIn = "frame";
    thrower->act = [] { throw std::runtime_error("sunk"); };
    Node::Create("b")->Add<Witness>();
    loop.Step();
    // Node b comes after the one that throws, so its entry is last only if the exception stopped
    // nothing but the hook it came from.
    EXPECT_EQ(hooks.back(), "b frame");
}

// The count goes up when the task is resumed and not when it first runs, so it tells how many
// awaited frames have come.
base::Task Count(int* frames) {
    for (;; ++*frames) {
        co_await base::NextFrame();
    }
}

TEST_F(SceneTest, TasksOutliveDisablingButNotDeactivation) {
    int frames = 0;
    const auto witness = Node::Create()->Add<Witness>();
    witness->StartTask(Count(&frames));
    witness->SetEnabled(false);
    loop.Step();
    // The step before resumed the task although its behaviour was disabled, which makes 1.
    // Deactivating the node ends the task for good, so the count is still 1 after the node is
    // active again and a frame has passed.
    witness->GetNode().SetActive(false);
    witness->GetNode().SetActive(true);
    loop.Step();
    EXPECT_EQ(frames, 1);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldOrTheLocalPlacement) {
    const auto parent = Node::Create();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEuler({0, 90, 0});
    parent->SetLocalScale(Vec3(2));
    const auto node = Node::Create();
    node->SetLocalPosition({0, 0, 1});

    node->SetParent(parent, Keep::Local);
    // The local (0, 0, 1) is doubled by the parent's scale to (0, 0, 2), turned by 90 degrees
    // about y to (2, 0, 0), and moved by 10 along x.
    EXPECT_THAT(node->Position(), IsNear(Vec3(12, 0, 0)));
    parent->SetLocalPosition({20, 0, 0});
    node->SetParent(nullptr, Keep::World);
    // With no parent the local placement is the world's: 20 from the moved parent and 2 from the
    // scaled offset.
    EXPECT_THAT(node->LocalPosition(), IsNear(Vec3(22, 0, 0)));
    EXPECT_THAT(node->LocalEuler(), IsNear(Vec3(0, 90, 0)));
    node->SetParent(parent, Keep::World);
    // Keeping the world placement under the same parent undoes its move, turn and scale, which
    // gives back the first local values.
    EXPECT_THAT(node->LocalPosition(), IsNear(Vec3(0, 0, 1)));
    EXPECT_THAT(node->LocalScale(), IsNear(Vec3(1)));
    // The node is already under this parent, so the change would close a circle.
    EXPECT_THROW(parent->SetParent(node), std::invalid_argument);
}

TEST_F(SceneTest, SearchesFollowOrderAndActivity) {
    const auto root = Node::Create("root");
    const auto hidden = Node::Create("twin", root);
    const auto shown = Node::Create("twin", root);
    const auto turret = Node::Create("gun", hidden)->Add<Turret>();
    hidden->SetActive(false);

    // A path takes the first child of a name, active or not, and ".." goes back up to the parent.
    // The search through the scenes below passes over what is inactive.
    EXPECT_EQ(root->Find("twin/gun/.."), hidden);
    EXPECT_EQ(Node::FindInScenes("twin"), shown);
    EXPECT_FALSE(root->GetInChildren<Turret>());
    EXPECT_EQ(root->GetInChildren<Turret>(Search::All), turret);
    shown->MoveToFirst();
    EXPECT_THAT(root->Children(), ElementsAre(shown, hidden));
    // The first twin is now the one without a gun. The search does not go on to the second twin.
    EXPECT_FALSE(root->Find("twin/gun"));
}

TEST_F(SceneTest, PartsAreFoundByTheirClassesAndInterfacesAlike) {
    const auto node = Node::Create();
    const auto turret = node->Add<Turret>();
    const auto lamp = node->Add<Lamp>();
    const auto beacon = Node::Create()->Add<Beacon>();
    for (int round = 0; round < 2; ++round) {  // the second from what the first has learnt
        // The cast moves the pointer to where ILight lies inside the lamp, and the lookup must
        // give that same address. Reading `colour` through an unmoved pointer would read other
        // bytes.
        EXPECT_EQ(node->GetRaw<ILight>(), static_cast<ILight*>(lamp.Get()));
        EXPECT_EQ(node->GetRaw<ILight>()->colour, "white");
        EXPECT_EQ(node->GetRaw<Turret>(), turret.Get());
        EXPECT_EQ(node->GetRaw<Beacon>(), nullptr);
        EXPECT_EQ(beacon->GetNode().GetRaw<Lamp>(), beacon.Get());
        EXPECT_EQ(beacon->GetNode().GetRaw<ILight>(), static_cast<ILight*>(beacon.Get()));
        EXPECT_EQ(beacon->GetNode().GetRaw<Turret>(), nullptr);
        EXPECT_THAT(node->GetAll<Behaviour>(), ElementsAre(turret, lamp));
    }
}

TEST_F(SceneTest, AClassThatLeavesItsHooksToTheBaseDoesNotSilenceItsSubclasses) {
    Node::Create()->Add<Lamp>();
    loop.Step();  // the lamp's class has shown that it does nothing in a frame
    Node::Create()->Add<Lamp>();
    const auto beacon = Node::Create()->Add<Beacon>();
    loop.Step();
    loop.Step();
    EXPECT_THAT(TakeHooks(), ElementsAre("beacon frame", "beacon after", "beacon frame", "beacon after"));
    // Disabling takes the beacon out of the frame's work and enabling must put it back, for both
    // hooks and without doubling either.
    beacon->SetEnabled(false);
    beacon->SetEnabled(true);
    loop.Step();
    EXPECT_THAT(TakeHooks(), ElementsAre("beacon frame", "beacon after"));
}

TEST_F(SceneTest, AClonedTemplateRefersToItsOwnParts) {
    // A plain path starts at the turret's own node, "/" is the top of the template, and "@Shot"
    // names another template. Keep builds on Tower and changes only the range and the scale of
    // Top.
    test::MountFiles({{"Shot.template.json", "{}"},
                      {"Fort/Tower.template.json", R"({
        "Turret": {"range": 3, "partner": "Top", "shot": "@Shot", "barrels": [{"tip": "Top/Tip", "color": "#f00"}]},
        "children": {"Top": {"position": [0, 2, 0], "Turret": {"partner": "/"}, "children": {"Tip": {}}}}})"},
                      {"Fort/Keep.template.json", R"({
        "template": "Fort/Tower", "Turret": {"range": 9}, "children": {"Top": {"scale": 2}}})"}});
    const auto original = Resources::Load<Turret>("fort\\keep");
    const auto copy = Clone(original);
    const auto top = copy->GetNode().Find("Top");

    // A loaded template is never woken. The copy wakes with its range already at 9, so its fields
    // are filled in before that hook.
    EXPECT_EQ(original->rangeWhenWoken, -1);
    EXPECT_EQ(copy->rangeWhenWoken, 9);
    EXPECT_EQ(copy->GetNode().Name(), "Keep");
    EXPECT_EQ(copy->partner, top->Get<Turret>());
    EXPECT_EQ(copy->partner->partner, copy);
    EXPECT_EQ(copy->barrels.at(0).tip, top->Find("Tip"));
    EXPECT_EQ(copy->barrels.at(0).color, Color::Rgb(0xFF0000));
    // References within the template lead to the copy's own nodes, but one to another template
    // still leads to the loaded original.
    EXPECT_EQ(copy->shot, Resources::Load<Node>("Shot"));
    // Top keeps its height of 2 from Tower and gets its scale of 2 from Keep, so one unit up ends
    // at 2 + 2 = 4.
    EXPECT_THAT(top->ToWorld(UP), IsNear(Vec3(0, 4, 0)));
    EXPECT_EQ(Resources::Load<Turret>("Fort/Tower")->range, 3);
}

TEST_F(SceneTest, APatternNeverWakesAndEachCopyHasItsOwnPartsWithThePatternsFields) {
    const auto pattern = base::Make<NodePattern>();
    const auto tower = Node::Create("Tower", pattern->Holder())->Add<Turret>();
    const auto top = Node::Create("Top", &tower->GetNode())->Add<Turret>();
    top->GetNode().Add<Witness>();
    top->GetNode().SetLocalPosition({0, 2, 0});
    tower->partner = top;
    tower->range = 3;
    const auto parent = Node::Create("Fort");
    parent->SetLocalPosition({5, 0, 0});
    loop.Step();
    EXPECT_THAT(TakeHooks(), ElementsAre());
    EXPECT_TRUE(pattern->IsCopyable());

    const auto first = pattern->CopyInto(parent)->Get<Turret>();
    // Changed between the two copies, so the second shows that values are read from the pattern at
    // each copy and not remembered from the first.
    tower->range = 7;
    const auto second = pattern->CopyInto(parent)->Get<Turret>();
    // Both hooks run within CopyInto, with no step of the loop between. The tower's turret writes
    // nothing into the list.
    EXPECT_THAT(TakeHooks(), ElementsAre("Top woken", "Top enabled", "Top woken", "Top enabled"));
    EXPECT_EQ(parent->ChildCount(), 2);
    for (const auto& [copy, range] : {std::pair(first, 3.0F), std::pair(second, 7.0F)}) {
        EXPECT_EQ(copy->rangeWhenWoken, range);
        EXPECT_EQ(copy->copiedFrom, tower.Get());
        EXPECT_EQ(copy->partner, copy->GetNode().Find("Top")->Get<Turret>());
        EXPECT_EQ(copy->partner->copiedFrom, top.Get());
        // The parent's 5 along x and the 2 upwards that the pattern gives to Top.
        EXPECT_THAT(copy->partner->GetNode().Position(), IsNear(Vec3(5, 2, 0)));
    }
    EXPECT_EQ(tower->rangeWhenWoken, -1);

    // Once the frames have shown that a turret has nothing to do in them, a copy still runs those of its parts that do.
    loop.Step();
    EXPECT_THAT(TakeHooks(), ElementsAre("Top started", "Top started", "Top frame", "Top frame"));
    pattern->CopyInto(parent);
    loop.Step();
    EXPECT_THAT(TakeHooks(),
                ElementsAre("Top woken", "Top enabled", "Top started", "Top frame", "Top frame", "Top frame"));

    // What a copy takes was worked out at the first one, so a pattern with a part more or less fails to copy.
    const auto flagpole = Node::Create("Flagpole", &tower->GetNode());
    // The flagpole is a node too many. Once it is destroyed the pattern fits the first copy's plan
    // again and copying works as before.
    EXPECT_THROW(pattern->CopyInto(parent), std::logic_error);
    flagpole->Destroy();
    const int copies = parent->ChildCount();
    pattern->CopyInto(parent);
    top->GetNode().Destroy();
    EXPECT_THROW(pattern->CopyInto(parent), std::logic_error);
    // One copy succeeded since the count was taken and one failed, so the failed one left no
    // half-made node under the parent.
    EXPECT_EQ(parent->ChildCount(), copies + 1);

    tower->GetNode().Add<Flag>(1);
    EXPECT_FALSE(pattern->IsCopyable());
}

TEST_F(SceneTest, APatternsCopyTakesItsDescribedFieldsOfEverySizeAndNoneOfTheOthers) {
    const auto pattern = base::Make<NodePattern>();
    const auto gauge = Node::Create("Gauge", pattern->Holder())->Add<Gauge>();
    const auto board = Node::Create("Board");
    for (const float seed : {1.0F, 20.0F}) {  // the second copy from the plan that the first made
        gauge->Fill(seed, 9);
        const auto copy = pattern->CopyInto(board)->Get<Gauge>();
        EXPECT_EQ(copy->Described(), gauge->Described());
        // The pattern's gaps hold 9 and its `litApart` is true. The copy must have its own first
        // values there, so a field copied too wide or to the wrong place shows as a 9 or a true.
        EXPECT_EQ(copy->Apart(), std::tuple(false, 0, 0, 0, 0, 0, 0, 0));
    }
}

TEST_F(SceneTest, AMalformedTemplateNamesTheFileAndTheField) {
    // Each template goes with the text its error must contain. An empty text is found in any
    // message, so the first two cases ask only for the file's name.
    const std::pair<const char*, const char*> CASES[] = {
        {"{", ""},
        {"[]", ""},
        {R"({"Cannon": {}})", "Cannon"},
        {R"({"postion": 1})", "postion"},
        {R"({"position": [1]})", "position"},
        {R"({"children": {"A": {"Turret": {"rage": 1}}}})", "children.A.Turret.rage"},
        {R"({"Turret": {"partner": "Nobody"}})", "Turret.partner"},
        {R"({"Turret": {"barrels": [{"color": "#12345"}]}})", "barrels[0].color"},
        {R"({"SpriteRenderer": {"sprite": "Gone"}})", "SpriteRenderer.sprite"},
        {R"({"template": "Bad.template.json"})", "itself"},
    };
    for (const auto& [text, field] : CASES) {
        // The same name is mounted with new contents in each round, so a result remembered from
        // the round before would fail the check.
        test::MountFiles({{"Bad.template.json", text}});
        EXPECT_THAT(test::AssetFault([] { return Resources::Load<Node>("Bad"); }),
                    AllOf(HasSubstr("Bad.template.json"), HasSubstr(field)));
    }
}

TEST_F(SceneTest, ScenesReplaceOrJoinOneAnother) {
    test::MountFiles(
        {{"Scenes/Port.scene.json", R"({"children": {"Flow": {}, "Quay": {}}})"},
         {"Scenes/Sea.scene.json", R"({"children": {"A": {"Turret": {"partner": "/B"}}, "B": {"Turret": {}}}})"}});
    Scenes::Load("Port");
    Node::FindInScenes("Flow")->SurviveSceneLoads();
    // Made while Port is the active scene, so it belongs to Port and goes when Port is unloaded.
    Node::Create("Crate");
    EXPECT_THROW(Scenes::Load("Moon"), AssetError);

    const auto load = Scenes::LoadInBackground("Sea", SceneMode::Additive);
    // While held, the load stops at 0.9 and the scene does not count as loaded, however many
    // frames pass. After the release one step finishes it.
    load->Hold(true);
    loop.StepFor(0.1);
    EXPECT_EQ(load->Progress(), 0.9F);
    EXPECT_FALSE(Scenes::IsLoaded("Sea"));
    load->Hold(false);
    loop.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(Scenes::Active(), "Port");
    // In a scene "/" starts at the scene's own roots, so A's turret finds B, which stands beside
    // it.
    EXPECT_EQ(Node::FindInScenes<Turret>()->partner->GetNode().Name(), "B");

    Scenes::Unload("Port");
    EXPECT_EQ(Scenes::Active(), "Sea");
    EXPECT_FALSE(Node::FindInScenes("Crate"));
    Scenes::Load("Port");
    EXPECT_FALSE(Node::FindInScenes("A"));
    // The Flow that survived, and the new Flow and Quay of the Port loaded last.
    EXPECT_EQ(Node::Roots().size(), 3);
}

TEST(Loop, AQuitEndsTheRunOnceAndTheNextLoopStartsAfresh) {
    int quits = 0;
    for (const int status : {3, 0}) {
        Loop loop;
        // The first loop left a node that survives scene loads, and even that must be gone when
        // the second begins.
        EXPECT_TRUE(Node::Roots().empty());
        Node::Create()->SurviveSceneLoads();
        // The first status given is the one Run returns, so in the first round the 0 after the 3
        // changes nothing.
        Loop::Events().OnFrame.Add([status] {
            Loop::Quit(status);
            Loop::Quit(0);
        });
        Loop::Events().OnQuit.Add([&] { ++quits; });
        EXPECT_EQ(loop.Run(), status);
        loop.Step();
    }
    // One for each loop. The step after Run must not announce the quit again, and a listener kept
    // from the first loop would make it 3.
    EXPECT_EQ(quits, 2);
}

/// Each answer comes a moment after its question, from another thread, as a server's does.
base::Task AskInTurn(int questions, int* answered) {
    for (int question = 0; question < questions; ++question) {
        // Shared by the detached thread and the waiting task, so that the flag lives until both
        // are done with it, whichever ends first.
        auto answer = std::make_shared<std::atomic<bool>>(false);
        std::thread([answer] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            *answer = true;
            // Comes after the answer is set. The other way round, the loop could wake, find no
            // answer yet and go back to waiting.
            base::tasks::Wake();
        }).detach();
        co_await base::AsSoonAs([answer] { return answer->load(); });
        ++*answered;
    }
}

TEST(Loop, AChainOfAnswersGoesAtTheirPaceAndNotOneAFrame) {
    constexpr int QUESTIONS = 10;
    // The real clock, paced slowly enough that a busy machine answers all ten well within a frame or two, while one
    // answer a frame would take ten.
    base::Clock::Reset();
    Loop loop({.realClock = true});
    // A frame lasts 250 milliseconds, while the ten questions wait about 10 milliseconds in all.
    Loop::SetTargetFrameRate(4);
    int answered = 0;
    base::TaskHolder holder;
    holder.Start(AskInTurn(QUESTIONS, &answered));
    const std::int64_t firstFrame = base::Clock::FrameCount();
    Loop::Events().OnFrame.Add([&] {
        // Asked in each frame, so the run ends at the first one that finds the ten answers taken.
        if (answered == QUESTIONS) {
            Loop::Quit();
        }
    });
    loop.Run();
    EXPECT_EQ(answered, QUESTIONS);
    EXPECT_LE(base::Clock::FrameCount() - firstFrame, 3) << "frames until every answer was taken";
}

TEST(Loop, AWideWindowIsLetterboxedAndNoScreenIsEmpty) {
    EXPECT_EQ(Screen::Letterbox({540, 960}), (Rect{0, 0, 540, 960}));
    // The picture may be at most three quarters as wide as it is high: 1080 high gives 810, and
    // half of the 1110 left over puts it at 555. The first size is narrower than that and stays
    // whole.
    EXPECT_EQ(Screen::Letterbox({1920, 1080}), (Rect{555, 0, 810, 1080}));
    EXPECT_EQ(Screen::Letterbox({0, 0}), (Rect{0, 0, 1, 1}));

    const Loop loop({.size = IVec2(300, 600)});
    int resizes = 0;
    Loop::Events().OnScreenResized.Add([&] { ++resizes; });
    Screen::Resize({800, 400});
    // Both windows are 400 high and too wide, so both give a picture of 300 by 400. The second
    // changes nothing on the screen and is not announced.
    Screen::Resize({900, 400});
    EXPECT_EQ(Screen::Size(), IVec2(300, 400));
    EXPECT_EQ(resizes, 1);
}

}  // namespace
}  // namespace engine
