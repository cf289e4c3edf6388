/*
 * Picks, tints and turns the ships of marches. GetMarchType gives the kind of ship and BoatColorOf
 * its colour; GetIfNeeded takes one from that kind's pool, and UpdateTrajectory chooses the
 * picture for its course. CreateMaterialVariations and RegisterPrefabs have to run before a ship
 * is taken, as they make the material builder and the pools.
 */
#include "view/kingdom/march/ship_visual_data.h"

#include <numbers>

#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace tidecrown {

namespace {

constexpr engine::Color GREY{0.5F, 0.5F, 0.5F};

}  // namespace

BoatColorType BoatColorOf(std::optional<UserStatus> status) {
    if (!status) {
        return BoatColorType::Neutral;
    }
    switch (*status) {
        case UserStatus::Player:
            return BoatColorType::Player;
        case UserStatus::Allied:
            return BoatColorType::Ally;
        // Any other status counts as hostile; only a missing one is neutral.
        default:
            return BoatColorType::Enemy;
    }
}

void ShipObject::UpdateTrajectory(engine::Vec3 source, engine::Vec3 destination) {
    const engine::Vec3 way = destination - source;
    GetNode().SetRotation(engine::LookRotation(way));

    // The camera looks down both axes, with z growing to the right.
    const float turn = std::atan2(way.z - way.x, way.z + way.x) / std::numbers::pi_v<float>;
    const auto picture = meshRenderer.renderer.Lock().As<engine::SpriteRenderer>();
    // The turn lies between -1 and 1, and its size is spread over the headings. With nine of them,
    // a course along z alone gives atan2(1, 1) / pi = 0.25 and so picture 2; one along x alone
    // gives -0.25, the same picture flipped.
    const long heading = std::lround(std::abs(turn) * static_cast<float>(headings.size() - 1));
    picture->SetSprite(headings.at(static_cast<size_t>(heading)));
    picture->SetFlip(turn < 0);
}

void ShipObject::DescribeFields(engine::Fields& fields) {
    KingdomVisualRenderer::DescribeFields(fields);
    fields.Add("headings", headings);
}

// A scout's ship ignores the intent, and a rally has a flagship only on the way out: with PVE it
// leaves as HunterFlagship and returns as Hunter. Gather comes home laden, while Resources sets
// out laden.
ShipKind ShipVisualData::GetMarchType(MarchType type, MarchIntent intent, bool returning) {
    if (type == MarchType::SCOUT) {
        return ShipKind::Scout;
    }
    const bool leadsRally = type == MarchType::RALLY_ATTACK && !returning;
    switch (intent) {
        case MarchIntent::PVE:
            return leadsRally ? ShipKind::HunterFlagship : ShipKind::Hunter;
        case MarchIntent::Gather:
            return returning ? ShipKind::Laden : ShipKind::Unladen;
        case MarchIntent::Resources:
            return returning ? ShipKind::Unladen : ShipKind::Laden;
        default:
            return leadsRally ? ShipKind::Flagship : ShipKind::Warship;
    }
}

void ShipVisualData::CreateMaterialVariations() {
    ShipMaterialBuilder = Liveries::Tinted();
    // SetColor casts a BoatColorType straight to a material flag, so these values must agree with
    // those of TINTED.
    static_assert(TINTED.Of(UserStatus::Player) == static_cast<int>(BoatColorType::Player) &&
                  TINTED.Of(UserStatus::Allied) == static_cast<int>(BoatColorType::Ally) &&
                  TINTED.Of(UserStatus::Enemy) == static_cast<int>(BoatColorType::Enemy));
    ShipMaterialBuilder->AddOperation(static_cast<int>(BoatColorType::Neutral),
                                      [](auto& material) { material.SetColor("_Color", GREY); });
    ShipMaterialBuilder->AddExclusiveFlag(TINTED.player | TINTED.allied | TINTED.enemy | TINTED.neutral);
}

void ShipVisualData::RegisterPrefabs(const base::Ref<engine::Node>& objectContainer) const {
    for (const auto& ship : BoatVisual) {
        ship.CreatePool(objectContainer);
    }
}

// When this returns false, neither material nor colour is touched, so a ship already held keeps
// the colour it has.
bool ShipVisualData::GetIfNeeded(base::Weak<ShipObject>& held, bool needed, ShipKind kind, BoatColorType color) const {
    if (!BoatVisual.at(static_cast<size_t>(kind)).GetIfNeeded(held, needed)) {
        return false;
    }
    held->Init(ShipMaterialBuilder);
    held->SetColor(color);
    return true;
}

void TroopsObject::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("marchShip", marchShip);
    fields.Add("scoutShip", scoutShip);
    fields.Add("captainShip", captainShip);
}

void ShipVisualData::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("BoatVisual", BoatVisual);
}

}  // namespace tidecrown
