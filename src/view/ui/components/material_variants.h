#pragma once

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Renderer;
}

namespace tidecrown {

struct MaterialSetup;

using MaterialOperation = std::function<void(engine::Material&)>;

/// A recipe for variants of a material: what each flag does, and which flags exclude one another.
/// The top bit is no flag.
class MaterialBuilder final : public base::Object {
public:
    void AddOperation(int flag, MaterialOperation operation);
    /// Of these flags at most one is set at a time.
    void AddExclusiveFlag(int bitfield);

    [[nodiscard]] int SetFlag(int newFlag, int configuration) const;
    [[nodiscard]] base::Ref<engine::Material> BuildMaterial(const MaterialSetup& setup) const;

private:
    struct Action {
        int flag = 0;
        MaterialOperation operation;
    };

    std::vector<Action> _actions;
    std::vector<int> _exclusiveFlags;
};

/// One renderer's base material, recipe and present flags.
struct MaterialSetup {
    void SetFlag(int flag) { config = builder->SetFlag(flag, config); }
    /// Shared with everything that has the same base material and flags.
    [[nodiscard]] base::Ref<engine::Material> GetMaterial() const;

    base::Ref<engine::Material> originalMat;
    base::Ref<MaterialBuilder> builder;
    int config = 0;
};

/// Every variant that has been built, by base material and flags; the recipe is no part of the key.
class MaterialPool {
public:
    static MaterialPool& Instance();

    base::Ref<engine::Material> GetMaterial(const MaterialSetup& setup);

private:
    std::unordered_map<base::Ref<engine::Material>, std::map<int, base::Ref<engine::Material>>> _materialsInstaces;
};

/// Gives a renderer variants of its material. Fields: renderer, which is the node's own unless set.
class CustomRenderer : public engine::Behaviour {
public:
    [[nodiscard]] base::Ref<engine::Material> sharedMaterial() const;

    /// The renderer's present material becomes the base.
    void AddMaterialBuilder(base::Ref<MaterialBuilder> materialbuilder);
    /// Shows nothing until `ApplyFlags`.
    void SetFlag(int flag) { _setup.SetFlag(flag); }
    void ApplyFlags();

    [[nodiscard]] const MaterialSetup& Setup() const { return _setup; }
    [[nodiscard]] engine::Renderer& GetRenderer() const;

    void DescribeFields(engine::Fields& fields) override;

private:
    base::Weak<engine::Renderer> _buildingRenderer;
    MaterialSetup _setup;
};

}  // namespace tidecrown
