"""The chests. Opening one draws exactly one of its sets; a set's groups are named like those of a reward bundle."""
import sea
from crafting import MATERIALS, material_id
from curves import GOLD, RARITIES, price, up_to
from heroes import HEROES


def chest(*sets):
    """Each set is a weight and its groups."""
    total = sum(weight for weight, _ in sets)
    return {f"Set{number}": {"Probability": round(weight / total, 6), "Content": groups}
            for number, (weight, groups) in enumerate(sets, start=1)}


def materials(rarity, amount=1):
    return [{"RegularMaterials": {material_id(name, rarity): amount}} for name in MATERIALS]


def raider(hero, level):
    spoils = {"Shards": {hero: 2 + level}, "Resources": price((300, 300, 300, 100), 1.4 ** level)}
    return chest(*((1, {**spoils, **material}) for material in materials(1 + level // 3)))


def shrine(hero, level):
    return chest((6, {"Shards": {hero: 3 * level}}), *((1, material) for material in materials(level, 2)))


def contents():
    yield "CHEST_SUPPLIES", chest(
        (5, {"Resources": price((1500, 1500, 1500, 500))}),
        (3, {"ShopItems": {"ITM_SPEEDUP_5M": 2}}),
        (1.5, {"ShopItems": {"ITM_SPEEDUP_15M": 2}}),
        (0.5, {"Resources": {GOLD: 100}}))
    yield "CHEST_MATERIALS", chest(*((weight, material) for rarity, weight in ((1, 6), (2, 3), (3, 1))
                                     for material in materials(rarity, 2)))
    yield "CHEST_HEROES", chest(*((weight, {"Shards": {hero: amount}}) for amount, weight in ((5, 4), (15, 1))
                                  for hero in HEROES))
    for rarity in RARITIES:
        yield f"CHEST_CARGO_SHARDS_{rarity}", chest(*((1, {"Shards": {hero: rarity}}) for hero in HEROES))
        yield f"CHEST_CARGO_MATERIALS_{rarity}", chest(*((1, material) for material in materials((rarity + 1) // 2)))
    for hero in HEROES:
        for level in range(sea.RAIDER_LEVELS + 1):
            yield sea.raider_chest(hero, level), raider(hero, level)
        for level in up_to(sea.SHRINE_LEVELS):
            yield sea.shrine_chest(hero, level), shrine(hero, level)


def table():
    return {code: {"id": code, "content": content} for code, content in contents()}
