#pragma once

#include <optional>

#include "engine/canvas/graphic.h"

namespace engine {

class TextLayout;

/// The caret, the selection and the underline of a composition, over the text of a field.
class TextMarks final : public Graphic {
public:
    /// Ranges of characters; the caret is none while it blinks off.
    struct Marks {
        std::optional<int> caret;
        IVec2 selection{0};
        IVec2 composition{0};
    };

    /// `scroll` is that of the text.
    void Show(const TextLayout& layout, Vec2 scroll, const Marks& marks);

private:
    struct Box {
        Rect rect;  // from the top left, y down
        float opacity = 1;
    };

    void BuildMesh(CanvasMesh& mesh) override;
    void AddRange(const TextLayout& layout, IVec2 range, float height, float opacity);

    std::vector<Box> _boxes;
    Vec2 _scroll{0};
};

}  // namespace engine
