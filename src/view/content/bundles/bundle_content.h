#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace tidecrown::AssetBundles {

/// The names under which the index of on-demand content is published.
struct Constants {
    static constexpr std::string_view VERSION = "1.0.0";
    static constexpr std::string_view ON_DEMAND_CONTENT_DATA_BUNDLE_NAME = "on_demand_content_data";
    static constexpr std::string_view ON_DEMAND_CONTENT_FILE_NAME_WITHOUT_EXTENSION = "on_demand_content";
    static constexpr std::string_view ON_DEMAND_CONTENT_FILE_NAME = "on_demand_content.txt";
    static constexpr std::string_view ON_DEMAND_CONTENT_ASSET_PATH = "Assets/on_demand_content.txt";
};

/// The name that an asset has inside a bundle: its file name and the MD5 of its whole path, all in
/// lower case. The packer (tools/bundles) follows the same rule.
class BundleContentHelper {
public:
    static constexpr std::string_view PATH_HASH_AND_FILE_NAME_DELIMITER = "__";

    [[nodiscard]] static std::string GetFileNameWithoutExtension(std::string_view assetPath);
    [[nodiscard]] static std::string GetFileName(std::string_view assetPath);
    [[nodiscard]] static std::string GetHash(std::string_view text);
};

/// One asset of an on-demand bundle, with the labels that say how to behave while it is fetched.
class ContentItem {
public:
    ContentItem() = default;
    ContentItem(std::string path, std::vector<std::string> labels);
    /// Takes the other item's labels.
    ContentItem(std::string path, const ContentItem& other) : ContentItem(std::move(path), other._labels) {}

    /// In an index this is the stored name.
    [[nodiscard]] const std::string& Path() const { return _path; }
    [[nodiscard]] bool HasLabel(std::string_view label) const;

private:
    JSON_PRIVATE_FIELDS(ContentItem);

    std::string _path;
    std::vector<std::string> _labels;
};
JSON_FIELDS(ContentItem, _path, _labels);

/// What one on-demand bundle holds.
class BundleContent {
public:
    using PathHandler = std::string (*)(std::string_view assetPath);

    static constexpr std::string_view PATH_PREFIX = "assets/";
    static constexpr size_t PATH_PREFIX_LENGTH = PATH_PREFIX.size();

    /// These two log why they answer false.
    [[nodiscard]] static bool IsValidAssetPath(std::string_view assetPath);
    [[nodiscard]] static bool IsValidName(std::string_view name);

    /// The given items carry asset paths. None for a bad name or path, a path given twice or no item.
    [[nodiscard]] static std::optional<BundleContent> TryCreateWithRenaming(std::string name,
                                                                            const std::vector<ContentItem>& items);
    [[nodiscard]] static std::optional<BundleContent> TryCreateWihtoutRenaming(std::string name,
                                                                               const std::vector<ContentItem>& items);
    [[nodiscard]] static std::optional<BundleContent> TryCreate(std::string name, const std::vector<ContentItem>& items,
                                                                PathHandler handlePath);

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] bool Contains(std::string_view assetPath) const { return TryGetContentItem(assetPath).has_value(); }
    [[nodiscard]] std::optional<ContentItem> TryGetContentItem(std::string_view assetPath) const;

private:
    JSON_PRIVATE_FIELDS(BundleContent);

    [[nodiscard]] const ContentItem* Find(std::string_view storedName) const;

    std::string _name;
    std::vector<ContentItem> _content;
};
JSON_FIELDS(BundleContent, _name, _content);

/// The index that says which on-demand bundle holds an asset. The earlier bundle wins.
class OnDemandContentData {
public:
    struct Location {
        std::string bundleName;
        ContentItem item;
    };

    OnDemandContentData() = default;
    explicit OnDemandContentData(std::vector<BundleContent> bundles) : _data(std::move(bundles)) {}

    /// True once loaded, even with no bundle listed.
    explicit operator bool() const { return _data.has_value(); }

    [[nodiscard]] std::optional<Location> TryGetBundleNameAndContentItemByAssetPath(std::string_view assetPath) const;
    [[nodiscard]] std::optional<std::string> TryGetBundleNameByAssetPath(std::string_view assetPath) const;
    [[nodiscard]] std::optional<ContentItem> TryGetContentItemByAssetPath(std::string_view assetPath) const;

private:
    JSON_PRIVATE_FIELDS(OnDemandContentData);

    std::optional<std::vector<BundleContent>> _data;
};
JSON_FIELDS(OnDemandContentData, _data);

}  // namespace tidecrown::AssetBundles
