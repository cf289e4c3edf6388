#pragma once

namespace engine {

struct CanvasMesh;

/// A live behaviour beside a graphic that edits its mesh each time that is built.
class IMeshModifier {
public:
    virtual void ModifyMesh(CanvasMesh& mesh) = 0;

protected:
    ~IMeshModifier() = default;
};

}  // namespace engine
