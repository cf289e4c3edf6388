// The source form of the tutorial graphs. Each edge is written once, by the ids at its two ends and their rows,
// and is stored on both nodes here:
//
//     {"steps": [{"id": 1, "description": "Main\nGreeting", "exits": ["Out"],
//                 "nodes": [{"id": 1, "trigger": "AutoTrigger"},
//                           {"id": 2, "action": "Mentor", "params": {"Message": "FTUE_HELLO"}}],
//                 "links": [{"from": 1, "to": 0, "toRow": 1}, {"from": 0, "to": 2}]}],
//      "ors": [{"id": 5}], "ands": [], "hubs": [{"id": 6}],
//      "links": [{"from": 1, "to": 5, "exit": 0}]}
//
// Inside a step the root is node 0: its input row 0 is the start condition and row k + 1 exit k; its output row 0
// leads to the start actions and row k + 1 to those of exit k. Rows default to 0.

#include <algorithm>
#include <set>

#include "base/json.h"
#include "view/content/data_asset.h"
#include "view/tutorial/ftue_graph.h"

namespace tidecrown {
namespace {

using base::json::Node;

// Builds the graph in two passes, nodes first and links second, because a link is resolved by
// looking up both its ends among nodes already read. One reader serves one graph. Each failure
// throws, so a half-built graph never reaches the caller.
class GraphReader {
public:
    explicit GraphReader(std::string_view name) : _name(name) {}

    // The four lists fill one shared map of ids, so a step and a hub that both claim id 5 collide,
    // although they end up in different vectors of the graph.
    base::Ref<Ftue> Read(Node root) {
        auto graph = base::Make<Ftue>();
        graph->SetName(_name);
        std::map<int, base::Ref<BaseNode>> steps;
        ForEach(root, "steps", [&](Node json) { graph->Steps.push_back(Add(steps, ReadStep(json))); });
        ForEach(root, "ors", [&](Node json) { graph->ORs.push_back(Add(steps, ReadPlain<StepORNode>(json))); });
        ForEach(root, "ands", [&](Node json) { graph->ANDs.push_back(Add(steps, ReadPlain<StepANDNode>(json))); });
        ForEach(root, "hubs", [&](Node json) {
            auto hub = ReadPlain<StepHUBNode>(json);
            hub->OutConnections = Exits(json);
            graph->Hubs.push_back(Add(steps, hub));
        });
        // The row at the leaving end is the exit number itself, without the offset of one that
        // rows inside a step have. No step is passed, so a bad link is reported under the id it
        // leaves.
        ForEach(root, "links", [&](Node json) { Link(steps, json, "exit", nullptr, "step"); });
        // The map is sorted, so its last key is the highest id. With ids 1, 5 and 6 this stores 6,
        // and the next call of NextID gives 7. An empty graph starts from 0.
        graph->idIncrement = steps.empty() ? 0 : steps.rbegin()->first;
        CheckFirstEdgeChains(steps);
        return graph;
    }

private:
    [[noreturn]] void Fail(std::string_view where, int id, std::string_view problem) const {
        throw engine::AssetError(_name, fmt::format("{} {}: {}", where, id, problem));
    }

    // An absent key counts as an empty list, so any of the lists may be left out of the source.
    static void ForEach(Node json, std::string_view key, const std::function<void(Node)>& visit) {
        if (const auto list = json.Find(key)) {
            list->ForEachElement(visit);
        }
    }

    static int Int(Node json, std::string_view key, int otherwise = 0) {
        const auto found = json.Find(key);
        return found ? static_cast<int>(found->AsInt64()) : otherwise;
    }

    // A list that is absent or empty becomes the single exit "Out", so a step or hub read here has
    // at least one exit.
    static std::vector<std::string> Exits(Node json) {
        std::vector<std::string> exits;
        ForEach(json, "exits", [&](Node name) { exits.emplace_back(name.AsString()); });
        return exits.empty() ? std::vector<std::string>{"Out"} : exits;
    }

    // Id 0 is refused because it stands for the root inside a step. A missing id also reads as 0,
    // so it fails here too.
    template <class T>
    base::Ref<T> ReadPlain(Node json) {
        auto node = base::Make<T>();
        node->id = Int(json, "id");
        if (node->id <= 0) {
            Fail("node", node->id, "an id must be above 0");
        }
        return node;
    }

    // A repeated id leaves the first node in the map and throws. The node is handed back so that
    // the caller can append it to its typed list in the same expression.
    template <class T>
    base::Ref<T> Add(std::map<int, base::Ref<BaseNode>>& nodes, base::Ref<T> node) {
        if (!nodes.emplace(node->id, node).second) {
            Fail("node", node->id, "the id is used twice");
        }
        return node;
    }

    base::Ref<StepNode> ReadStep(Node json) {
        auto step = ReadPlain<StepNode>(json);
        step->Root = base::Make<RootNode>();
        step->OutConnections = Exits(json);
        // Holds the index of the last exit: 0 for one exit, 2 for three.
        step->idOutIncrement = static_cast<int>(step->OutConnections.size()) - 1;
        // These three fields are optional. When a key is absent the defaults of StepNode stand: an
        // empty description, a checkpoint, not disabled.
        if (const auto text = json.Find("description")) {
            step->description = text->AsString();
        }
        if (const auto flag = json.Find("checkpoint")) {
            step->checkpoint = flag->AsBool();
        }
        if (const auto flag = json.Find("disabled")) {
            step->disabled = flag->AsBool();
        }
        // The root is entered under 0 before anything else, so links can name it like any other
        // node and the map is never empty when its last key is read below.
        std::map<int, base::Ref<BaseNode>> inner = {{0, step->Root}};
        ForEach(json, "nodes", [&](Node nodeJson) { ReadInner(*step, inner, nodeJson); });
        ForEach(json, "links", [&](Node link) { Link(inner, link, "fromRow", step.Get(), "node"); });
        step->idIncrement = inner.rbegin()->first;
        // Has to come after the links, since it judges the step by the edges stored on its nodes.
        CheckInner(*step);
        return step;
    }

    // The keys are tried in the order trigger, action, and, or, and the first one present decides;
    // a node with both "trigger" and "action" becomes a trigger. For "and" and "or" only the
    // presence of the key counts, not its value. The node goes both into the step's typed list and
    // into the map that links are resolved against.
    void ReadInner(StepNode& step, std::map<int, base::Ref<BaseNode>>& inner, Node json) {
        const auto kindOf = [&](std::string_view key) -> std::optional<NodeTypes> {
            const auto name = json.Find(key);
            if (!name) {
                return std::nullopt;
            }
            // An unknown kind name fails at once and does not fall through to the next key.
            const auto value = base::EnumTableOf<NodeTypes>().ValueOf(name->AsString());
            if (!value) {
                Fail("node", Int(json, "id"), fmt::format("no kind is named {}", name->AsString()));
            }
            return static_cast<NodeTypes>(*value);
        };
        base::Ref<BaseNode> node;
        if (const auto kind = kindOf("trigger")) {
            auto trigger = ReadPlain<TriggerNode>(json);
            trigger->nodeType = *kind;
            step.AddTrigger(trigger);
            node = trigger;
        } else if (const auto action = kindOf("action")) {
            auto actionNode = ReadPlain<ActionNode>(json);
            actionNode->nodeType = *action;
            step.AddAction(actionNode);
            node = actionNode;
        } else if (json.Find("and")) {
            auto combiner = ReadPlain<ANDNode>(json);
            step.AddAND(combiner);
            node = combiner;
        } else if (json.Find("or")) {
            auto combiner = ReadPlain<ORNode>(json);
            step.AddOR(combiner);
            node = combiner;
        } else {
            Fail("node", Int(json, "id"), "a node is a trigger, an action, an and or an or");
        }
        // An empty "params" object still creates the list, while a missing one leaves it absent. A
        // null value keeps the parameter's name but stores no value.
        if (const auto params = json.Find("params")) {
            node->parameters.parameters.emplace();
            params->ForEachMember([&](std::string_view name, Node value) {
                node->parameters.AddParameter(
                    name, value.IsNull() ? std::nullopt : std::optional<std::string>(value.AsString()));
            });
        }
        Add(inner, node);
    }

    // Records the edge on both ends with the same rows. In a step, {"from": 1, "to": 0, "toRow":
    // 1} gives node 1 an edge out to the root and the root an edge in from node 1, both with rows
    // 0 and 1, so node 1 feeds exit 0.
    void Link(const std::map<int, base::Ref<BaseNode>>& nodes, Node json, std::string_view rowFromKey,
              const StepNode* step, std::string_view what) {
        const int from = Int(json, "from");
        const int to = Int(json, "to");
        const int rowFrom = Int(json, rowFromKey);
        const int rowTo = Int(json, "toRow");
        const auto source = nodes.find(from);
        const auto target = nodes.find(to);
        // Ids of inner nodes repeat from step to step, so inside a step the message is headed by
        // the step's id.
        const int owner = step ? step->id : from;
        if (source == nodes.end()) {
            Fail(step ? "step" : what, owner, fmt::format("a link leaves {} {}, which does not exist", what, from));
        }
        if (target == nodes.end()) {
            Fail(step ? "step" : what, owner, fmt::format("a link reaches {} {}, which does not exist", what, to));
        }
        source->second->CreateOutboundConnection(to, rowFrom, rowTo);
        target->second->CreateInboundConnection(from, rowFrom, rowTo);
    }

    // Row 0 is the start and row k + 1 is exit k, so the highest valid root row equals the number
    // of exits. With one exit, rows 0 and 1 pass and row 2 fails.
    void CheckInner(const StepNode& step) const {
        const int exits = static_cast<int>(step.OutConnections.size());
        const auto rowsInRange = [&](const std::vector<Connection>& edges, int Connection::* row) {
            return std::ranges::all_of(edges, [&](const Connection& edge) { return edge.*row <= exits; });
        };
        if (!rowsInRange(step.Root->inbound, &Connection::rowTo) ||
            !rowsInRange(step.Root->outbound, &Connection::rowFrom)) {
            Fail("step", step.id, "the root has a row beyond its exits");
        }
        // Only an edge arriving at input row 0 counts; an action linked solely through another row
        // is rejected.
        for (const auto& action : step.Actions) {
            if (!action->GetInboundConnection(0)) {
                Fail("step", step.id, fmt::format("action {} has nothing before it", action->id));
            }
        }
        const auto fedByRoot = [](const BaseNode& node) {
            return std::ranges::any_of(node.inbound, [](const Connection& edge) { return edge.id == 0; });
        };
        // Generic because the AND and OR lists have different element types. Either list may be
        // absent, in which case an empty one is walked instead.
        const auto checkCombiners = [&](const auto& list) {
            for (const auto& combiner : list.value_or(std::decay_t<decltype(*list)>{})) {
                if (fedByRoot(*combiner)) {
                    Fail("step", step.id, fmt::format("combiner {} takes the root as an input", combiner->id));
                }
            }
        };
        checkCombiners(step.ANDs);
        checkCombiners(step.ORs);
    }

    /// Whether a step has been passed by follows the first edges onwards, so they must not come back.
    void CheckFirstEdgeChains(const std::map<int, base::Ref<BaseNode>>& steps) const {
        // Walks from every node along the first outbound edge until a node has none. An id met
        // twice means a circle, and a node linked to itself is caught at once. Later edges are not
        // followed, so they may lead back. The id reported is where the walk began, which may lie
        // outside the circle: with 1 to 2, 2 to 3 and 3 to 2, it is 1.
        for (const auto& [id, start] : steps) {
            std::set<int> seen = {id};
            for (const BaseNode* node = start.Get(); !node->outbound.empty();) {
                const int next = node->outbound.front().id;
                if (!seen.insert(next).second) {
                    Fail("step", id, "its first links lead round in a circle");
                }
                // The lookup always succeeds, because Link has already refused targets that are
                // not in the map.
                node = steps.at(next).Get();
            }
        }
    }

    std::string _name;
};

}  // namespace

// An AssetError passes through unchanged, as it already carries the asset's name. Other standard
// exceptions raised while parsing or reading values are turned into one, so callers have a single
// type to catch.
base::Ref<Ftue> Ftue::Parse(std::string_view name, std::string_view text) {
    try {
        const base::json::Document document(text);
        return GraphReader(name).Read(document.Root());
    } catch (const engine::AssetError&) {
        throw;
    } catch (const std::exception& error) {
        throw engine::AssetError(name, error.what());
    }
}

// Returns null when the source yields no file, whereas a file that is found but malformed throws.
// Callers must handle both.
base::Ref<Ftue> Ftue::Read(engine::AssetSource& source, const std::string& path) {
    const std::optional<engine::AssetSource::File> file = source.Open(path, {".asset"});
    if (!file) {
        return nullptr;
    }
    return Parse(engine::AssetSource::NameOf(path), file->content);
}

base::Ref<FTUEDebugInit> FTUEDebugInit::Read(engine::AssetSource& source, const std::string& path) {
    return ReadDataAsset<FTUEDebugInit>(source, path);
}

}  // namespace tidecrown
