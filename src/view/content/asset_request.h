#pragma once

#include <any>
#include <string>

#include "engine/resources/asset_source.h"

namespace tidecrown {

/// A kind of asset, chosen at run time.
struct AssetType {
    template <class T>
    static AssetType Of() {
        return {[](engine::AssetSource& source, std::string_view name) -> base::Ref<base::Object> {
            return source.Load<T>(name);
        }};
    }

    base::Ref<base::Object> (*load)(engine::AssetSource& source, std::string_view name);
};

/// A wish for an asset that may have to be downloaded first.
class AbstractAssetRequest : public base::Object {
public:
    /// The project path, which begins with "Assets/".
    [[nodiscard]] const std::string& AssetPath() const { return _assetPath; }
    [[nodiscard]] tidecrown::AssetType AssetType() const { return _assetType; }

    /// Where the asset is looked for: its own path, unless a route leads elsewhere.
    [[nodiscard]] const std::string& RoutedPath() const { return _routedPath; }
    void SetRoutedPath(std::string path) { _routedPath = std::move(path); }

    /// Null is a failure. False, and no callback, when the caller no longer wants the answer.
    virtual bool TryInvokeCallback(const base::Ref<base::Object>& asset) = 0;

protected:
    AbstractAssetRequest(std::string assetPath, tidecrown::AssetType assetType)
        : _assetPath(std::move(assetPath)), _routedPath(_assetPath), _assetType(assetType) {}

private:
    std::string _assetPath;
    std::string _routedPath;
    tidecrown::AssetType _assetType;
};

template <class T>
struct AssetResponse {
    base::Ref<T> Data;
    bool IsSuccess = false;
};

/// A request for a `T`, with the caller's callback, the check that is asked before it, and a tag.
template <class T>
class AssetRequest final : public AbstractAssetRequest {
public:
    using ExpectingChecker = std::function<bool(const AssetRequest&)>;
    using AssetRequestCallback = base::Action<const AssetRequest&, const AssetResponse<T>&>;

    AssetRequest(std::string assetPath, std::any tag, ExpectingChecker checker, AssetRequestCallback callback)
        : AbstractAssetRequest(std::move(assetPath), tidecrown::AssetType::Of<T>()),
          Tag(std::move(tag)),
          DoesAssetStillExpecting(std::move(checker)),
          Callback(std::move(callback)) {}

    bool TryInvokeCallback(const AssetResponse<T>& response) const {
        const bool expected = DoesAssetStillExpecting(*this);
        if (expected) {
            Callback(*this, response);
        }
        return expected;
    }

    bool TryInvokeCallback(const base::Ref<base::Object>& asset) override {
        return TryInvokeCallback(AssetResponse<T>{asset.As<T>(), static_cast<bool>(asset)});
    }

    const std::any Tag;
    const ExpectingChecker DoesAssetStillExpecting;
    const AssetRequestCallback Callback;
};

}  // namespace tidecrown
