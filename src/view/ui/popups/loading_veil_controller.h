#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

/// Covers the screen while the game waits. See `PaxUIManager::ShowLoadingVeil`.
class LoadingVeilController final : public BaseController {
public:
    void InitObjects() override;
};

}  // namespace tidecrown
