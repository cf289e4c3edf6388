#pragma once

#include <string_view>

#include "base/ref.h"

namespace tidecrown {

class BaseModel;

/// The screen manager's view model of the class of that simple name, made on first use; null for a name that no
/// view model has.
[[nodiscard]] base::Ref<BaseModel> GetViewModelByName(std::string_view className);

}  // namespace tidecrown
