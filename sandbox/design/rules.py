"""Game-wide settings, gold prices and the rules of alliances."""
from curves import DAY, HOUR, IRON, LOYALTY, MARBLE, MINUTE, SILVER, WINE, up_to

RANKS = 5

# permission: the lowest rank that holds it
PERMISSIONS = {
    "HELP": 1, "SEND_RESOURCES": 1, "REINFORCE": 1, "RALLY": 1, "ACCEPT_MEMBERS": 4, "CHANGE_RANKS": 3,
    "REMOVE_MEMBERS": 4, "EDIT_SETTINGS": 4, "TRANSFER_LEADERSHIP": 5, "DISBAND": 5,
}


def settings():
    return {
        "kingdoms": [{"kingdom_id": "1", "kingdom_name": "Aegea", "kingdom_map_type": "default",
                      "kingdom_coords": [0, 0]}],
        "resources": {"max_resource_received_daily": 5_000_000, "AC_limit": 1_000_000, "HC_limit": 10_000_000,
                      "free_speedup_seconds": MINUTE},
        "speed_up_tuner": MINUTE,
        "city_variables": {
            "cargoquestresetperiod": 4 * HOUR,
            "citynpcspawningperiod": 30 * MINUTE,
            "streak_strongflameduration": 20 * HOUR,
            "streak_weakflameduration": DAY,
            "timed_gift_reset_time": 10 * MINUTE,
            "energy_maxcapacity": 120,
            "energy_tickperiod": 16,
            "energy_regenrate": 1 / 16,
        },
    }


def gold_prices():
    """Each curve is a list of (amount, its price); larger amounts are cheaper by the unit."""
    common = ((100, 1), (1000, 10), (10_000, 80), (100_000, 500), (1_000_000, 4000))
    curves = {
        MARBLE: common,
        IRON: common,
        WINE: common,
        SILVER: [(amount, 2 * cost) for amount, cost in common],
        "time": ((MINUTE, 3), (15 * MINUTE, 30), (HOUR, 90), (8 * HOUR, 450), (DAY, 1080)),
    }
    return {key: [{"type": key, "max": amount, "hc_cost": cost} for amount, cost in curve]
            for key, curve in curves.items()}


def alliances():
    return {
        "general_settings": {"help_give_day_cap": 50, "help_give_reward": {LOYALTY: 100}},
        "members_permissions": {name: {
            "lirra_key": f"PERMISSION_{name}",
            "ranks": {f"R{rank}": rank >= lowest for rank in up_to(RANKS)},
        } for name, lowest in PERMISSIONS.items()},
    }
