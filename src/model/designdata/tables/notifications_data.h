#pragma once

#include <optional>

#include "model/designdata/abstract_design_data_item.h"
#include "model/designdata/design_data.h"

namespace tidecrown {

/// The icon and the text keys of one banner.
class NotifData final : public AbstractDesignDataItem {
public:
    /// The placeholder when the icon is unknown.
    [[nodiscard]] const SpriteConfig* GetIcon() const;

    std::string icon_key;
    std::string title;
    std::string content;
};
JSON_FIELDS(NotifData, icon_key, title, content);

/// The banners by code. An unknown code is its own title and content, and has the placeholder icon.
class NotificationDesignData final : public DesignData<RowMap<NotifData>> {
public:
    static constexpr const char* SERVER_PATH = "import_notifications.json";

    void Reset() override { notifications.clear(); }

    [[nodiscard]] std::string GetNotifTitle(std::string_view code) const;
    [[nodiscard]] std::string GetNotifContent(std::string_view code) const;
    [[nodiscard]] const SpriteConfig* GetNotifIcon(std::string_view code) const;

    RowMap<NotifData> notifications;

private:
    void ParseData(Source source) override { notifications = std::move(source); }
};

struct PushNotificationExport {
    std::string panel_sub_category;
};
JSON_FIELDS(PushNotificationExport, panel_sub_category);

struct PushNotificationData {
    std::string id;
    PushNotificationExport custom_export;

    [[nodiscard]] const std::string& Category() const { return custom_export.panel_sub_category; }
};
JSON_FIELDS(PushNotificationData, id, custom_export);

/// The push notifications, each with the option that switches it.
class PushNotificationsData final : public DesignData<base::OrderedMap<std::string, PushNotificationData>> {
public:
    static constexpr const char* SERVER_PATH = "import_push_notifications.json";

    void Reset() override { notificationList.clear(); }

    Source notificationList;

private:
    void ParseData(Source source) override { notificationList = std::move(source); }
};

struct PushNotificationPanelInfo {
    std::string loc_key;
    std::string category_id;
};
JSON_FIELDS(PushNotificationPanelInfo, loc_key, category_id);

struct PushNotificationPanelDesignData {
    base::OrderedMap<std::string, std::string> panel_category_data;  // the headings' text keys
    base::OrderedMap<std::string, PushNotificationPanelInfo> panel_subcategory_data;
};
JSON_FIELDS(PushNotificationPanelDesignData, panel_category_data, panel_subcategory_data);

/// The options of the push-notification screen and their grouping.
class PushNotificationPanelData final : public DesignData<PushNotificationPanelDesignData> {
public:
    static constexpr const char* SERVER_PATH = "import_notification_panel.json";

    void Reset() override { data = {}; }

    PushNotificationPanelDesignData data;

private:
    void ParseData(Source source) override { data = std::move(source); }
};

}  // namespace tidecrown
