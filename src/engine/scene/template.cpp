/*
 * Turns JSON into a tree of nodes with behaviours, held by a Template. TreeReader walks the
 * description twice: Shape makes the nodes, sets their properties and attaches behaviours, then
 * ReadFields fills the behaviours' fields, when everything a reference may name exists. Both walks
 * must visit nodes in the same order, as the second finds its nodes by counting. Only when all
 * fields are read are the behaviours told of it.
 */
#include "engine/scene/template.h"

#include <cctype>

#include "engine/scene/behaviour_table.h"
#include "engine/scene/fields.h"
#include "engine/scene/internals.h"

namespace engine {
namespace {

namespace json = base::json;

// Tells the two sorts of key in a node apart: a capital first letter means a behaviour, anything
// else a property. The cast is needed because isupper is undefined for negative values.
bool NamesBehaviour(std::string_view key) {
    return !key.empty() && std::isupper(static_cast<unsigned char>(key[0]));
}

template <class T>
T As(json::Node node) {
    T value{};
    json::Read(node, value);
    return value;
}

void SetProperty(Node& node, std::string_view key, json::Node value) {
    if (key == "name") {
        node.SetName(As<std::string>(value));
    } else if (key == "active") {
        node.SetActive(value.AsBool());
    } else if (key == "layer") {
        node.SetLayer(As<int>(value));
    } else if (key == "position") {
        node.SetLocalPosition(As<Vec3>(value));
    } else if (key == "rotation") {
        node.SetLocalEuler(As<Vec3>(value));
    } else if (key == "scale") {
        const Vec3 scale = As<Vec3>(value);
        const bool flat = value.GetKind() == json::Kind::Array && value.Size() == 2;
        // A scale of two numbers leaves depth alone: [2, 3] becomes (2, 3, 1).
        node.SetLocalScale({scale.x, scale.y, flat ? 1 : scale.z});
    } else if (key != "template" && key != "children" && key != "note") {
        // The three keys let through above are not properties to set: "template" and "children"
        // are read elsewhere, and "note" has no effect.
        throw json::Error("a node has no such property");
    }
}

/// Children are an object by name, or an array where names may repeat.
void ForEachChild(json::Node node, const std::function<void(std::string_view, json::Node)>& visit) {
    node.ForEachMember([&](std::string_view key, json::Node children) {
        if (key == "children" && children.GetKind() == json::Kind::Array) {
            // Elements of an array get an empty name, which makes ChildFor add a new node for each
            // instead of looking for one.
            children.ForEachElement([&](json::Node child) { visit({}, child); });
        } else if (key == "children") {
            children.ForEachMember(visit);
        }
    });
}

/// Reads a tree in two walks, the nodes and then the fields, so that a reference may point ahead.
class TreeReader {
public:
    explicit TreeReader(AssetSource& source) : _source(source) {}

    base::Ref<Template> Read(json::Node tree) {
        // The template owns the root from here on, so if a later step throws, its destructor
        // destroys the half-built tree.
        base::Ref<Template> result = base::Make<Template>(NewNode(tree));
        _root = result->Root().Get();
        Shape(tree, *_root);
        ReadFields(tree);
        // A separate loop after the second walk, so that a behaviour told of its fields finds
        // those of the others filled too.
        for (const base::Ref<Behaviour>& behaviour : _filled) {
            BehaviourAccess::FieldsChanged(*behaviour);
        }
        return result;
    }

private:
    base::Ref<Node> NewNode(json::Node description) {
        base::Ref<Node> node;
        description.ForEachMember([&](std::string_view key, json::Node path) {
            // Has to be settled before any other key is applied, since the rest of the description
            // changes the clone. The first "template" counts.
            if (key == "template" && !node) {
                node = NodeAccess::CloneOutside(detail::ResolveNode("@" + As<std::string>(path), {_source}));
            }
        });
        return node ? node : base::Make<Node>("Node");
    }

    void Shape(json::Node description, Node& node) {
        _nodes.push_back(&node);
        std::vector<Behaviour::Factory> missing;
        description.ForEachMember([&](std::string_view key, json::Node value) {
            if (!NamesBehaviour(key)) {
                SetProperty(node, key, value);
            } else if (const Behaviour::Factory factory = BehaviourTable::Current().Find(key); !factory) {
                // Thrown in the first walk, so that ReadFields can look up the same key without a
                // check.
                throw json::Error("there is no such behaviour");
            } else if (!BehaviourAccess::FindMadeBy(node, factory)) {
                // Behaviours that came with the template are kept; the others are gathered and
                // attached in one call, once the node's properties are set.
                missing.push_back(factory);
            }
        });
        NodeAccess::AttachTogether(node, missing);
        ForEachChild(description,
                     [&](std::string_view name, json::Node child) { Shape(child, ChildFor(node, name, child)); });
    }

    /// A child that came with the node's template is changed rather than doubled.
    Node& ChildFor(Node& parent, std::string_view name, json::Node description) {
        base::Ref<Node> child = name.empty() ? nullptr : parent.Find(name);
        // A name already in the tree may be described again only if it lies below this parent and
        // asks for no template of its own, since the existing node cannot be replaced by another
        // clone.
        if (child && (child == &parent || !child->IsWithin(parent) || description.Find("template"))) {
            throw json::Error("this name is taken");
        }
        if (!child) {
            child = NewNode(description);
            if (!name.empty()) {
                child->SetName(std::string(name));
            }
            NodeAccess::Append(parent, *child);
        }
        return *child;
    }

    void ReadFields(json::Node description) {
        // Matches Shape's order, parent before children: for a root with children A and C, and B
        // below A, both walks go root, A, B, C, which are entries 0 to 3.
        Node& node = *_nodes.at(_nodesFilled++);
        description.ForEachMember([&](std::string_view key, json::Node fields) {
            if (NamesBehaviour(key)) {
                _filled.emplace_back(BehaviourAccess::FindMadeBy(node, BehaviourTable::Current().Find(key)));
                // The node and the root are passed along so that references can be resolved from
                // either.
                Fields::Of(*_filled.back()).Read(fields, {_source, &node, _root});
            }
        });
        ForEachChild(description, [&](std::string_view, json::Node child) { ReadFields(child); });
    }

    AssetSource& _source;
    Node* _root = nullptr;
    // Plain pointers, kept valid by the tree that the template under construction owns.
    std::vector<Node*> _nodes;  // in the order of the walk
    size_t _nodesFilled = 0;
    std::vector<base::Ref<Behaviour>> _filled;
};

}  // namespace

base::Ref<Template> Template::Read(AssetSource& source, const std::string& path) {
    const std::optional<AssetSource::File> file = source.Open(path, {".template.json"});
    return file ? Parse(file->content, file->name, source) : nullptr;
}

base::Ref<Template> Template::Parse(std::string_view text, const std::string& name, AssetSource& source) {
    base::Ref<Template> result;
    AssetSource::ReadJson({name, std::string(text)}, [&](json::Node tree) {
        result = TreeReader(source).Read(tree);
        // Only a root without a "name" of its own is named after the file, which also replaces a
        // name it took from its template.
        if (!tree.Find("name")) {
            result->Root()->SetName(AssetSource::NameOf(name));
        }
    });
    return result;
}

Template::Template(base::Ref<Node> root) : _root(std::move(root)) {}

Template::~Template() {
    _root->Destroy();
}

}  // namespace engine
