#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "base/task.h"
#include "model/network/messages/player_records.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class SpoilerComponent;
struct PushNotificationPanelDesignData;

/// Which push notifications the player gets, each as a text and a sound. The choices go to the server a second
/// after the last switch, since a desktop game may be killed with the panel open, and again when the panel closes
/// and whenever the game loses the focus.
class PushNotificationsPanelController final : public BreadcrumbsController {
public:
    // The switches' custom parameters.
    static constexpr const char* NOTIFICATION_NAME = "NOTIFICATION_NAME";
    static constexpr const char* TOGGLE_TEXT = "TOGGLE_TEXT";
    static constexpr const char* TOGGLE_SOUND = "TOGGLE_SOUND";

    struct CodePoints {
        char32_t first;
        char32_t last;
    };
    /// What counts as part of an emoji: pictographs, emoticons, skin tones and the letters of flags; symbols and
    /// dingbats; the stars and shapes drawn as emoji; variation selectors; the tags of regional flags; the joiner
    /// and the keycap mark.
    static constexpr CodePoints EmojiPattern[] = {{0x1F000, 0x1FAFF}, {0x2600, 0x27BF},   {0x2B00, 0x2BFF},
                                                  {0xFE00, 0xFE0F},   {0xE0020, 0xE007F}, {0x200D, 0x200D},
                                                  {0x20E3, 0x20E3}};

    /// Without the characters of `EmojiPattern`; a keycap takes its digit along.
    [[nodiscard]] static std::string RemoveEmoji(std::string_view text);

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    using Switch = base::Ref<SpoilerComponent>;

    void CreatePushNotificationData();
    void PopulatePanel();
    base::Ref<ListComponent> GetCategoryList(const std::string& categoryId);
    void OnSoundToggle(const Switch& sound);
    void OnTextToggle(const Switch& text);
    void SaveNotificationOptions();
    void SaveSoon();
    base::Task SaveAfterAPause();
    void OnApplicationFocus(bool hasFocus);
    void OnInfoButton();

    base::OrderedMap<std::string, NotificationOption> notificationData;
    const PushNotificationPanelDesignData* pushNotificationPanelDesignData = nullptr;
    base::OrderedMap<std::string, base::Ref<ListComponent>> notificationCategories;
    base::Ref<ListComponent> categoryList;
    base::TaskHandle _saving;
};

}  // namespace tidecrown
