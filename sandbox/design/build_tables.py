#!/usr/bin/env python3
"""Expands the compact sources in this folder into the thirty balance tables that the sandbox serves.

The texts that the rows name by key are in assets/texts/en/design.tsv.
"""
import argparse
import json
from pathlib import Path

import buildings
import chests
import crafting
import heroes
import icons
import interface
import items
import modifiers
import quests
import researches
import rules
import sea
import store
import units

# The icons come last: every other table registers the ones that it names.
TABLES = {
    "units": units.table,
    "buildings": buildings.table,
    "researches": researches.table,
    "modifiers": modifiers.table,
    "cap_formulas": modifiers.cap_formulas,
    "items": items.table,
    "chests": chests.table,
    "brackwell_store": store.table,
    "heroes": heroes.table,
    "hero_kins": heroes.kins,
    "hero_items": crafting.equipment,
    "materials": crafting.materials,
    "crafting_lottery_weights": crafting.lottery_weights,
    "crafting_lottery_distances": crafting.lottery_distances,
    "gathering": sea.gathering,
    "npcs": sea.raiders,
    "lairs": sea.lairs,
    "mentor_quests": quests.mentor_quests,
    "cargo_quests": quests.cargo_quests,
    "cargo_durations": quests.cargo_durations,
    "flame_streaks": quests.flame_streaks,
    "settings": rules.settings,
    "hcmodifiers": rules.gold_prices,
    "alliances": rules.alliances,
    "stats": interface.stats,
    "customUI": interface.shortcuts,
    "notifications": interface.banners,
    "push_notifications": interface.push_notifications,
    "notification_panel": interface.push_options,
    "icons": icons.table,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path, help="the folder that receives import_*.json")
    folder = parser.parse_args().output
    folder.mkdir(parents=True, exist_ok=True)
    for name, build in TABLES.items():
        (folder / f"import_{name}.json").write_text(json.dumps(build(), indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
