#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "base/files.h"
#include "base/ref.h"

namespace base::json {
class Node;
}

namespace engine {

class AssetSource;
class Behaviour;
class Node;
class Sprite;

/// A file that cannot be used. The message names the file and, where there is one, the field.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string_view file, std::string_view problem);
};

/// Whatever is loaded by path. A kind of asset `T` has
/// `static base::Ref<T> Read(AssetSource&, const std::string& path)`, which gives null when the file is absent.
class Asset : public base::Object {
public:
    /// The last step of its path, without extension.
    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

/// The bytes of any file. Without an extension ".txt", ".json", ".xml", ".tsv", ".csv" and ".bytes" are tried.
class TextAsset final : public Asset {
public:
    static base::Ref<TextAsset> Read(AssetSource& source, const std::string& path);

    explicit TextAsset(std::string text) : _text(std::move(text)) {}

    [[nodiscard]] const std::string& Text() const { return _text; }

private:
    std::string _text;
};

/// A set of files that assets are loaded from: the built-in folder, or a bundle. Paths ignore case,
/// read backslashes as slashes and need no extension. Only listed files can be reached, so no path
/// leads outside. Main thread only.
class AssetSource : public base::Object {
public:
    struct File {
        std::string name;
        std::string content;
    };
    struct MappedFile {
        std::string name;
        base::FileBytes bytes;
    };

    /// Null when there is none; the same object every time. `T` is a kind of asset, or `Node` or a
    /// behaviour for the root of a template. Throws `AssetError` for a malformed file.
    template <class T>
    [[nodiscard]] base::Ref<T> Load(std::string_view path);
    /// The sprites of the atlas at `path`, or else every sprite in the folder `path`.
    [[nodiscard]] std::vector<base::Ref<Sprite>> LoadSprites(std::string_view path);

    /// Whether this source itself has a file or a sprite of that path.
    [[nodiscard]] bool Contains(std::string_view path);
    /// Sorted.
    [[nodiscard]] std::vector<std::string> FileNames() const;

    /// For the readers of assets. The first file that is `path` with one of the extensions, put in
    /// place of its own if need be.
    [[nodiscard]] std::optional<std::string> FindFile(std::string_view path,
                                                      std::initializer_list<std::string_view> extensions) const;
    [[nodiscard]] std::optional<File> Open(std::string_view path, std::initializer_list<std::string_view> extensions);
    /// Like `Open`, with the bytes mapped from the file where it lies on disk on its own: for a large file of which
    /// little is read, such as a font.
    [[nodiscard]] std::optional<MappedFile> OpenMapped(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions);
    /// Like `Open`, with at most the first `bytes` of the file: for what its head says.
    [[nodiscard]] std::optional<File> OpenStart(std::string_view path,
                                                std::initializer_list<std::string_view> extensions, size_t bytes);
    /// Reads the file named `name` (as `FindFile` gives it) whenever it is called, for an asset that lets go of its
    /// bytes between uses, such as a sound, which is read when it is played: it works on after this source is gone.
    /// Throws `AssetError`. A source that cannot read a file again holds its bytes in it. It may be called on any
    /// thread.
    [[nodiscard]] virtual std::function<std::string()> ReaderOf(const std::string& name);
    /// Where a file of this source lies on its own on disk, for a thread that reads it itself; none where it does
    /// not.
    [[nodiscard]] virtual std::optional<std::filesystem::path> PathOnDisk(const std::string& name) const;
    /// The path of the atlas that holds a sprite.
    [[nodiscard]] std::optional<std::string> FindAtlasOf(std::string_view spritePath);
    /// Parses strictly, and turns a JSON error from `read` into an `AssetError`.
    static void ReadJson(const File& file, const std::function<void(base::json::Node)>& read);

    /// The last step of a path, without its extensions.
    [[nodiscard]] static std::string NameOf(std::string_view path);

    /// Drops the loaded assets; those still in use live on.
    void ForgetLoaded();

protected:
    void AddFile(std::string name);
    /// Throws `AssetError`.
    virtual std::string ReadFile(const std::string& name) = 0;
    /// At most the first `bytes`; a source that cannot read less reads it all. Throws `AssetError`.
    virtual std::string ReadFileStart(const std::string& name, size_t bytes);

private:
    using Reader = base::Ref<Asset> (*)(AssetSource&, const std::string&);

    base::Ref<Asset> LoadAsset(std::string_view path, std::type_index kind, Reader read);
    base::Ref<Asset> ReadAsset(const std::string& path, std::type_index kind, Reader read);
    base::Ref<Node> LoadTemplateRoot(std::string_view path);
    /// The file's name, noted as the one that the asset being read comes from.
    std::optional<std::string> FindToRead(std::string_view path, std::initializer_list<std::string_view> extensions);
    const std::map<std::string, std::string>& SpriteIndex();

    std::map<std::string, std::string> _files;                         // by lower-case name
    std::optional<std::map<std::string, std::string>> _atlasOfSprite;  // by lower-case path
    std::map<std::pair<std::type_index, std::string>, base::Ref<Asset>> _loaded;
    std::vector<std::string> _reading;  // for each asset being read, outermost first: its file, once opened
};

template <class T>
base::Ref<T> AssetSource::Load(std::string_view path) {
    if constexpr (std::is_base_of_v<Asset, T>) {
        const Reader read = [](AssetSource& source, const std::string& name) -> base::Ref<Asset> {
            return T::Read(source, name);
        };
        return static_cast<T*>(LoadAsset(path, typeid(T), read).Get());
    } else if constexpr (std::is_same_v<T, Node>) {
        return LoadTemplateRoot(path);
    } else {
        const base::Ref<std::conditional_t<true, Node, T>> root = LoadTemplateRoot(path);
        return root ? root->template Get<T>() : nullptr;
    }
}

}  // namespace engine
