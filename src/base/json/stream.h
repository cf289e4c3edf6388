#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/json/value.h"

namespace base::json {

/// How closely an object must match its record.
enum class Strictness {
    Lenient,        // unknown keys are ignored, absent ones keep their defaults
    NoUnknownKeys,  // for files written by hand
    Exact,          // and every field that is not a `std::optional` must be there, and not null
};

/// Room that `Node::PackTexts` fills from `at`, as `packed_texts.h` says, and asks for more when it runs short.
class TextPacker {
public:
    char* at = nullptr;
    char* end = nullptr;

    /// Makes `end - at` at least `bytes`, which may move `at`.
    virtual void MakeRoom(size_t bytes) = 0;
    /// After each element that `Node::PackEachTexts` has packed.
    virtual void ElementPacked() {}

protected:
    ~TextPacker() = default;
};

/// A view of one value of a `Document`. Asking for the wrong kind throws `Error`. A scalar is decoded once, when
/// the node is made, so that reading it costs no more than a check of its kind.
class Node {
public:
    [[nodiscard]] Kind GetKind() const { return _kind; }
    [[nodiscard]] bool IsNull() const { return _kind == Kind::Null; }
    [[nodiscard]] Strictness GetStrictness() const { return _strictness; }

    [[nodiscard]] bool AsBool() const {
        Expect(Kind::Bool);
        return _scalar != 0;
    }
    /// Takes 3.0 too, but not 3.5.
    [[nodiscard]] std::int64_t AsInt64() const {
        return _kind == Kind::Integer ? static_cast<std::int64_t>(_scalar) : WholeNumberOrThrow();
    }
    [[nodiscard]] double AsDouble() const {
        if (_kind == Kind::Integer) {
            return static_cast<double>(static_cast<std::int64_t>(_scalar));
        }
        Expect(Kind::Double);
        return std::bit_cast<double>(_scalar);
    }
    [[nodiscard]] std::string_view AsString() const {
        Expect(Kind::String);
        return {_text, _scalar};
    }
    /// Of an array or an object.
    [[nodiscard]] size_t Size() const;
    /// None when the object lacks the key.
    [[nodiscard]] std::optional<Node> Find(std::string_view key) const;
    [[nodiscard]] std::string ToText() const;

    /// Of an object whose values are texts: packs each key and its value in turn into `packer`, and skips a null
    /// value with its key. Throws as `ForEachMember` and `AsString` would for a value of another kind. It reads
    /// the parsed texts where they lie, with no call for a member.
    void PackTexts(TextPacker& packer) const;
    /// Of an array of such objects: packs each element in turn as `PackTexts` does, a null one as nothing, and tells
    /// `packer` after each. Throws as `ForEachElement` over `PackTexts` would, in one loop over the parser's tape.
    void PackEachTexts(TextPacker& packer) const;

    /// An `Error` from the visitor gets the index or key added to its path.
    template <class Visitor>
    void ForEachElement(Visitor visitor) const {
        VisitElements([](void* self, const Node& element) { (*static_cast<Visitor*>(self))(element); }, &visitor);
    }
    template <class Visitor>
    void ForEachMember(Visitor visitor) const {
        VisitMembers(
            [](void* self, std::string_view key, const Node& value) { (*static_cast<Visitor*>(self))(key, value); },
            &visitor);
    }

private:
    friend struct NodeAccess;
    void VisitElements(void (*visit)(void*, const Node&), void* visitor) const;
    void VisitMembers(void (*visit)(void*, std::string_view, const Node&), void* visitor) const;
    void Expect(Kind kind) const {
        if (_kind != kind) {
            WrongKind(kind);
        }
    }
    [[noreturn]] void WrongKind(Kind expected) const;
    [[nodiscard]] std::int64_t WholeNumberOrThrow() const;

    const void* _handle[2] = {};
    const char* _text = nullptr;  // of a string
    std::uint64_t _scalar = 0;    // a string's length, or the bits of a bool, a whole number or a double
    Kind _kind = Kind::Null;
    Strictness _strictness = Strictness::Lenient;
};

/// Bytes after a text that the parser may read, so that it parses the text where it lies and not in a copy.
inline constexpr size_t PARSING_ROOM = 64;

/// Parsed text. Throws `Error` for malformed JSON, invalid UTF-8 or nesting deeper than 128.
class Document {
public:
    /// `room` is how many bytes after the text may be read, such as the spare capacity of its string. With
    /// `PARSING_ROOM` or more, the text is parsed where it lies; else it is copied first.
    explicit Document(std::string_view text, Strictness strictness = Strictness::Lenient, size_t room = 0);
    Document(Document&& other) noexcept;
    ~Document();

    /// Valid while the document lives.
    [[nodiscard]] Node Root() const { return _root; }

    /// A thread's parsers keep their buffers for its next documents, as large as the largest that it parsed. This
    /// lets go of the calling thread's, for one that is done with a large document that it reads once.
    static void LetGoOfSpareParsers();
    /// The documents that the calling thread's spare parsers can take without growing, in bytes.
    [[nodiscard]] static size_t SpareCapacity();

private:
    struct Storage;
    std::unique_ptr<Storage> _storage;
    Node _root;
};

/// Writes compact JSON and puts in the commas. A number that is not finite is written as null.
class Writer {
public:
    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Double(double value);
    void Float(float value);
    void String(std::string_view value);
    void BeginArray();
    void EndArray();
    void BeginObject();
    void Key(std::string_view key);
    void EndObject();

    [[nodiscard]] std::string Take() { return std::move(_text); }

private:
    void Separate();

    std::string _text;
};

}  // namespace base::json
