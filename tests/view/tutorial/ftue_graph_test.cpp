/*
 * Checks the data behind the tutorial editor's graphs: steps with exits, inner nodes, edges and
 * typed parameters, and the JSON form they are parsed from. The first tests build nodes by hand
 * and change them; the later ones parse a whole graph or expect a refusal. An edge is kept on both
 * of its ends, so the checks look at the outbound list of one node and the inbound list of the
 * other.
 */
#include "view/tutorial/ftue_graph.h"

#include "engine/resources/asset_source.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Keeps the order of the parameters, which the checks rely on. The list is dereferenced without a
// test, so the node must hold one.
std::vector<std::string> Names(const BaseNode& node) {
    std::vector<std::string> names;
    for (const NodeParameter& parameter : *node.parameters.parameters) {
        names.push_back(parameter.name);
    }
    return names;
}

TEST(FtueGraph, ANewStepHasOneExitARootAndCountsItsInnerIdsFromOne) {
    StepNode step;
    step.Init(4, {10, 20});
    EXPECT_TRUE(step.checkpoint);
    EXPECT_FALSE(step.disabled);
    EXPECT_THAT(step.OutConnections, ElementsAre("Out"));
    EXPECT_EQ(step.Root->id, 0);
    EXPECT_EQ(step.Root->coords, (std::pair<float, float>(150, 150)));
    // Id 0 belongs to the root, so the inner nodes start at 1.
    EXPECT_EQ(step.NextID(), 1);
    // The list of combiners is optional, and a new step has none at all rather than an empty one.
    EXPECT_FALSE(step.ANDs.has_value());
}

TEST(FtueGraph, RemovingAnExitDropsItsEdgesAndRenumbersTheLaterOnesButNoName) {
    StepNode step;
    step.Init(1, {});
    step.AddOutConnection();
    step.AddOutConnection();
    ASSERT_THAT(step.OutConnections, ElementsAre("Out", "Out1", "Out2"));
    // The arguments are the target's id, the row of the exit here and the row entered there. Two
    // edges in succession leave exit 1, so a removal that skips an element after erasing one would
    // be noticed.
    step.CreateOutboundConnection(7, 1, 0);
    step.CreateOutboundConnection(8, 1, 0);
    step.CreateOutboundConnection(9, 2, 0);
    step.CreateOutboundConnection(6, 0, 0);

    // The edges to 7 and 8 go with exit 1. The edge to 9 moves from row 2 to row 1, and the one to
    // 6 stays on row 0.
    step.RemOutConnections(1);
    step.AddOutConnection();

    // Two exits were left when the new one was added. A name made from that count would be a
    // second "Out2", so it has to be "Out3".
    EXPECT_THAT(step.OutConnections, ElementsAre("Out", "Out2", "Out3"));
    EXPECT_THAT(step.outbound, ElementsAre(Connection{9, 1, 0}, Connection{6, 0, 0}));
}

TEST(FtueGraph, RemovingAnInnerNodeLeavesNoEdgeToIt) {
    StepNode step;
    step.Init(1, {});
    auto first = base::Make<ActionNode>();
    first->Init(step.NextID(), {});
    auto second = base::Make<ActionNode>();
    second->Init(step.NextID(), {});
    step.AddAction(first);
    step.AddAction(second);
    // These calls write one end of an edge each, so both halves are set by hand: root to first,
    // then first to second.
    step.Root->CreateOutboundConnection(first->id, 0, 0);
    first->CreateInboundConnection(0, 0, 0);
    first->CreateOutboundConnection(second->id, 0, 0);
    second->CreateInboundConnection(first->id, 0, 0);

    step.RemoveNode(first->id);

    // The removal has to clean both neighbours: the root's outbound half and the second node's
    // inbound half.
    ASSERT_EQ(step.Actions.size(), 1U);
    EXPECT_TRUE(step.Root->outbound.empty());
    EXPECT_TRUE(second->inbound.empty());
}

TEST(FtueGraph, AChangeOfKindKeepsSharedParametersAndBringsBackThoseOfTheEarlierKind) {
    ActionNode node;
    node.Init(1, {});
    node.nodeType = NodeTypes::TextBox;
    // The new kind must already be in nodeType; the argument is the kind that the node had before.
    node.OnTypeChanged(NodeTypes::DebugLog);
    node.parameters.AddParameter("ID", "Build");
    node.parameters.AddParameter("Message", "HELLO");

    node.nodeType = NodeTypes::Mentor;
    node.OnTypeChanged(NodeTypes::TextBox);
    // Message belongs to both kinds and stays. ID is no parameter of Mentor, so it leaves the list
    // and is kept under the earlier kind's name and its own.
    EXPECT_THAT(Names(node), ElementsAre("Message", "Hide bgr (True if yes)", "Is Enabled (True/False)",
                                         "Do not destroy(True/False)"));
    EXPECT_EQ(node.backup.at("TextBox_ID"), "Build");

    node.nodeType = NodeTypes::TextBox;
    node.OnTypeChanged(NodeTypes::Mentor);
    // ID comes back from the backup, while Message has been carried through both changes.
    EXPECT_EQ(node.parameters.GetParameter("ID")->value, "Build");
    EXPECT_EQ(node.parameters.GetParameter("Message")->value, "HELLO");
    // Parameter names are matched by case.
    EXPECT_EQ(node.parameters.GetParameter("id"), nullptr);
}

TEST(FtueGraph, AKindWithoutAnEntryLeavesTheParametersAlone) {
    TriggerNode node;
    node.Init(1, {});
    node.parameters.AddParameter("Type", "x");
    // GameStat has no entry in the parameter table, so there is no new list to put in place of the
    // old one.
    node.nodeType = NodeTypes::GameStat;
    node.OnTypeChanged(NodeTypes::TimerStarted);
    EXPECT_THAT(Names(node), ElementsAre("Type"));
}

TEST(FtueGraph, TheParameterTableCoversEveryKindButGameStat) {
    const auto& setup = NodeParameters::ParameterSetup();
    // The sizes are fixed here, so adding or removing a kind in the table means changing these
    // numbers too.
    EXPECT_EQ(setup.at(NodeParameters::NodeClass::Trigger).size(), 41U);
    EXPECT_EQ(setup.at(NodeParameters::NodeClass::Action).size(), 40U);
    EXPECT_EQ(NodeParameters::SetupOf(NodeParameters::NodeClass::Trigger, NodeTypes::GameStat), nullptr);
    // A number that names no kind is shown as its digits.
    EXPECT_EQ(KindName(static_cast<NodeTypes>(32)), "32");
}

// Step 1 leads by its second exit to OR 3, and that leads to step 2. Inside step 1, trigger 1
// enters the root at row 2 and the root leads to action 2. A link without "exit" or "toRow" uses
// row 0.
constexpr const char* GRAPH = R"({
    "steps": [
        {"id": 1, "description": "Main\nHello", "checkpoint": false, "exits": ["Out", "Out1"],
         "nodes": [{"id": 1, "trigger": "AutoTrigger"}, {"id": 2, "action": "Mentor", "params": {"Message": "HI"}}],
         "links": [{"from": 1, "to": 0, "toRow": 2}, {"from": 0, "to": 2}]},
        {"id": 2}
    ],
    "ors": [{"id": 3}],
    "links": [{"from": 1, "to": 3, "exit": 1}, {"from": 3, "to": 2}]
})";

TEST(FtueGraph, TheSourceFormStoresEachEdgeOnBothEnds) {
    const base::Ref<Ftue> graph = Ftue::Parse("Intro", GRAPH);
    ASSERT_EQ(graph->Steps.size(), 2U);
    const StepNode& step = *graph->Steps[0];
    EXPECT_EQ(graph->Name(), "Intro");
    // Steps and ORs share one range of ids; the highest here is 3.
    EXPECT_EQ(graph->NextID(), 4);
    EXPECT_FALSE(step.checkpoint);
    EXPECT_EQ(step.description, "Main\nHello");
    // An outbound edge names its target and an inbound one its source, with the same rows on both
    // ends: {3, 1, 0} here is {1, 1, 0} on the OR.
    EXPECT_THAT(step.outbound, ElementsAre(Connection{3, 1, 0}));
    EXPECT_THAT(graph->ORs[0]->inbound, ElementsAre(Connection{1, 1, 0}));
    EXPECT_THAT(step.Root->inbound, ElementsAre(Connection{1, 0, 2}));
    EXPECT_THAT(step.Triggers[0]->outbound, ElementsAre(Connection{0, 0, 2}));
    EXPECT_EQ(step.Actions[0]->nodeType, NodeTypes::Mentor);
    EXPECT_EQ(step.Actions[0]->parameters.GetParameter("Message")->value, "HI");
    // Inner ids are counted within their step, apart from the graph's own; the highest in this one
    // is 2.
    EXPECT_EQ(step.idIncrement, 2);
}

TEST(FtueGraph, AnInvalidGraphIsRefusedNamingTheAssetAndTheNode) {
    // Ids must differ among steps and ORs, and among the nodes of one step, but a step 1 may hold
    // a node 1. The last row is JSON that breaks off.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"steps": [{"id": 1}, {"id": 1}]})", "node 1: the id is used twice"},
        {R"({"steps": [{"id": 1}], "ors": [{"id": 1}]})", "node 1: the id is used twice"},
        {R"({"steps": [{"id": 1, "nodes": [{"id": 2, "trigger": "AutoTrigger"}, {"id": 2, "and": true}]}]})",
         "node 2: the id is used twice"},
        {R"({"steps": [{"id": 1}], "links": [{"from": 1, "to": 9}]})", "reaches step 9, which does not exist"},
        {R"({"steps": [{"id": 1, "links": [{"from": 4, "to": 0}]}]})", "step 1: a link leaves node 4"},
        {R"({"steps": [{"id": 1, "nodes": [{"id": 1, "and": true}], "links": [{"from": 0, "to": 1}]}]})",
         "step 1: combiner 1 takes the root as an input"},
        {R"({"steps": [{"id": 1, "nodes": [{"id": 1, "action": "DebugLog"}]}]})",
         "step 1: action 1 has nothing before it"},
        {R"({"steps": [{"id": 1, "nodes": [{"id": 1, "trigger": "Nothing"}]}]})", "node 1: no kind is named Nothing"},
        {R"({"steps": [{"id": 1}, {"id": 2}], "links": [{"from": 1, "to": 2}, {"from": 2, "to": 1}]})",
         "step 1: its first links lead round in a circle"},
        {R"({"steps": [{"id": 1, "links": [{"from": 0, "to": 0, "toRow": 3}]}]})", "beyond its exits"},
        {R"({"steps": [{"id": 0}]})", "an id must be above 0"},
        {R"({"steps": [)", "Broken"},
    };
    for (const auto& [text, problem] : cases) {
        try {
            (void)Ftue::Parse("Broken", text);
            // Reached only when Parse returns, which means that it took the graph.
            ADD_FAILURE() << "accepted " << text;
        } catch (const engine::AssetError& error) {
            // The message has to tell both which asset is at fault and what is wrong in it.
            EXPECT_THAT(error.what(), HasSubstr("Broken")) << text;
            EXPECT_THAT(error.what(), HasSubstr(problem)) << text;
        }
    }
}

}  // namespace
}  // namespace tidecrown
