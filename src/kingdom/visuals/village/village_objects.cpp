/*
 * Draws a village in three parts: the port, the plate with its name and level, and the bookmark.
 * Each Init passes the village's present state through the setters that later changes use too. The
 * port and the bookmark take battle effects and pictures from the visual data given to Init, so
 * Init has to come before the setters that need them. Hiding them gives up what they borrowed: the
 * effect returns to its pool, and the bookmark leaves the flip event.
 */
#include "kingdom/visuals/village/village_objects.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "engine/text/world_text.h"
#include "kingdom/camera/kingdom_design.h"
#include "kingdom/tiles/village_data.h"
#include "kingdom/visuals/village/village_visual_data.h"

namespace tidecrown {

namespace {

constexpr float NAME_MARGIN = 0.5F;

}  // namespace

void VillageMapObject::Init(const VillageData& village, const base::Ref<VillageVisualData>& visualData) {
    villageVisualData = visualData;
    cityMaterialSetup.Use(visualData->materialBuilder);
    shieldMaterialSetup.Use(visualData->materialBuilder);
    SetColor(StatusOf(village));
    SetCityShield(village.ShieldActive());
    ChangeBattleState(village.VillageState());
    UpdateLevel(village.VillageLevel());
}

void VillageMapObject::SetActive(bool active) {
    if (!active) {
        // This also resets the state to EMPTY, so a later Init with the same battle state gets
        // past the equality test in ChangeBattleState and fetches its effect again.
        RemoveBattleEffect();
    }
    VisualObject::SetActive(active);
}

void VillageMapObject::SetColor(UserStatus status) {
    cityMaterialSetup.Show(SHADED.Of(status));
    shieldMaterialSetup.Show(SHADED.Of(status));
}

void VillageMapObject::SetCityShield(bool active) {
    cityMaterialSetup.Show(active ? VillageVisualData::SHIELD_ON : VillageVisualData::SHIELD_OFF);
    shieldMaterialSetup.renderer->GetNode().SetActive(active);
}

void VillageMapObject::ChangeBattleState(BattleState state) {
    if (state == currentState) {
        return;
    }
    // Must run before the new state is stored: the old state tells which pool the effect goes back
    // to.
    RemoveBattleEffect();
    currentState = state;
    if (villageVisualData->BattleEffect(state).GetIfNeeded(activeFX, true)) {
        activeFX->GetNode().SetParent(&GetNode());
        activeFX->GetNode().SetLocalPosition(engine::Vec3(0));
    }
}

void VillageMapObject::RemoveBattleEffect() {
    if (activeFX) {
        villageVisualData->BattleEffect(currentState).AddToPool(activeFX);
    }
    currentState = BattleState::EMPTY;
}

void VillageMapObject::UpdateLevel(int townHallLevel) {
    // Levels 0 to 4 give band 0, 5 to 9 band 1, 10 to 19 band 2; level 25 gives 25 / 10 + 1 = 3. A
    // band past the end of the list leaves the sprite as it was.
    const auto band = static_cast<size_t>(townHallLevel < 5 ? 0 : townHallLevel / 10 + 1);
    if (const auto& sprites = villageVisualData->VillageSprites; band < sprites.size()) {
        cityMaterialSetup.renderer.Lock().As<engine::SpriteRenderer>()->SetSprite(sprites[band].GetPrefab());
    }
}

void VillageMapObject::DescribeFields(engine::Fields& fields) {
    VisualObject::DescribeFields(fields);
    fields.Add("villageRenderer", cityMaterialSetup.renderer);
    fields.Add("shieldFX", shieldMaterialSetup.renderer);
}

void KingdomVillageHUD::Init(const VillageData& village) {
    SetColor(StatusOf(village));
    UpdateVillageName(village.GetUserName());
    UpdateLevel(village.VillageLevel());
}

void KingdomVillageHUD::SetColor(UserStatus status) {
    villageName->SetColor(KingdomDesign::Instance()->GetUserColor(status).MainColor);
}

void KingdomVillageHUD::UpdateVillageName(std::string name) {
    villageName->SetText(std::move(name));
    // Measured after the text is set, as the plate follows the new name. A name 3 wide gives
    // area.x = 3.5, and the badge goes to x = -1.75, half the width to the left.
    const engine::Vec3 area = villageName->LocalBounds().size + NAME_MARGIN;
    background->SetLocalScale(area);
    baseLevel->GetNode().Parent()->SetLocalPosition({-area.x / 2, 0, 0});
}

void KingdomVillageHUD::UpdateAllianceTag(const std::string& newTag) {
    if (newTag.empty()) {
        return;
    }
    std::string name = villageName->GetText();
    // "[OLD]Bob" with the tag NEW becomes "[NEW]Bob". Without a closing bracket nothing is cut, so
    // "[Bob" becomes "[NEW][Bob".
    if (name.starts_with('[')) {
        if (const size_t end = name.find(']'); end != std::string::npos) {
            name.erase(0, end + 1);  // a tag of any length
        }
    }
    UpdateVillageName(fmt::format("[{}]{}", newTag, name));
}

void KingdomVillageHUD::UpdateLevel(int level) {
    baseLevel->SetText(std::to_string(level));
}

void KingdomVillageHUD::DescribeFields(engine::Fields& fields) {
    KingdomHUD::DescribeFields(fields);
    fields.Add("villageName", villageName);
    fields.Add("background", background);
    fields.Add("baseLevel", baseLevel);
}

void KingdomVillageBookmark::Init(const VillageData& village, const base::Ref<VillageVisualData>& visualData) {
    villageVisualData = visualData;
    KingdomBookmark::Init(visualData->materialBuilder);
    SetColor(StatusOf(village));
}

void KingdomVillageBookmark::SetActive(bool active) {
    SetPictures({});
    KingdomBookmark::SetActive(active);
}

void KingdomVillageBookmark::SetColor(UserStatus status) {
    KingdomBookmark::SetColor(status);
    ShowPicture();  // the new material has none
}

void KingdomVillageBookmark::SetBookmarkType(VillageBookmarkType type) {
    SetPictures(villageVisualData->GetSwappingTextureList(type));
    ShowPicture();
}

void KingdomVillageBookmark::SetPictures(std::vector<base::Ref<engine::Texture>> pictures) {
    // The bookmark listens to flipSprite while it has two or more pictures, so the old list must
    // be tested before it is replaced. The visual data is still null before Init.
    if (spriteList.size() > 1 && villageVisualData) {
        villageVisualData->flipSprite.Remove(this, &KingdomVillageBookmark::FlipSprite);
    }
    spriteList = std::move(pictures);
    currentSprite = 0;
    if (spriteList.size() > 1) {
        villageVisualData->flipSprite.Add(this, &KingdomVillageBookmark::FlipSprite);
    }
}

void KingdomVillageBookmark::FlipSprite() {
    ++currentSprite;
    ShowPicture();
}

void KingdomVillageBookmark::ShowPicture() {
    if (!spriteList.empty()) {
        // currentSprite only counts up until the list is replaced; the remainder picks the
        // picture, so with two pictures a count of 3 shows index 1.
        meshRenderer.renderer->OwnMaterial()->SetTexture("_MainTex", spriteList[currentSprite % spriteList.size()]);
    }
}

}  // namespace tidecrown
