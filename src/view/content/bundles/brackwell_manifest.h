#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace tidecrown::AssetBundles {

/// A folder or a file of the published content.
struct BrackwellManifestNode {
    static constexpr std::int64_t UNDEFINED_SIZE = -1;

    [[nodiscard]] bool IsDirectory() const { return !folder_name.empty(); }
    [[nodiscard]] bool IsFile() const { return !file_name.empty(); }
    [[nodiscard]] const std::string& Name() const { return IsDirectory() ? folder_name : file_name; }
    [[nodiscard]] const std::string& Md5() const { return md5; }
    [[nodiscard]] bool HasChildren() const { return !content.empty(); }

    [[nodiscard]] const BrackwellManifestNode* GetChild(std::string_view name) const;
    /// Bytes; a folder adds up its entries once.
    [[nodiscard]] std::int64_t GetSize() const;

    std::string folder_name;
    std::string file_name;
    std::string md5;
    int filesize = 0;
    std::vector<BrackwellManifestNode> content;
    mutable std::int64_t _cachedSize = UNDEFINED_SIZE;
};
JSON_FIELDS(BrackwellManifestNode, folder_name, file_name, md5, filesize, content);

/// The tree of the files of one content version. Their sizes weigh the progress bar.
class BrackwellManifest final : public base::Object {
public:
    static constexpr std::string_view RIGHT_JSON_FORMAT_PREFIX = "{\"_roots\":";
    static constexpr std::string_view RIGHT_JSON_FORMAT_SUFFIX = "}";

    /// The service sends the roots as a bare array.
    [[nodiscard]] static std::string PrepareJsonTextForDeserialization(std::string_view body);

    [[nodiscard]] const BrackwellManifestNode* GetRoot(std::string_view name) const;
    [[nodiscard]] std::int64_t GetSize() const;

private:
    JSON_PRIVATE_FIELDS(BrackwellManifest);

    std::vector<BrackwellManifestNode> _roots;
};
JSON_FIELDS(BrackwellManifest, _roots);

}  // namespace tidecrown::AssetBundles
