#pragma once

#include <string>
#include <string_view>

#include "base/ref.h"
#include "model/text/text_parameters.h"

namespace tidecrown {

class SpriteConfig;

/// Something that a banner tells the player.
class INotification : public base::Object {
public:
    [[nodiscard]] virtual std::string GetTitle() const = 0;
    [[nodiscard]] virtual const SpriteConfig* GetIcon() const = 0;
    [[nodiscard]] virtual std::string GetText() const = 0;
};

/// What a banner shows, in the player's language. It is blank when there is nothing to tell.
struct BannerContent {
    const SpriteConfig* icon = nullptr;
    std::string title;
    std::string text;
};

/// A kind of banner that is worded from the rows of the design data.
class BaseNotification : public INotification {
public:
    [[nodiscard]] std::string GetTitle() const final { return Compose().title; }
    [[nodiscard]] const SpriteConfig* GetIcon() const final { return Compose().icon; }
    [[nodiscard]] std::string GetText() const final { return Compose().text; }

    [[nodiscard]] static const SpriteConfig* NotifIcon(std::string_view id);
    /// These two give text keys.
    [[nodiscard]] static std::string NotifTitle(std::string_view id);
    [[nodiscard]] static std::string NotifContent(std::string_view id);
    /// The icon, the title and the text of one id.
    [[nodiscard]] static BannerContent Row(std::string_view id, const TextParameters& textParameters = {},
                                           const TextParameters& titleParameters = {});

protected:
    [[nodiscard]] virtual BannerContent Compose() const = 0;
};

}  // namespace tidecrown
