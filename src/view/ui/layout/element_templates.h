#pragma once

#include "view/ui/layout/pax_symbol.h"

namespace engine {
class Node;
}

namespace tidecrown {

/// The engine parts that an element is made of, its widget aside.
struct ElementTemplate {
    void (*assemble)(engine::Node& node, const PaxSymbol& symbol);
    /// False where the layer's children are a pattern of rows, or only give a measure.
    bool holdsLayoutChildren = true;
};

/// Null when there is none of that name.
[[nodiscard]] const ElementTemplate* GetTemplate(std::string_view name);

}  // namespace tidecrown
