#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "model/social/notifications/notification_data.h"
#include "model/social/notifications/notification_manager.h"

namespace test {

/// Every banner that shows, by title and text.
class Banners {
public:
    Banners() { Listen(); }
    ~Banners() { tidecrown::NotificationManager::OnNotifShow().Remove(_id); }
    Banners(const Banners&) = delete;
    Banners& operator=(const Banners&) = delete;

    /// Again after a relaunch, whose new game has listeners of its own.
    void Listen() {
        _id = tidecrown::NotificationManager::SubscribeToNotifShow(
            [this](const base::Ref<tidecrown::NotificationData>& banner) {
                shown.push_back(banner->notifTitle + ": " + banner->notifText);
            });
    }

    [[nodiscard]] int Count(std::string_view part) const {
        return static_cast<int>(
            std::ranges::count_if(shown, [&](const auto& text) { return base::Contains(text, part); }));
    }

    std::vector<std::string> shown;

private:
    base::ListenerId _id;
};

}  // namespace test
