#pragma once

#include "view/ui/components/base_component.h"

namespace tidecrown {

/// Turns layouts into live elements.
class PaxUIBuilder {
public:
    /// A whole screen, from its layout. `Preview` and `Prefab` put it on a new canvas instead of `parent`.
    static ComponentRef BuildFromSymbol(std::string_view uiObjectName, BuildMode mode,
                                        const base::Ref<engine::Node>& parent);
    /// One element with all below it. An unknown element type is logged and throws.
    static ComponentRef BuildFromSymbol(const base::Ref<PaxSymbol>& symbol, BuildMode mode,
                                        const base::Ref<engine::Node>& parent);
};

}  // namespace tidecrown
