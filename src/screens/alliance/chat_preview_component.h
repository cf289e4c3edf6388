#pragma once

#include "base/log.h"
#include "ui/components/base_component.h"

namespace tidecrown {

/// The two newest lines of the selected chat room, on the HUD.
class ChatPreviewComponent final : public BaseComponent {
public:
    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override {
        BaseComponent::Build(symbol, mode);
        NotBuiltYet("ChatPreviewComponent::Build");
    }
};

}  // namespace tidecrown
