/*
 * Drives a building's level badge: one call writes the number and shows the text, the others
 * choose the renderer's material. The two are independent, so setting a level leaves the colour as
 * it was.
 */
#include "view/city/scene/level_indicator.h"

#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/text/world_text.h"

namespace tidecrown {

void LevelIndicator::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("levelIndicator", levelIndicator);
    fields.Add("render", render);
    fields.Add("upgradeAvailableMat", upgradeAvailableMat);
    fields.Add("upgradeMissingResourcesMat", upgradeMissingResourcesMat);
    fields.Add("maxLevelMat", maxLevelMat);
}

void LevelIndicator::SetLevel(int level) {
    levelIndicator->GetNode().SetActive(true);
    levelIndicator->SetText(std::to_string(level));
}

void LevelIndicator::SetUpgradeAvailable(bool available) {
    SetMaterial(available ? upgradeAvailableMat : upgradeMissingResourcesMat);
}

void LevelIndicator::SetMaterial(const base::Ref<engine::Material>& material) {
    // The renderer is left untouched when it already has this material, so repeated calls change
    // nothing.
    if (render->GetMaterial() != material) {
        render->SetMaterial(material);
    }
}

}  // namespace tidecrown
