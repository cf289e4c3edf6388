/*
 * Shows a text and a sound switch for each notification subcategory, grouped by category, and
 * sends the choices to the server. The design data gives the subcategories and the login data the
 * saved options; both meet in notificationData, which the switches edit and each save writes out.
 * A press updates the map and the switches at once, then starts a delayed save that the next press
 * restarts. Losing the focus or closing the panel saves without the delay.
 * CreatePushNotificationData must run before PopulatePanel, which builds its rows from the map.
 */
#include "view/screens/hud/options/push_notifications_panel_controller.h"

#include "base/text.h"
#include "layouts/PushNotificationsPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/notifications_data.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_flow.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/account_messages.h"
#include "model/network/messages/login_messages.h"
#include "model/network/requests_manager.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_PushNotificationsPanel;

constexpr int TEXT_FLAG = static_cast<int>(NotificationOption::Text);
constexpr int SOUND_FLAG = static_cast<int>(NotificationOption::Sound);
constexpr double SAVE_DELAY = 1;  // real seconds from the last switch to the request

// Both ends of a range belong to it.
bool IsEmoji(char32_t c) {
    return std::ranges::any_of(PushNotificationsPanelController::EmojiPattern,
                               [c](const auto& range) { return c >= range.first && c <= range.last; });
}

// These are also ordinary text, so RemoveEmoji drops one only when the keycap mark follows.
bool IsKeycapBase(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'#' || c == U'*';
}

// Changes the given flag and leaves the other bits of the option alone.
NotificationOption WithFlag(NotificationOption option, int flag, bool set) {
    const int value = static_cast<int>(option);
    return static_cast<NotificationOption>(set ? value | flag : value & ~flag);
}

bool HasFlag(NotificationOption option, int flag) {
    return (static_cast<int>(option) & flag) != 0;
}

}  // namespace

// Works on code points, since an emoji takes several bytes in UTF-8. For '1', 0xFE0F, 0x20E3 the
// index next is 2 and holds the mark, so all three go. For "10" next is 1 and holds '0', so both
// digits stay.
std::string PushNotificationsPanelController::RemoveEmoji(std::string_view text) {
    const std::u32string characters = base::DecodeUtf8(text);
    std::u32string kept;
    for (size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        // A keycap is its digit, an optional selector and the keycap mark: the digit goes with them.
        const size_t next = i + 1 < characters.size() && characters[i + 1] == 0xFE0F ? i + 2 : i + 1;
        if (IsKeycapBase(c) && next < characters.size() && characters[next] == 0x20E3) {
            // i stops on the mark itself, and the loop's ++i then moves past it.
            i = next;
        } else if (!IsEmoji(c)) {
            kept.push_back(c);
        }
    }
    return base::EncodeUtf8(kept);
}

void PushNotificationsPanelController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    SetTitle(LM::_("OP_PUSH_NOTIFICATIONS_TITLE"));
    // Destroy removes this same pair of object and method, so the event does not call a panel that
    // is gone.
    Flow().applicationFocusChangeEvent.Add(this, &PushNotificationsPanelController::OnApplicationFocus);
}

void PushNotificationsPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    categoryList = Find<ListComponent>(Layout::PATH_CATEGORIES_LIST);
    Find<ButtonComponent>(Layout::PATH_INFO_BUTTON)
        ->SubscribeOnPressEvent(this, &PushNotificationsPanelController::OnInfoButton);
    CreatePushNotificationData();
    PopulatePanel();
}

void PushNotificationsPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    Flow().applicationFocusChangeEvent.Remove(this, &PushNotificationsPanelController::OnApplicationFocus);
    // A delayed save still waiting would otherwise run after the panel is destroyed; it is stopped
    // and its work done at once.
    CoroutineManager::Instance().StopCoroutine(_saving);
    SaveNotificationOptions();
}

// A subcategory with no saved option starts as Everything. Saved entries that the design data does
// not list never enter the map, and so are absent from what SaveNotificationOptions writes.
void PushNotificationsPanelController::CreatePushNotificationData() {
    pushNotificationPanelDesignData = &Design().pushNotificationPanelData->data;
    const auto& saved = LoginManager::LoginData().user.pn_options;
    for (const auto& [subcategory, info] : pushNotificationPanelDesignData->panel_subcategory_data) {
        const NotificationOption* option = saved.Find(subcategory);
        notificationData[subcategory] = option ? *option : NotificationOption::Everything;
    }
}

void PushNotificationsPanelController::PopulatePanel() {
    for (const auto& [subcategory, option] : notificationData) {
        // The lookup cannot miss, because the keys of notificationData were taken from this same
        // table.
        const PushNotificationPanelInfo& info = pushNotificationPanelDesignData->panel_subcategory_data.at(subcategory);
        const ComponentRef row = GetCategoryList(info.category_id)->AddRow();
        row->Find(Layout::PATH_NOTIFICATION_TEXT)->SetText(RemoveEmoji(LM::_(info.loc_key)));

        // Each switch carries its subcategory and its partner in the row, so that a handler can
        // find the map entry and change the other switch too.
        const auto sound = row->Find<SpoilerComponent>(Layout::PATH_SOUND_CHECK_BOX);
        const auto text = row->Find<SpoilerComponent>(Layout::PATH_TEXT_CHECK_BOX);
        sound->SetShown(HasFlag(option, SOUND_FLAG));
        sound->SetCustomParameter(NOTIFICATION_NAME, subcategory)->SetCustomParameter(TOGGLE_TEXT, text);
        sound->SubscribeOnPressEvent(Guarded([this](const Switch& pressed, bool) { OnSoundToggle(pressed); }));
        text->SetShown(HasFlag(option, TEXT_FLAG));
        text->SetCustomParameter(NOTIFICATION_NAME, subcategory)->SetCustomParameter(TOGGLE_SOUND, sound);
        text->SubscribeOnPressEvent(Guarded([this](const Switch& pressed, bool) { OnTextToggle(pressed); }));
    }
    categoryList->RebuildLayout();
}

// Builds a category's block when its first subcategory asks for it and returns the remembered list
// afterwards, so a category gets one block however many rows it has. A category with no entry in
// the design data uses its id as the text key.
base::Ref<ListComponent> PushNotificationsPanelController::GetCategoryList(const std::string& categoryId) {
    if (const base::Ref<ListComponent>* list = notificationCategories.Find(categoryId)) {
        return *list;
    }
    const ComponentRef block = categoryList->AddRow();
    const std::string* key = pushNotificationPanelDesignData->panel_category_data.Find(categoryId);
    block->Find(Layout::PATH_NOTIFICATION_SPOILER)->SetText(LM::_(key ? *key : categoryId));
    const auto list = block->Find<ListComponent>(Layout::PATH_NOTIFICATIONS_LIST);
    notificationCategories[categoryId] = list;
    return list;
}

// Sound needs text: with both off, a press on sound turns both on. A second press turns off the
// sound alone and leaves the text on.
void PushNotificationsPanelController::OnSoundToggle(const Switch& sound) {
    const auto id = sound->GetCustomParameter<std::string>(NOTIFICATION_NAME);
    NotificationOption& option = notificationData.at(id);
    option = WithFlag(option, SOUND_FLAG, !HasFlag(option, SOUND_FLAG));
    if (HasFlag(option, SOUND_FLAG)) {
        option = WithFlag(option, TEXT_FLAG, true);
        sound->GetCustomParameter<SpoilerComponent>(TOGGLE_TEXT)->SetShown(true);
    }
    sound->SetShown(HasFlag(option, SOUND_FLAG));
    SaveSoon();
}

// The other half of the rule: turning text off takes the sound with it, while turning text on
// leaves the sound as it was.
void PushNotificationsPanelController::OnTextToggle(const Switch& text) {
    const auto id = text->GetCustomParameter<std::string>(NOTIFICATION_NAME);
    NotificationOption& option = notificationData.at(id);
    option = WithFlag(option, TEXT_FLAG, !HasFlag(option, TEXT_FLAG));
    if (!HasFlag(option, TEXT_FLAG)) {
        option = WithFlag(option, SOUND_FLAG, false);
        text->GetCustomParameter<SpoilerComponent>(TOGGLE_SOUND)->SetShown(false);
    }
    text->SetShown(HasFlag(option, TEXT_FLAG));
    SaveSoon();
}

// The login data is replaced as well, because CreatePushNotificationData reads it when the panel
// is next opened.
void PushNotificationsPanelController::SaveNotificationOptions() {
    LoginManager::LoginData().user.pn_options = notificationData;
    PushNotificationOptionsRequest request;
    for (const auto& [subcategory, option] : notificationData) {
        request.push_notifications_options[subcategory] = static_cast<int>(option);
    }
    Requests().SavePushNotificationOptions(request);
}

// Restarts the wait, so a run of quick presses ends in one delayed request. With presses at 0 and
// 0.6 seconds, the first wait is dropped and the save comes at about 1.6 seconds.
void PushNotificationsPanelController::SaveSoon() {
    CoroutineManager::Instance().StopCoroutine(_saving);
    _saving = CoroutineManager::Instance().StartCoroutine(SaveAfterAPause());
}

base::Task PushNotificationsPanelController::SaveAfterAPause() {
    co_await base::RealSeconds(SAVE_DELAY);
    SaveNotificationOptions();
}

// Does not wait for the delay, as the game may not come back from the background.
void PushNotificationsPanelController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        SaveNotificationOptions();
    }
}

void PushNotificationsPanelController::OnInfoButton() {
    using Popup = ProtectRssPopupController;
    UI().ShowPopUp(PaxUINames::PROTECT_RSS_POPUP,
                   ControllerParameters::Empty()
                       ->AddParameter(Popup::PARAM_TITLE, "OP_PUSH_NOTIFICATIONS_TITLE")
                       ->AddParameter(Popup::PARAM_CONTENT1, "PUSH_NOTIF_INFO_TITLE")
                       ->AddParameter(Popup::PARAM_CONTENT2, "PUSH_NOTIF_INFO_CONTENT")
                       ->AddParameter(Popup::PARAM_ICON, Sprites::CUSTOMIZEABLE_HUD_NOTIFICATION_ICON));
}

}  // namespace tidecrown
