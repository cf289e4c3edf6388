#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "base/ref.h"

namespace tidecrown::AssetBundles {

NAMED_ENUM(EventType, Undefined, BundleLoadingStarted, BundleLoadingFinished, ChangedCountOfLoadingBundles,
           AssetRequestWaitingStarted, AssetRequestWaitingFinished, BundleLoadingRetrying);

/// Something that the delivery of bundles has done, with its particulars by key.
class Notification {
public:
    static constexpr std::string_view NAME = "name";                          // std::string
    static constexpr std::string_view SENDER = "sender";                      // base::Ref<base::Object>
    static constexpr std::string_view SUCCESS = "success";                    // bool
    static constexpr std::string_view FROM_CACHE = "from_cache";              // bool
    static constexpr std::string_view FROM_INTERNET = "from_internet";        // bool
    static constexpr std::string_view DOWNLOADED_BYTES = "downloaded_bytes";  // std::uint64_t
    static constexpr std::string_view COUNT = "count";                        // int
    static constexpr std::string_view ASSET_REQUEST = "asset_request";        // base::Ref<AbstractAssetRequest>
    static constexpr std::string_view CONTENT_ITEM = "content_item";          // ContentItem

    explicit Notification(EventType type) : _type(type) {}

    [[nodiscard]] EventType Type() const { return _type; }
    [[nodiscard]] const std::map<std::string, std::any, std::less<>>& Data() const { return _data; }

    /// Throws for a key that is set already.
    Notification& SetData(std::string_view key, std::any value);
    Notification& SetSender(base::Object* sender) { return SetData(SENDER, base::Ref<base::Object>(sender)); }

    /// Null when absent.
    [[nodiscard]] const std::any* GetData(std::string_view key) const;
    /// The type's empty value when absent; throws `std::bad_any_cast` for a value of another type.
    template <class T>
    [[nodiscard]] T GetData(std::string_view key) const {
        const std::any* value = GetData(key);
        return value ? std::any_cast<T>(*value) : T{};
    }

private:
    EventType _type;
    std::map<std::string, std::any, std::less<>> _data;
};

/// Implemented by a `base::Object` that wants to hear of downloads.
class INotificationsListener {
public:
    virtual void Notify(const Notification& notification) = 0;

protected:
    ~INotificationsListener() = default;
};

/// The process's hub between the delivery of bundles and the rest of the game.
class Notifications {
public:
    static Notifications& Instance();

    /// A listener added twice is told twice; one that is gone is skipped.
    template <class Listener>
    void Subscribe(Listener* listener) {
        _listeners.push_back({base::Weak<base::Object>(listener), listener});
    }
    /// Removes the first occurrence, if there is one.
    void Unsubscribe(const INotificationsListener* listener);

    void Nofity(const Notification& notification);

private:
    struct Subscription {
        base::Weak<base::Object> owner;
        INotificationsListener* listener;
    };

    std::vector<Subscription> _listeners;
};

}  // namespace tidecrown::AssetBundles
