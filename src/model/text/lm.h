#pragma once

#include <string>
#include <string_view>

#include "model/text/text_parameters.h"

namespace tidecrown {

/// The short way to a text in the player's language.
class LM {
public:
    /// A key without a text is shown as it is.
    [[nodiscard]] static std::string _(std::string_view key, const TextParameters& parameters = {});
};

}  // namespace tidecrown
