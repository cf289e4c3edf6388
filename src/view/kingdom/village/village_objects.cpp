/*
 * Draws a port on the kingdom map as three separate objects: its picture, its label and its
 * marker. Each takes its first state from a VillageData in Init and is then changed piece by piece
 * through the setters. For the picture and the marker Init has to come first, since they look up
 * effects and textures in the visual data it stores. Picture and label also enter a static list
 * while enabled, where other code can find them and ask for their rectangles. Switching a picture
 * or marker off drops its effect or textures, which readies it for another port.
 */
#include "view/kingdom/village/village_objects.h"

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/live_list.h"
#include "engine/text/world_text.h"
#include "engine/world/box_collider.h"
#include "model/kingdom/tiles/village_data.h"
#include "view/kingdom/camera/kingdom_design.h"
#include "view/kingdom/march/march_objects.h"
#include "view/kingdom/village/village_visual_data.h"

namespace tidecrown {

namespace {

constexpr float NAME_MARGIN = 0.5F;
// Of the level's badge beyond the plate's left end, in the label's units: a picture two units wide, whose middle
// stands 0.72 out.
constexpr float BADGE_REACH = 1.72F;
constexpr float LABEL_HEIGHT = 2;       // the badge's, which stands out above and below the plate
constexpr float LABEL_SPACING = 0.15F;  // between two labels, of a label's height

std::vector<KingdomVillageHUD*>& LiveLabels() {
    static std::vector<KingdomVillageHUD*> labels;
    return labels;
}

}  // namespace

// The visual data is stored first because ChangeBattleState looks up its effect there, and the
// liveries get their material builder before SetColor and SetCityShield ask them for a variation.
void VillageMapObject::Init(const VillageData& village, const base::Ref<VillageVisualData>& visualData) {
    villageVisualData = visualData;
    cityMaterialSetup.Use(visualData->materialBuilder);
    shieldMaterialSetup.Use(visualData->materialBuilder);
    SetColor(StatusOf(village));
    SetCityShield(village.ShieldActive());
    ChangeBattleState(village.VillageState());
    UpdateLevel(village.VillageLevel());
}

// Going inactive also resets the battle state. Otherwise the next Init could find the same state
// still set, and ChangeBattleState would return early.
void VillageMapObject::SetActive(bool active) {
    if (!active) {
        RemoveBattleEffect();
    }
    VisualObject::SetActive(active);
}

std::span<VillageMapObject* const> VillageMapObject::Live() {
    return engine::LiveList<VillageMapObject>::Members();
}

void VillageMapObject::WhenEnabled() {
    engine::LiveList<VillageMapObject>::Add(this, _slot);
}

void VillageMapObject::WhenDisabled() {
    engine::LiveList<VillageMapObject>::Remove(_slot);
}

std::optional<engine::Rect> VillageMapObject::ScreenRect(const engine::Camera& camera) const {
    const MapProjection map(camera);
    const std::optional<engine::Rect> rect = MapRect(map);
    return rect ? std::optional(map.ToScreen(*rect)) : std::nullopt;
}

std::optional<engine::Rect> VillageMapObject::MapRect(const MapProjection& map) const {
    const base::Ref<engine::Renderer> picture = cityMaterialSetup.renderer.Lock();
    if (!picture || !picture->IsEnabled() || !picture->GetNode().IsActiveInScene()) {
        return std::nullopt;
    }
    return map.Of(picture->GetNode(), picture->LocalBounds());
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
    // The old effect goes back before currentState changes, as RemoveBattleEffect picks the pool
    // by the state for which the effect was taken.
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

// Levels below 5 give band 0, 5 to 9 band 1, 10 to 19 band 2, and 27 gives 27 / 10 + 1 = 3. A band
// beyond the list of sprites leaves the picture and the collider as they were.
void VillageMapObject::UpdateLevel(int townHallLevel) {
    const auto band = static_cast<size_t>(townHallLevel < 5 ? 0 : townHallLevel / 10 + 1);
    if (const auto& sprites = villageVisualData->VillageSprites; band < sprites.size()) {
        const auto renderer = cityMaterialSetup.renderer.Lock().As<engine::SpriteRenderer>();
        renderer->SetSprite(sprites[band].GetPrefab());
        // A larger port takes taps over the whole of its larger picture.
        if (const auto collider = renderer->GetNode().Get<engine::BoxCollider>()) {
            // The bounds are read after the new sprite is set, or the collider would keep the size
            // of the old one.
            const engine::Bounds fitted = renderer->LocalBounds();
            collider->center = fitted.center;
            collider->size = fitted.size;
        }
    }
}

void VillageMapObject::DescribeFields(engine::Fields& fields) {
    VisualObject::DescribeFields(fields);
    fields.Add("villageRenderer", cityMaterialSetup.renderer);
    fields.Add("shieldFX", shieldMaterialSetup.renderer);
}

std::span<KingdomVillageHUD* const> KingdomVillageHUD::Live() {
    return LiveLabels();
}

void KingdomVillageHUD::WhenEnabled() {
    LiveLabels().push_back(this);
}

void KingdomVillageHUD::WhenDisabled() {
    // std::erase keeps the order of the others but moves them up, so a span from Live must not be
    // held while labels come or go.
    std::erase(LiveLabels(), this);
}

std::optional<engine::Rect> KingdomVillageHUD::ScreenRect(const engine::Camera& camera) const {
    const MapProjection map(camera);
    const std::optional<engine::Rect> rect = MapRect(map);
    return rect ? std::optional(map.ToScreen(*rect)) : std::nullopt;
}

// The badge widens the rectangle on the left alone. With a plate of 4 by 1.5 units and 10 pixels
// per unit it reaches (2 + 1.72) * 10 = 37.2 to the left of the middle and 20 to the right. The
// height comes from the badge here, being the taller: 2 * 1.15 units, so 11.5 pixels up and down.
std::optional<engine::Rect> KingdomVillageHUD::MapRect(const MapProjection& map) const {
    // This tests the label's own node, while SetShown switches the plate's parent, so a label that
    // has given way can still be measured.
    if (!GetNode().IsActiveInScene() || !background) {
        return std::nullopt;
    }
    // The plate keeps one size on the screen. A label that gives way keeps the scale of the zoom at which it was last
    // shown, so its size comes from the share of the screen, not from its scale.
    const engine::Node& size = *background->Parent();
    if (!_sized) {
        _sized = size.Get<ScreenSized>();
    }
    const base::Ref<ScreenSized> sized = _sized.Lock();
    if (!sized) {
        return std::nullopt;
    }
    const float pixelsPerUnit = sized->PixelsPerUnit();
    const engine::Vec2 middle = map.Of(size.Position());
    const float height = std::max(_area.y, LABEL_HEIGHT) * (1 + LABEL_SPACING);
    const engine::Vec2 min(middle.x - (_area.x / 2 + BADGE_REACH) * pixelsPerUnit,
                           middle.y - height / 2 * pixelsPerUnit);
    const engine::Vec2 max(middle.x + _area.x / 2 * pixelsPerUnit, middle.y + height / 2 * pixelsPerUnit);
    return engine::Rect::FromCorners(min, max);
}

bool KingdomVillageHUD::IsShown() const {
    return background && background->Parent()->IsActive();
}

void KingdomVillageHUD::SetShown(bool shown) {
    if (const base::Ref<engine::Node> size = background ? background->Parent() : nullptr;
        size && size->IsActive() != shown) {
        size->SetActive(shown);
    }
}

// Standing fills the thousands and level the rest: the player's port of level 3 has 2003, an
// ally's of level 25 has 1025. Levels have to stay below 1000 for standing to decide first.
int KingdomVillageHUD::Rank() const {
    const int standing = _status == UserStatus::Player ? 2 : (_status == UserStatus::Allied ? 1 : 0);
    return standing * 1000 + _level;
}

void KingdomVillageHUD::Init(const VillageData& village) {
    SetColor(StatusOf(village));
    UpdateVillageName(village.GetUserName());
    UpdateLevel(village.VillageLevel());
}

void KingdomVillageHUD::SetColor(UserStatus status) {
    _status = status;
    villageName->SetColor(KingdomDesign::Instance()->GetUserColor(status).MainColor);
}

// The text has to be set before its bounds are read. A name 3 units wide gives a plate of 3.5 and
// puts the badge's node at -1.75, the plate's left end. MapRect relies on the same _area.
void KingdomVillageHUD::UpdateVillageName(std::string name) {
    villageName->SetText(std::move(name));
    _area = villageName->LocalBounds().size + NAME_MARGIN;
    background->SetLocalScale(_area);
    baseLevel->GetNode().Parent()->SetLocalPosition({-_area.x / 2, 0, 0});
}

// The name comes from the label's own text, so an old tag is cut off first: with the tag XYZ,
// "[AB]Harbour" becomes "Harbour" and then "[XYZ]Harbour". An opening bracket that is never closed
// counts as part of the name.
void KingdomVillageHUD::UpdateAllianceTag(const std::string& newTag) {
    if (newTag.empty()) {
        return;
    }
    std::string name = villageName->GetText();
    if (name.starts_with('[')) {
        if (const size_t end = name.find(']'); end != std::string::npos) {
            name.erase(0, end + 1);  // a tag of any length
        }
    }
    UpdateVillageName(fmt::format("[{}]{}", newTag, name));
}

void KingdomVillageHUD::UpdateLevel(int level) {
    _level = level;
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

// A marker switched on again has no pictures either, so SetBookmarkType has to follow.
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

// The marker listens to flipSprite while it has two or more pictures. The size of the old list
// tells whether there is a subscription to end, so this is settled before the list is replaced.
void KingdomVillageBookmark::SetPictures(std::vector<base::Ref<engine::Texture>> pictures) {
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

// The counter just grows and the remainder picks the picture: with two of them, 0, 1, 2 show the
// first, the second and the first again. The test also keeps an empty list from causing a division
// by zero.
void KingdomVillageBookmark::ShowPicture() {
    if (!spriteList.empty()) {
        meshRenderer.renderer->OwnMaterial()->SetTexture("_MainTex", spriteList[currentSprite % spriteList.size()]);
    }
}

}  // namespace tidecrown
