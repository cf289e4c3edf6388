#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/json.h"

namespace platform {

/// The device's advertising identifier, as the platform's bridge hands it out.
class AdvertisingIdClient {
public:
    class Info {
    public:
        explicit Info(std::string id) : _id(std::move(id)) {}
        [[nodiscard]] const std::string& getId() const { return _id; }

    private:
        std::string _id;
    };

    /// None when the device gives none.
    [[nodiscard]] static std::optional<Info> getAdvertisingIdInfo();
};

/// What the stand-in answers.
struct AdvertisingAnswers {
    static constexpr std::string_view FILE_NAME = "advertising";

    std::optional<std::string> advertisingId;
};
JSON_FIELDS(AdvertisingAnswers, advertisingId);

}  // namespace platform
