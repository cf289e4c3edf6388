/*
 * Builds variants of a material from bit flags and shares them between renderers. A renderer
 * collects flags in its setup, and applying them fetches the variant from a global pool, which has
 * the builder make it on first request.
 */
#include "view/ui/components/material_variants.h"

#include "base/globals.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace tidecrown {

void MaterialBuilder::AddOperation(int flag, MaterialOperation operation) {
    _actions.push_back({flag, std::move(operation)});
}

void MaterialBuilder::AddExclusiveFlag(int bitfield) {
    _exclusiveFlags.push_back(bitfield);
}

// Bits are only added, except within an exclusive group. With group 0b011, setting 0b010 on 0b101
// clears the group to 0b100 and yields 0b110.
int MaterialBuilder::SetFlag(int newFlag, int configuration) const {
    for (const int group : _exclusiveFlags) {
        if ((newFlag & group) > 0) {
            configuration &= ~group;
        }
    }
    return configuration | newFlag;
}

// Works on a copy, so the base stays unchanged. Operations run in the order they were added, so a
// later one wins where two set the same property.
base::Ref<engine::Material> MaterialBuilder::BuildMaterial(const MaterialSetup& setup) const {
    base::Ref<engine::Material> variant = setup.originalMat->Copy();
    for (const Action& action : _actions) {
        if ((action.flag & setup.config) > 0) {
            action.operation(*variant);
        }
    }
    return variant;
}

base::Ref<engine::Material> MaterialSetup::GetMaterial() const {
    return MaterialPool::Instance().GetMaterial(*this);
}

MaterialPool& MaterialPool::Instance() {
    return base::Global<MaterialPool>();
}

base::Ref<engine::Material> MaterialPool::GetMaterial(const MaterialSetup& setup) {
    // Indexing creates an empty entry for a new pair, and the reference lets the built variant be
    // stored in it.
    base::Ref<engine::Material>& variant = _materialsInstaces[setup.originalMat][setup.config];
    if (!variant) {
        variant = setup.builder->BuildMaterial(setup);
    }
    return variant;
}

engine::Renderer& CustomRenderer::GetRenderer() const {
    return _buildingRenderer ? *_buildingRenderer : *GetNode().Get<engine::Renderer>();
}

base::Ref<engine::Material> CustomRenderer::sharedMaterial() const {
    return GetRenderer().GetMaterial();
}

void CustomRenderer::AddMaterialBuilder(base::Ref<MaterialBuilder> materialbuilder) {
    // Also resets the flags to 0. This must come before `SetFlag`, which uses the builder.
    _setup = {sharedMaterial(), std::move(materialbuilder)};
}

void CustomRenderer::ApplyFlags() {
    GetRenderer().SetMaterial(_setup.GetMaterial());
}

void CustomRenderer::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("renderer", _buildingRenderer);
}

}  // namespace tidecrown
