/*
 * Turns asset paths into the names used inside bundles, and looks assets up by those names. A
 * BundleContent is built from items with asset paths and keeps them under stored names; a lookup
 * derives the stored name of the asked path and compares. OnDemandContentData asks its bundles in
 * order, and answers none until its list is loaded. Refusals are logged and come back as false or
 * none, not as exceptions.
 */
#include "view/content/bundles/bundle_content.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/encoding.h"
#include "base/text.h"
#include "view/content/bundles/bundle_log.h"

namespace tidecrown::AssetBundles {
namespace {

std::string_view FileNameOf(std::string_view path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the file
    // name.
    return path.substr(path.rfind('/') + 1);
}

std::string StemOf(std::string_view path) {
    const std::string_view fileName = FileNameOf(path);
    // Cuts at the last dot: "a.tar.gz" gives "a.tar", and a name without a dot stays whole.
    return std::string(fileName.substr(0, fileName.rfind('.')));
}

// A null byte is the only character that a path cannot hold here.
bool HasInvalidPathParts(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

bool Refuse(std::string_view reason) {
    StringExtensions::Log(fmt::format("[BundleContent]{}", reason));
    return false;
}

}  // namespace

std::string BundleContentHelper::GetFileNameWithoutExtension(std::string_view assetPath) {
    // Lowering comes before both the stem and the hash, so the case of a path does not matter:
    // "Assets/Ui/Icon.PNG" gives "icon__" followed by the MD5 of "assets/ui/icon.png".
    const std::string path = base::ToLower(assetPath);
    return fmt::format("{}{}{}", StemOf(path), PATH_HASH_AND_FILE_NAME_DELIMITER, GetHash(path));
}

std::string BundleContentHelper::GetFileName(std::string_view assetPath) {
    // The stem's length is where the extension begins, dot included: for "Icon.PNG" it is 4, which
    // leaves ".PNG".
    const std::string_view extension = FileNameOf(assetPath).substr(StemOf(assetPath).size());
    return GetFileNameWithoutExtension(assetPath) + base::ToLower(extension);
}

std::string BundleContentHelper::GetHash(std::string_view text) {
    return base::Md5Hex(text);
}

ContentItem::ContentItem(std::string path, std::vector<std::string> labels)
    : _path(std::move(path)), _labels(std::move(labels)) {}

bool ContentItem::HasLabel(std::string_view label) const {
    return std::ranges::find(_labels, label) != _labels.end();
}

bool BundleContent::IsValidAssetPath(std::string_view assetPath) {
    if (assetPath.empty()) {
        return Refuse("assetPath is empty");
    }
    // The prefix has 7 characters, so a path of 7 or fewer names nothing below it. The comparison
    // ignores case.
    if (assetPath.size() <= PATH_PREFIX_LENGTH ||
        base::ToLower(assetPath.substr(0, PATH_PREFIX_LENGTH)) != PATH_PREFIX) {
        return Refuse("assetPath is out of Assets directory");
    }
    return !HasInvalidPathParts(assetPath) || Refuse("assetPath contains invalid characters");
}

bool BundleContent::IsValidName(std::string_view name) {
    if (name.empty()) {
        return Refuse("name is empty");
    }
    return !HasInvalidPathParts(name) || Refuse("name contains invalid characters");
}

std::optional<BundleContent> BundleContent::TryCreateWithRenaming(std::string name,
                                                                  const std::vector<ContentItem>& items) {
    return TryCreate(std::move(name), items, BundleContentHelper::GetFileNameWithoutExtension);
}

std::optional<BundleContent> BundleContent::TryCreateWihtoutRenaming(std::string name,
                                                                     const std::vector<ContentItem>& items) {
    return TryCreate(std::move(name), items, StemOf);
}

std::optional<BundleContent> BundleContent::TryCreate(std::string name, const std::vector<ContentItem>& items,
                                                      PathHandler handlePath) {
    BundleContent content;
    content._name = std::move(name);
    for (const ContentItem& item : items) {
        // Duplicates are judged by stored name, so with StemOf equal file names in different
        // folders clash too. Stopping early leaves fewer entries than items, which the size check
        // below turns into none: if the second of 3 items is bad, 1 is kept, and 1 < 3.
        if (!IsValidAssetPath(item.Path()) || content.Find(handlePath(item.Path()))) {
            break;
        }
        content._content.emplace_back(handlePath(item.Path()), item);
    }
    if (content._content.empty()) {
        Refuse("uniqueAssetPathes is empty");
        return std::nullopt;
    }
    if (!IsValidName(content._name) || content._content.size() < items.size()) {
        return std::nullopt;
    }
    return content;
}

std::optional<ContentItem> BundleContent::TryGetContentItem(std::string_view assetPath) const {
    if (!IsValidAssetPath(assetPath)) {
        return std::nullopt;
    }
    const ContentItem* item = Find(BundleContentHelper::GetFileNameWithoutExtension(assetPath));
    return item ? std::optional(*item) : std::nullopt;
}

const ContentItem* BundleContent::Find(std::string_view storedName) const {
    // In _content, Path() is the stored name, not the asset path that the items came with.
    const auto found = std::ranges::find(_content, storedName, &ContentItem::Path);
    return found == _content.end() ? nullptr : &*found;
}

std::optional<OnDemandContentData::Location> OnDemandContentData::TryGetBundleNameAndContentItemByAssetPath(
    std::string_view assetPath) const {
    // Not loaded and not listed look the same to the caller; operator bool tells them apart.
    if (!_data) {
        return std::nullopt;
    }
    for (const BundleContent& bundle : *_data) {
        if (std::optional<ContentItem> item = bundle.TryGetContentItem(assetPath)) {
            return Location{bundle.Name(), std::move(*item)};
        }
    }
    return std::nullopt;
}

std::optional<std::string> OnDemandContentData::TryGetBundleNameByAssetPath(std::string_view assetPath) const {
    const std::optional<Location> location = TryGetBundleNameAndContentItemByAssetPath(assetPath);
    return location ? std::optional(location->bundleName) : std::nullopt;
}

std::optional<ContentItem> OnDemandContentData::TryGetContentItemByAssetPath(std::string_view assetPath) const {
    const std::optional<Location> location = TryGetBundleNameAndContentItemByAssetPath(assetPath);
    return location ? std::optional(location->item) : std::nullopt;
}

}  // namespace tidecrown::AssetBundles
