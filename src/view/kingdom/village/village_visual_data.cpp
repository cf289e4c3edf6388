/*
 * Holds the looks that all ports share and the clock by which their markers change pictures in
 * step. CreateMaterialVariations has to run before a port or marker is initialised, as both take
 * the material builder it makes. Markers with several pictures subscribe to flipSprite, which
 * Update raises.
 */
#include "view/kingdom/village/village_visual_data.h"

#include "base/clock.h"
#include "engine/scene/fields.h"

namespace tidecrown {

void VillageVisualData::CreateMaterialVariations() {
    materialBuilder = Liveries::Shaded(bookmarkOffset);
    Liveries::AddKeyword(*materialBuilder, "_SHIELD_ON", SHIELD_ON, SHIELD_OFF);
}

void VillageVisualData::RegisterPrefabs(const base::Ref<engine::Node>& objectContainer) const {
    hudPrefab.CreatePool(objectContainer);
    bookmarkPrefab.CreatePool(objectContainer);
    bookmarkFirePrefab.CreatePool(objectContainer);
    for (const auto& effect : battleFxPrefabs) {
        effect.CreatePool(objectContainer);
    }
    VillagePrefab.CreatePool(objectContainer);
}

// The remainder is carried over, so the rhythm does not drift: with a flipTime of 2, a total of
// 2.1 leaves 0.1. A long frame that brings it to 4.5 raises the event once and leaves 0.5.
void VillageVisualData::Update() {
    currentTime += base::Clock::DeltaTime();
    if (currentTime > flipTime) {
        currentTime = std::fmod(currentTime, flipTime);
        flipSprite.Raise();
    }
}

// Pictures come in the order of the bits: Default, 1, gives the one at index 0, and 2 | 4 = 6
// gives those at 1 and 2. Bits past the end of bookmarkSprites are ignored.
std::vector<base::Ref<engine::Texture>> VillageVisualData::GetSwappingTextureList(VillageBookmarkType type) const {
    std::vector<base::Ref<engine::Texture>> pictures;
    for (size_t bit = 0; bit < bookmarkSprites.size(); ++bit) {
        if (static_cast<int>(type) >> bit & 1) {
            pictures.push_back(bookmarkSprites[bit].GetPrefab());
        }
    }
    return pictures;
}

void VillageVisualData::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("visualZoomMask", visualZoomMask);
    fields.Add("hudZoomMask", hudZoomMask);
    fields.Add("bookmarkZoomMask", bookmarkZoomMask);
    fields.Add("bookmarkFireZoomMask", bookmarkFireZoomMask);
    fields.Add("hudPrefab", hudPrefab);
    fields.Add("bookmarkPrefab", bookmarkPrefab);
    fields.Add("bookmarkFirePrefab", bookmarkFirePrefab);
    fields.Add("VillagePrefab", VillagePrefab);
    fields.Add("VillageSprites", VillageSprites);
    fields.Add("bookmarkSprites", bookmarkSprites);
    fields.Add("battleFxPrefabs", battleFxPrefabs);
    fields.Add("flipTime", flipTime);
    fields.Add("bookmarkOffset", bookmarkOffset);
}

}  // namespace tidecrown
