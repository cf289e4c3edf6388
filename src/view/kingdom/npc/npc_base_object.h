#pragma once

#include "view/visuals/visual_object.h"

namespace tidecrown {

/// Holds the figure of a raider or a hero, on the map or in the city. Fields: objectDummy.
class NPCBaseObject : public VisualObject {
public:
    /// Puts the figure squarely on its anchor.
    void AdjustTransform() const;

    void DescribeFields(engine::Fields& fields) override;

    /// The anchor, and the figure.
    base::Weak<engine::Node> objectDummy;
    base::Weak<engine::Node> visualObject;
};

}  // namespace tidecrown
