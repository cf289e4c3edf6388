/*
 * Parses JSON text with simdjson, hands out `Node` views of the result, and writes JSON back out.
 * A `Document` borrows a parser from its thread's spares or makes one, parses into it, and gives
 * it back when it ends. Nodes point into that parser's tape, a flat array of 64-bit words, and
 * into its text buffer, so they are of use as long as the document holds the parser. The walks and
 * the packing step along the tape by index, and errors gather their path as they pass outwards
 * through the loops. `Writer` shares none of this: it appends to one string.
 */
#include "base/json/stream.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>
#include <simdjson.h>

#include "base/json/kinds.h"
#include "base/json/packed_texts.h"
#include "base/text.h"

namespace base::json {

using simdjson::dom::element;

using simdjson::internal::tape_ref;
using simdjson::internal::tape_type;

// Turns a `Node`'s two-pointer handle into simdjson's own types and back. The bit casts compile
// only while those types are trivially copyable and as large as the handle.
struct NodeAccess {
    using Handle = std::array<const void*, 2>;

    static element Of(const Node& node) { return std::bit_cast<element>(node._handle); }
    static tape_ref Tape(const Node& node) { return std::bit_cast<tape_ref>(node._handle); }

    static Node From(element value, Strictness strictness) {
        Node node;
        Decode(std::bit_cast<tape_ref>(value), strictness, node);
        return node;
    }

    /// Makes `node` the value at `tape` and returns where the value after it starts. The walks run it for every
    /// value, reading the tape once.
    [[gnu::always_inline]] static size_t Decode(tape_ref tape, Strictness strictness, Node& node) {
        // The handle is kept beside the decoded scalar, since `Find`, `Size`, `ToText` and the
        // walks go back to the tape through it.
        std::ranges::copy(std::bit_cast<Handle>(tape), node._handle);
        node._strictness = strictness;
        switch (tape.tape_ref_type()) {
            case tape_type::STRING:
                node._kind = Kind::String;
                node._text = tape.get_c_str();
                node._scalar = tape.get_string_length();
                return tape.json_index + 1;
            case tape_type::INT64:
                node._kind = Kind::Integer;
                // A number takes two words, its type and then its bits, so the next value is two
                // further on. In `[7,"a"]` the array opens at 1, 7 takes 2 and 3, the text takes 4
                // and the array closes at 5.
                node._scalar = tape.next_tape_value<std::uint64_t>();
                return tape.json_index + 2;
            case tape_type::UINT64:
                // Beyond a signed whole number, so it is read as the nearest double.
                node._kind = Kind::Double;
                // Stored as the bits of a double, because `AsDouble` casts them straight back.
                // 9223372036854775808 becomes 2^63, which `AsInt64` then refuses as too large.
                node._scalar = std::bit_cast<std::uint64_t>(static_cast<double>(tape.next_tape_value<std::uint64_t>()));
                return tape.json_index + 2;
            case tape_type::DOUBLE:
                node._kind = Kind::Double;
                node._scalar = tape.next_tape_value<std::uint64_t>();
                return tape.json_index + 2;
            case tape_type::TRUE_VALUE:
            case tape_type::FALSE_VALUE:
                node._kind = Kind::Bool;
                node._scalar = tape.tape_ref_type() == tape_type::TRUE_VALUE ? 1 : 0;
                return tape.json_index + 1;
            case tape_type::START_ARRAY:
                // An array or object leaves `_text` and `_scalar` as they were, and a node reused
                // by a walk may hold those of the value before. The accessors therefore check the
                // kind before they read either.
                node._kind = Kind::Array;
                return tape.matching_brace_index();
            case tape_type::START_OBJECT:
                node._kind = Kind::Object;
                return tape.matching_brace_index();
            default:
                node._kind = Kind::Null;
                node._scalar = 0;
                return tape.json_index + 1;
        }
    }

    /// The error that `AsString` gives for the value of the member whose key is at `keyAt`, with the key.
    [[noreturn, gnu::cold]] static void ThrowNotText(tape_ref object, size_t keyAt, Strictness strictness) {
        const tape_ref keyOnTape(object.doc, keyAt);
        Node value;
        Decode(tape_ref(object.doc, keyAt + 1), strictness, value);
        // Goes through `AsString` so that the error is the same as for a member read singly, and
        // adds the key as `VisitMembers` would.
        try {
            (void)value.AsString();
        } catch (Error& error) {
            error.Within(std::string_view(keyOnTape.get_c_str(), keyOnTape.get_string_length()));
            throw;
        }
        throw Error("expected a text");  // not reached: only a text or null is packed, and both are skipped
    }

    /// What `Node::PackTexts` does for the object at `object`.
    [[gnu::always_inline]] static void PackObject(tape_ref object, TextPacker& packer, Strictness strictness) {
        using simdjson::internal::JSON_VALUE_MASK;
        // A tape word holds its type in the top byte and its payload in the 56 bits below, which
        // the mask picks out.
        constexpr int TYPE_SHIFT = 56;

        const std::uint64_t* const tape = object.doc->tape.get();
        // The parser keeps the texts in the order in which they came, each as `packed_texts.h` says: the keys and
        // values of members that follow one another lie one after another, and are copied in one piece.
        const char* const texts = reinterpret_cast<const char*>(object.doc->string_buf.get());
        // `MakeRoom` may move `packer.at`, so the target is read after it and not before.
        const auto copy = [&packer](const char* from, size_t size) {
            if (static_cast<size_t>(packer.end - packer.at) < size) [[unlikely]] {
                packer.MakeRoom(size);
            }
            std::memcpy(packer.at, from, size);
            packer.at += size;
        };

        const size_t first = object.json_index + 1;
        const size_t end = object.matching_brace_index() - 1;  // where the object closes
        bool skipped = false;
        // Checks all members before copying, so an object with a wrong value adds nothing to the
        // packer. Steps of two words hold because a key, a text and a null take one word each;
        // another type throws before the step could go astray.
        for (size_t member = first; member < end; member += 2) {
            if (const auto type = static_cast<tape_type>(tape[member + 1] >> TYPE_SHIFT); type != tape_type::STRING)
                [[unlikely]] {
                if (type != tape_type::NULL_VALUE) {
                    ThrowNotText(object, member, strictness);
                }
                skipped = true;
            }
        }
        // In an empty object `first` is the closing word, which must not be read as a key.
        if (first == end) {
            return;
        }
        // For a text, the payload is the offset of its length in the buffer, so the end is that
        // offset plus the room for length, bytes and zero byte.
        const auto endOf = [texts](std::uint64_t word) {
            const size_t at = word & JSON_VALUE_MASK;
            return at + packed::RoomFor(packed::LengthAt(texts + at));
        };
        // One piece runs from the first key to the end of the last value, whose word is just
        // before the closing one. For `{"a":"xy"}` at offset 0, the key takes 6 bytes and the
        // value 7, so 13 are copied.
        if (!skipped) [[likely]] {
            const size_t from = tape[first] & JSON_VALUE_MASK;
            copy(texts + from, endOf(tape[end - 1]) - from);
            return;
        }
        // A null value is left out with its key: the members between two of them are copied in one piece.
        size_t from = 0;
        size_t to = 0;  // the piece in hand, empty to begin with
        for (size_t member = first; member < end; member += 2) {
            const size_t key = tape[member] & JSON_VALUE_MASK;
            if (static_cast<tape_type>(tape[member + 1] >> TYPE_SHIFT) != tape_type::STRING) {
                continue;
            }
            // A key that does not start where the piece ends has a left-out member before it, or
            // is the first one kept. In `{"a":"b","c":null,"d":"e"}` at offset 0, the piece is 0
            // to 12 when `d` comes at 18: it is copied, and a new one runs from 18 to 30.
            if (key != to) {
                if (to > from) {
                    copy(texts + from, to - from);
                }
                from = key;
            }
            to = endOf(tape[member + 1]);
        }
        // The last piece has no later key to send it off. If all values were null, it is still
        // empty and nothing is copied.
        if (to > from) {
            copy(texts + from, to - from);
        }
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

// The slow path of `AsInt64`, which has dealt with whole numbers already: a double may still pass,
// and other kinds throw.
std::int64_t Node::WholeNumberOrThrow() const {
    if (_kind != Kind::Double) {
        WrongKind(Kind::Integer);
    }
    return WholeNumber(std::bit_cast<double>(_scalar));
}

// Kinds other than array and object give 0 here and do not throw.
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

// Searches the members in order, so the first of two equal keys wins and the cost grows with the
// object. A key whose value is null is found and gives a null node. A node that is not an object
// throws.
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
    Expect(Kind::Array);
    const tape_ref array = NodeAccess::Tape(*this);
    const size_t end = array.matching_brace_index() - 1;  // where the array closes
    // One node serves the whole walk and is overwritten at each step, so a visitor that wants to
    // keep an element must copy it.
    Node element;
    size_t index = 0;
    for (size_t at = array.json_index + 1; at < end; ++index) {
        at = NodeAccess::Decode(tape_ref(array.doc, at), _strictness, element);
        try {
            visit(visitor, element);
        } catch (Error& error) {
            // The index goes up only after the body, so it still names the failing element. The
            // bare `throw` passes on the same error, to which the outer walks add their own steps.
            error.Within(index);
            throw;
        }
    }
}

void Node::VisitMembers(void (*visit)(void*, std::string_view, const Node&), void* visitor) const {
    Expect(Kind::Object);
    const tape_ref object = NodeAccess::Tape(*this);
    const size_t end = object.matching_brace_index() - 1;  // where the object closes
    Node value;
    for (size_t at = object.json_index + 1; at < end;) {
        const tape_ref keyOnTape(object.doc, at);
        // Points into the parser's text buffer, so the key outlives the visit but not the
        // document's hold on its parser.
        const std::string_view key(keyOnTape.get_c_str(), keyOnTape.get_string_length());
        at = NodeAccess::Decode(tape_ref(object.doc, at + 1), _strictness, value);
        try {
            visit(visitor, key, value);
        } catch (Error& error) {
            error.Within(key);
            throw;
        }
    }
}

void Node::PackTexts(TextPacker& packer) const {
    // `PackObject` does not check the type itself, and would take another value's payload for the
    // place of a closing brace.
    Expect(Kind::Object);
    NodeAccess::PackObject(NodeAccess::Tape(*this), packer, _strictness);
}

void Node::PackEachTexts(TextPacker& packer) const {
    Expect(Kind::Array);
    const tape_ref array = NodeAccess::Tape(*this);
    const size_t end = array.matching_brace_index() - 1;  // where the array closes
    size_t index = 0;
    for (size_t at = array.json_index + 1; at < end; ++index) {
        const tape_ref element(array.doc, at);
        try {
            if (element.tape_ref_type() == tape_type::START_OBJECT) [[likely]] {
                NodeAccess::PackObject(element, packer, _strictness);
                at = element.matching_brace_index();
            } else if (element.tape_ref_type() == tape_type::NULL_VALUE) {
                // A null takes one word and packs nothing, but `ElementPacked` still runs, so the
                // packer's count stays in step with the array's indexes.
                ++at;
            } else {
                // Neither object nor null, so `Expect` throws here; the node is decoded just to
                // name the kind found. That is why `at` need not move on.
                Node value;
                NodeAccess::Decode(element, _strictness, value);
                value.Expect(Kind::Object);
            }
        } catch (Error& error) {
            error.Within(index);
            throw;
        }
        packer.ElementPacked();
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

// simdjson may read this many bytes past the text, so a caller who offers `PARSING_ROOM` must be
// offering enough.
static_assert(PARSING_ROOM >= simdjson::SIMDJSON_PADDING);

Document::Document(std::string_view text, Strictness strictness, size_t room) {
    constexpr size_t MAX_DEPTH = 128;

    if (Storage::Spare().empty()) {
        _storage = std::make_unique<Storage>();
        // The parser fails on reaching its limit, so one more than `MAX_DEPTH` lets 128 levels
        // through. Spare parsers were set up here too and need no new call.
        if (_storage->parser.allocate(1024, MAX_DEPTH + 1) != simdjson::SUCCESS) {
            throw std::bad_alloc();
        }
    } else {
        _storage = std::move(Storage::Spare().back());
        Storage::Spare().pop_back();
    }

    element root;
    // An empty view may have a null pointer, so it is reported without calling the parser. The
    // last argument asks for a padded copy when the caller's room is too small.
    const auto error = text.empty() ? simdjson::EMPTY
                                    : _storage->parser.parse(text.data(), text.size(), room < PARSING_ROOM).get(root);
    if (error != simdjson::SUCCESS) {
        // The destructor does not run for a constructor that throws, so this parser is freed and
        // does not join the spares.
        throw Error(std::string("malformed JSON: ") + simdjson::error_message(error));
    }
    _root = NodeAccess::From(root, strictness);
}

// The storage is on the heap and does not move, so `_root` and nodes already handed out still
// point to the right tape.
Document::Document(Document&& other) noexcept = default;

Document::~Document() {
    constexpr size_t LARGEST_KEPT = size_t{8} << 20;

    // The storage is null in a document that was moved from. A parser grown beyond 8 MiB is freed,
    // so that one large text does not hold memory for the thread's life. The others go to the
    // thread that destroys the document, whichever one made it.
    if (_storage && _storage->parser.capacity() <= LARGEST_KEPT) {
        Storage::Spare().push_back(std::move(_storage));
    }
}

void Document::LetGoOfSpareParsers() {
    Storage::Spare().clear();
}

size_t Document::SpareCapacity() {
    size_t capacity = 0;
    for (const std::unique_ptr<Storage>& spare : Storage::Spare()) {
        capacity += spare->parser.capacity();
    }
    return capacity;
}

void Writer::Separate() {
    // The last byte written decides: no comma at the start, after an opening bracket or after a
    // key's colon. A text that ends in `[` does no harm, as its closing quote comes last.
    // `BeginArray`, `Integer(1)`, `Integer(2)` give `[1,2`.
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
    // Formatted as a float, for the shortest digits that give the same float: 0.1f is written as
    // 0.1, where a double would show 0.10000000149011612.
    _text += std::isfinite(value) ? fmt::to_string(value) : "null";
}

void Writer::String(std::string_view value) {
    // The two strings match by position, so a change to one needs the same change in the other: a
    // newline is at 2 in the first, and `n` at 2 in the second.
    constexpr std::string_view SPECIAL = "\"\\\n\r\t\b\f";
    constexpr std::string_view ESCAPED = "\"\\nrtbf";

    Separate();
    _text += '"';
    for (const char byte : SanitizeUtf8(value)) {
        // The cast matters where `char` is signed: bytes of 0x80 and above would be negative and
        // be taken for control bytes. With it, they are written as they are.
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
    // `String` puts the comma before the key, and the colon then keeps `Separate` from putting one
    // before the value. One value must follow before the next key.
    String(key);
    _text += ':';
}

void Writer::EndObject() {
    _text += '}';
}

}  // namespace base::json
