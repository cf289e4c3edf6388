#pragma once

#include "engine/scene/behaviour.h"

namespace engine {
class Material;
class Renderer;
class WorldText;
}  // namespace engine

namespace tidecrown {

/// The badge over a building: its level, in a colour that tells whether the next one can be paid for.
/// Fields: levelIndicator, render, upgradeAvailableMat, upgradeMissingResourcesMat, maxLevelMat.
class LevelIndicator final : public engine::Behaviour {
public:
    void SetLevel(int level);
    void SetUpgradeAvailable(bool available);
    void SetMaxLevelMaterial() { SetMaterial(maxLevelMat); }

    void DescribeFields(engine::Fields& fields) override;

    base::Weak<engine::WorldText> levelIndicator;
    base::Weak<engine::Renderer> render;
    base::Ref<engine::Material> upgradeAvailableMat;
    base::Ref<engine::Material> upgradeMissingResourcesMat;
    base::Ref<engine::Material> maxLevelMat;

private:
    void SetMaterial(const base::Ref<engine::Material>& material);
};

}  // namespace tidecrown
