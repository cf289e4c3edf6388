#pragma once

#include <variant>

#include "app/application_options.h"

namespace tidecrown {

inline constexpr int USAGE_EXIT_STATUS = 2;

/// The options to start with; or an exit status, once the help, the version or a complaint has been printed.
[[nodiscard]] std::variant<ApplicationOptions, int> ParseCommandLine(int argc, const char* const* argv);

}  // namespace tidecrown
