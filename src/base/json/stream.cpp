#include "base/json/stream.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>
#include <simdjson.h>

#include "base/json/kinds.h"
#include "base/text.h"

namespace base::json {

using simdjson::dom::element;
using simdjson::dom::element_type;

struct NodeAccess {
    using Handle = std::array<const void*, 2>;

    static element Of(const Node& node) { return std::bit_cast<element>(node._handle); }

    // Inlined into the walks, where it runs for every value.
    [[gnu::always_inline]] static Node From(element value, Strictness strictness) {
        Node node;
        std::ranges::copy(std::bit_cast<Handle>(value), node._handle);
        node._strictness = strictness;
        switch (value.type()) {
            case element_type::ARRAY:
                node._kind = Kind::Array;
                break;
            case element_type::OBJECT:
                node._kind = Kind::Object;
                break;
            case element_type::INT64:
                node._kind = Kind::Integer;
                node._scalar = static_cast<std::uint64_t>(value.get_int64().value_unsafe());
                break;
            case element_type::UINT64:
                // Beyond a signed whole number, so it is read as the nearest double.
                node._kind = Kind::Double;
                node._scalar = std::bit_cast<std::uint64_t>(static_cast<double>(value.get_uint64().value_unsafe()));
                break;
            case element_type::DOUBLE:
                node._kind = Kind::Double;
                node._scalar = std::bit_cast<std::uint64_t>(value.get_double().value_unsafe());
                break;
            case element_type::STRING: {
                const std::string_view text = value.get_string().value_unsafe();
                node._kind = Kind::String;
                node._text = text.data();
                node._scalar = text.size();
                break;
            }
            case element_type::BOOL:
                node._kind = Kind::Bool;
                node._scalar = value.get_bool().value_unsafe() ? 1 : 0;
                break;
            case element_type::NULL_VALUE:
                node._kind = Kind::Null;
                break;
        }
        return node;
    }

    template <class T>
    static T Get(const Node& node, Kind kind) {
        T value{};
        if (Of(node).get(value) != simdjson::SUCCESS) {
            ThrowWrongKind(kind, node.GetKind());
        }
        return value;
    }
};

void Node::WrongKind(Kind expected) const {
    ThrowWrongKind(expected, _kind);
}

std::int64_t Node::WholeNumberOrThrow() const {
    if (_kind != Kind::Double) {
        WrongKind(Kind::Integer);
    }
    return WholeNumber(std::bit_cast<double>(_scalar));
}

size_t Node::Size() const {
    switch (GetKind()) {
        case Kind::Object:
            return NodeAccess::Get<simdjson::dom::object>(*this, Kind::Object).size();
        case Kind::Array:
            return NodeAccess::Get<simdjson::dom::array>(*this, Kind::Array).size();
        default:
            return 0;
    }
}

std::optional<Node> Node::Find(std::string_view key) const {
    element found;
    if (NodeAccess::Get<simdjson::dom::object>(*this, Kind::Object).at_key(key).get(found) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return NodeAccess::From(found, _strictness);
}

std::string Node::ToText() const {
    return simdjson::minify(NodeAccess::Of(*this));
}

void Node::VisitElements(void (*visit)(void*, const Node&), void* visitor) const {
    size_t index = 0;
    for (const element value : NodeAccess::Get<simdjson::dom::array>(*this, Kind::Array)) {
        try {
            visit(visitor, NodeAccess::From(value, _strictness));
        } catch (Error& error) {
            error.Within(index);
            throw;
        }
        ++index;
    }
}

void Node::VisitMembers(void (*visit)(void*, std::string_view, const Node&), void* visitor) const {
    for (const auto [key, value] : NodeAccess::Get<simdjson::dom::object>(*this, Kind::Object)) {
        try {
            visit(visitor, key, NodeAccess::From(value, _strictness));
        } catch (Error& error) {
            error.Within(key);
            throw;
        }
    }
}

struct Document::Storage {
    /// Parsers keep their buffers, so each thread reuses its own; documents nest, so there can be several.
    static std::vector<std::unique_ptr<Storage>>& Spare() {
        thread_local std::vector<std::unique_ptr<Storage>> spare;
        return spare;
    }

    simdjson::dom::parser parser;
};

Document::Document(std::string_view text, Strictness strictness) {
    constexpr size_t MAX_DEPTH = 128;

    if (Storage::Spare().empty()) {
        _storage = std::make_unique<Storage>();
        if (_storage->parser.allocate(1024, MAX_DEPTH + 1) != simdjson::SUCCESS) {
            throw std::bad_alloc();
        }
    } else {
        _storage = std::move(Storage::Spare().back());
        Storage::Spare().pop_back();
    }

    element root;
    const auto error = text.empty() ? simdjson::EMPTY : _storage->parser.parse(text.data(), text.size()).get(root);
    if (error != simdjson::SUCCESS) {
        throw Error(std::string("malformed JSON: ") + simdjson::error_message(error));
    }
    _root = NodeAccess::From(root, strictness);
}

Document::Document(Document&& other) noexcept = default;

Document::~Document() {
    constexpr size_t LARGEST_KEPT = size_t{8} << 20;

    if (_storage && _storage->parser.capacity() <= LARGEST_KEPT) {
        Storage::Spare().push_back(std::move(_storage));
    }
}

void Writer::Separate() {
    if (!_text.empty() && _text.back() != '[' && _text.back() != '{' && _text.back() != ':') {
        _text += ',';
    }
}

void Writer::Null() {
    Separate();
    _text += "null";
}

void Writer::Bool(bool value) {
    Separate();
    _text += value ? "true" : "false";
}

void Writer::Integer(std::int64_t value) {
    Separate();
    _text += fmt::format_int(value).c_str();
}

void Writer::Double(double value) {
    Separate();
    _text += std::isfinite(value) ? fmt::to_string(value) : "null";
}

void Writer::Float(float value) {
    Separate();
    _text += std::isfinite(value) ? fmt::to_string(value) : "null";
}

void Writer::String(std::string_view value) {
    constexpr std::string_view SPECIAL = "\"\\\n\r\t\b\f";
    constexpr std::string_view ESCAPED = "\"\\nrtbf";

    Separate();
    _text += '"';
    for (const char byte : SanitizeUtf8(value)) {
        if (static_cast<unsigned char>(byte) >= 0x20 && byte != '"' && byte != '\\') {
            _text += byte;
        } else if (const size_t special = SPECIAL.find(byte); special != std::string_view::npos) {
            _text += {'\\', ESCAPED[special]};
        } else {
            _text += fmt::format("\\u{:04x}", int{byte});
        }
    }
    _text += '"';
}

void Writer::BeginArray() {
    Separate();
    _text += '[';
}

void Writer::EndArray() {
    _text += ']';
}

void Writer::BeginObject() {
    Separate();
    _text += '{';
}

void Writer::Key(std::string_view key) {
    String(key);
    _text += ':';
}

void Writer::EndObject() {
    _text += '}';
}

}  // namespace base::json
