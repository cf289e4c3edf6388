"""Every kind of building: how it is drawn, how often its look changes and what its triggers mean."""

from typing import Callable, NamedTuple

from City import outskirts, town
from City.iso import sketch_of

LEVELS_OF_A_TIER = 5

# Whether the building is busy in each state. A state is entered by the trigger of its name.
TIMED = {"Intro": True, "Loop": True, "Outro": False}
PRODUCING = {"buildingAnimON": True, "buildingAnimOFF": False}
OWNED = {"activeON": True}
GUARDING = {"vault_activeON": True, "vault_activeOFF": False}
ALLIED = {"Embassy_activeON": True, "Embassy_activeOFF": False}


class Kind(NamedTuple):
    code: str
    name: str  # of its sprites and templates, and of its icon
    draw: Callable
    states: dict = {}
    tiers: int = 3
    volume: tuple = (18, 18, 11)  # what takes taps; much taller would steal them from the plot behind
    starts_locked: bool = False

    def sketch(self, tier):
        return sketch_of(self.draw, tier)

    def path(self, tier):
        return f"Buildings/{self.name}_{tier + 1}"


KINDS = [
    Kind("BLDTOWNHALL", "town_hall", town.town_hall, volume=(28, 28, 19)),
    Kind("BLDWALL", "city_wall", outskirts.gate, TIMED, volume=(6, 18, 10)),
    Kind("BLDACADEMY", "academy", town.academy, TIMED, starts_locked=True),
    Kind("BLDFORGE", "forge", town.forge, TIMED, starts_locked=True),
    Kind("BLDSTOREHOUSE", "vault", town.vault, GUARDING),
    Kind("BLDMARKETPLACE", "trading_post", town.trading_post, OWNED, starts_locked=True),
    Kind("BLDGYMNOS", "hall_of_heroes", town.hall_of_heroes, tiers=1),
    Kind("BLDEMBASSY", "embassy", town.embassy, ALLIED, starts_locked=True),
    Kind("BLDHALLOFWAR", "hall_of_war", town.hall_of_war, OWNED, starts_locked=True),
    Kind("BLDLIGHTHOUSE", "lighthouse", outskirts.lighthouse, tiers=1, volume=(10, 10, 27)),
    Kind("BLDBLACKMARKETSHIP", "cargo_ship", outskirts.cargo_ship, volume=(10, 24, 15)),
    Kind("BLDGIFTSHIP", "gift_ship", outskirts.gift_ship, tiers=1, volume=(9, 21, 14)),
    Kind("BLDITEMSHOP", "item_shop", town.item_shop, tiers=1),
    Kind("BLDEVENTSBUILDING", "theatre", town.theatre, tiers=1, volume=(18, 18, 7)),
    Kind("BLDHOURLYGIFT", "whirlpool", outskirts.whirlpool, tiers=1, volume=(20, 20, 3)),
    Kind("BLDBARRACKS", "barracks", town.barracks, TIMED),
    Kind("BLDHOSPITAL", "hospital", town.hospital),
    Kind("BLDVILLA", "villa", town.villa, PRODUCING),
    Kind("BLDLOGGINGCAMP", "quarry", outskirts.quarry, PRODUCING),
    Kind("BLDMINE", "mine", outskirts.mine, PRODUCING),
    Kind("BLDFARM", "farm", outskirts.farm, PRODUCING, volume=(18, 18, 8)),
]

DEFAULT_CODE = "BLDVILLA"  # stands in for a building that the table does not know
