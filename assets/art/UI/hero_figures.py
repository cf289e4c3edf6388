"""The heroes. Each is one standing figure, from which the portrait, the shard and the puppet are cut.

The origin is the middle of the face; the feet stand at y = 300.
"""

from typing import NamedTuple

from kit.effects import sunburst
from kit.palette import INK, RAMPS, Ramp
from picture import mix, placed, shaded, tag

BRONZE, GOLD, STEEL, WOOD, LINEN = (RAMPS[name] for name in ("bronze", "gold", "steel", "wood", "parchment"))
OUTLINE = {"stroke": INK, "stroke_width": 2, "stroke_linejoin": "round", "stroke_linecap": "round"}


def shape(path, paint):
    """A ramp is shaded from the left, where the light comes from."""
    if isinstance(paint, Ramp):
        return shaded("path", paint, geometry={"x2": 1, "y2": 0.3}, d=path, **OUTLINE)
    return tag("path", d=path, fill=paint, **OUTLINE)


def line(path, color=INK, width=1.6):
    return tag(
        "path", d=path, fill="none", stroke=color, stroke_width=width, stroke_linecap="round", stroke_linejoin="round"
    )


def rod(path, color, width):
    return line(path, INK, width + 4) + line(path, color, width)


def both_sides(content):
    return content + tag("g", content, transform="scale(-1 1)")


def tone(color):
    return Ramp(mix(color, "#ffffff", 0.2), color, mix(color, INK, 0.3))


class Hero(NamedTuple):
    plate: str
    skin: Ramp
    cloak: Ramp
    armor: Ramp
    tunic: Ramp
    behind_head: str
    on_head: str
    weapon: str  # held at (-72, 112)
    shield: str = ""
    breadth: float = 1
    lips: str = "#8a4a38"
    chest: str = "M0 58v22q14 10 28-2M0 88v34M4 100h13M4 113h12"  # its right half


def face(hero):
    eye = tag("path", d="M4 -1q6-5 12 0-6 4-12 0z", fill="#fff") + tag("circle", cx=10, cy=-1.3, r=2.4, fill=INK)
    eye += line("M4-1q6-5 12 0", width=1.4) + line("M3-7q7-4 14-1", width=2)
    features = both_sides(eye) + line("M1 0l3 11-5 1", hero.skin.dark) + line("M-6 19q6 3 12 0", hero.lips, 2.2)
    return shape("M-21-8c0-26 42-26 42 0v12C20 20 9 30 0 30S-20 20-21 4z", hero.skin) + features


def body(hero):
    leg = shape("M5 176h30q2 30-5 52 6 22-2 60H12q-6-38-1-60-7-22-6-52z", hero.skin)
    leg += shape("M9 228q11-10 23 0 4 24-3 54H11q-6-30-2-54z", hero.armor) + shape("M11 284h18l10 12v5H8z", WOOD)
    arm = shape("M38 46q22 2 24 30l16 26-12 16-24-30z", hero.skin) + shape("M61 87l10-7 8 20-14 10z", hero.armor)
    pleats = "".join(f"M{x} 140l{x * 0.3:g} 50" for x in range(-24, 25, 12))
    chest = both_sides(line(hero.chest, hero.armor.dark))
    return (
        shape("M-44 44h88l26 212q-70 16-140 0z", hero.cloak)
        + both_sides(leg + arm)
        + shape("M-32 130h64l14 60q-46 12-92 0z", hero.tunic)
        + line(pleats, hero.tunic.dark)
        + shape("M-10 20h20v22l-10 10-10-10z", hero.skin.dark)
        + shape("M-13 38q13 14 26 0l30 8q-2 40-12 62l2 26h-66l2-26q-10-22-12-62z", hero.armor)
        + chest
        + shape("M-34 128h68v11h-68z", GOLD)
        + both_sides(
            shape("M13 36q24 0 38 14l-6 14q-18-8-32-28z", hero.cloak)
            + tag("circle", cx=32, cy=50, r=5, fill=GOLD.mid, **OUTLINE)
        )
    )


def figure(hero):
    fist = tag("circle", cx=-72 * hero.breadth, cy=112, r=9, fill=hero.skin.mid, **OUTLINE)
    trunk = tag("g", body(hero), transform=f"scale({hero.breadth} 1)")
    held = placed(hero.weapon, 72 * (1 - hero.breadth)) + both_sides(fist) + hero.shield
    return hero.behind_head + trunk + face(hero) + hero.on_head + held


def round_shield(ramp, boss):
    rim = shaded("circle", GOLD, cx=66, cy=128, r=48, **OUTLINE) + shaded(
        "circle", ramp, cx=66, cy=128, r=40, **OUTLINE
    )
    return rim + sunburst(66, 128, 40, "#ffffffa0", 8) + shaded("circle", boss, cx=66, cy=128, r=11, **OUTLINE)


AUBURN, DARK_HAIR, SEA_FOAM = tone("#a5522a"), tone("#4a3024"), Ramp("#ffffff", "#dcebee", "#9fbcc6")

HEROES = {
    "hector": Hero(
        "red",
        tone("#dca272"),
        RAMPS["red"],
        BRONZE,
        LINEN,
        behind_head=shape("M-44-22C-52-78 52-78 44-22L22-18h-44z", RAMPS["red"])
        + both_sides(line("M0-64v26M14-61 9-38M27-54 16-34M38-41 22-28", RAMPS["red"].dark)),
        on_head=shape("M-17 12q6 3 9 3 8-3 16 0 3 0 9-3 0 18-17 23-17-5-17-23z", DARK_HAIR)
        + line("M-5 21h10", "#c98a66", 2)
        + shape("M-26 0c-4-50 56-50 52 0l-1 14-11 16 2-22 4-6v-11L4-8 2 7h-4l-2-15-16-1V2l4 6 2 22-11-16z", BRONZE)
        + line("M-23-17q23-10 46 0", GOLD.light, 2.5),
        weapon=rod("M-72-40v338", WOOD.mid, 4) + shape("M-72-82q14 30 0 46-14-16 0-46z", STEEL),
        shield=round_shield(RAMPS["red"], GOLD),
    ),
    "artemis": Hero(
        "olive",
        tone("#f0c39c"),
        RAMPS["green"],
        LINEN,
        LINEN,
        behind_head=shape("M-26-10c-2-36 54-36 52 0 2 24 10 36 6 58h-64c-4-22 4-34 6-58z", AUBURN),
        on_head=shape("M-24 6c-8-52 56-52 48 0-4-14-14-18-24-26C-10-12-20-8-24 6z", AUBURN)
        + shape("M20 14q12 10 8 22 6 10 0 20 4 10-3 20-8-10-5-20-5-10-1-20-4-12 1-22z", AUBURN)
        + rod("M-21-20q21-12 42 0", GOLD.mid, 2.5)
        + shape("M-10-44a10 10 0 1 0 20 0 11 11 0 0 1-20 0z", RAMPS["silver"]),
        weapon=line("M-44 0v224", "#f6efdc", 1.5)
        + rod("M-44 0q-6 22-20 44-16 34-8 68-8 34 8 68 14 22 20 44", GOLD.mid, 4),
        breadth=0.84,
        lips="#c0504a",
        chest="M26 64Q16 80 0 86M28 82Q16 98 0 102M20 106l-3 20M7 110v16",
    ),
    "perseus": Hero(
        "purple",
        tone("#e6b183"),
        RAMPS["purple"],
        STEEL,
        RAMPS["marble"],
        behind_head=both_sides(shape("M20-20q10-26 32-34 0 10-5 15 3 8-6 13 0 9-18 14z", RAMPS["marble"]))
        + both_sides(shape("M18-14q14 4 9 14 5 9-3 13 0 8-10 6z", DARK_HAIR)),
        on_head=shape("M-22-14h44q0 8-7 4-5 4-10-1-5 5-10 0-5 5-10 1-7 4-7-4z", DARK_HAIR)
        + shape("M-25-13c-2-36 52-36 50 0Q0-22-25-13z", GOLD),
        weapon=shape("M-77 98q-3-50-4-72l9-22 9 22q-1 22-4 72z", STEEL) + rod("M-85 100h26M-72 102v24", GOLD.mid, 4),
        shield=round_shield(RAMPS["silver"], RAMPS["teal"]),
        breadth=0.94,
    ),
    "poseidon": Hero(
        "teal",
        tone("#d6a176"),
        RAMPS["blue"],
        RAMPS["teal"],
        RAMPS["marble"],
        behind_head=shape("M-27-12c0-30 54-30 54 0q12 12 7 24 9 12 2 30h-72q-7-18 2-30-5-12 7-24z", SEA_FOAM),
        on_head=shape(
            "M-22 4q6 10 12 9 10-4 20 0 6 1 12-9 5 18-2 28 0 14-10 18L0 62l-10-12q-10-4-10-18-7-10-2-28z", SEA_FOAM
        )
        + line("M-12 24q4-7 12-6 8-1 12 6M-8 32q-2 8 2 14M8 32q2 8-2 14", SEA_FOAM.dark)
        + line("M-4 24h8", "#8a4a38", 2.2)
        + shape("M-23-14l-5-26 13 11 5-15 5 10 5-18 5 18 5-10 5 15 13-11-5 26q-23-7-46 0z", GOLD)
        + tag("circle", cy=-25, r=3.5, fill=RAMPS["teal"].mid, **OUTLINE),
        weapon=rod("M-72-62v360M-90-52v22q0 14 18 14t18-14v-22", GOLD.mid, 4)
        + "".join(shape(f"M{x} {y}l6 16h-12z", GOLD) for x, y in ((-90, -66), (-72, -78), (-54, -66))),
        breadth=1.06,
    ),
}

SOOT, GREY_HAIR, PINE = tone("#2f2a28"), tone("#9a958c"), RAMPS["green"]._replace(mid="#3f7a32", dark="#24501e")

# The raiders' captains, whom no player leads: sea-worn and dark, each known at a glance from every hero.
CAPTAINS = {
    # The cliff robber: a patch over one eye, a cloth round the brow and a curved blade.
    "skiron": Hero(
        "slate",
        tone("#c08456"),
        RAMPS["black"],
        RAMPS["wood"],
        RAMPS["grey"],
        behind_head=shape("M-27-4c-4-36 58-36 54 0l4 26-9-5-3 11-8-9h-22l-8 9-3-11-9 5z", SOOT),
        on_head=shape("M-19 8q4 16 19 20 15-4 19-20 2 14-6 24-6 8-13 8t-13-8q-8-10-6-24z", SOOT)
        + line("M-6 20q6 3 12 0", "#8a4a38", 2.2)
        + shape("M-24-10q24-13 48 0l-1 8q-23-11-46 0z", RAMPS["clay"])
        + shape("M22-8l16 2-6 12-4-2 2-6z", RAMPS["clay"])
        + line("M-21-9 3-3M17-3l5 2", INK, 2.4)
        + tag("ellipse", cx=10, cy=-1, rx=8, ry=6.5, fill=INK),
        weapon=rod("M-72 98v30", WOOD.dark, 5)
        + rod("M-84 98h24", BRONZE.mid, 3)
        + shape("M-78 96q-10-44 10-96 10 34 2 60-4 18-2 36z", STEEL),
        shield=shape("M32 96q34 14 68 0 0 52-34 70-34-18-34-70z", WOOD)
        + line("M40 112q26 8 52 0M50 140q16 6 32 0", WOOD.dark, 2),
        breadth=1.04,
    ),
    # The bender of pines: lean, bearded to the chest, a wreath of needles and a young pine for a staff.
    "sinis": Hero(
        "clay",
        tone("#a8754a"),
        RAMPS["olive"],
        RAMPS["sand"],
        RAMPS["wood"],
        behind_head=shape("M-25-6c-2-34 52-34 50 0 4 22 2 40-4 56h-42c-6-16-8-34-4-56z", GREY_HAIR),
        on_head=shape("M-20 6q4 12 8 10 12-4 24 0 4 2 8-10 4 30-6 44l-14 24-14-24q-10-14-6-44z", GREY_HAIR)
        + line("M-8 22q8-3 16 0M-4 34v14M4 34v14", GREY_HAIR.dark)
        + line("M-5 24h10", "#6e3a2c", 2)
        + both_sides("".join(shape(f"M{x} {y}l10-7 1 10z", PINE) for x, y in ((4, -27), (14, -22), (22, -13)))),
        weapon=rod("M-72 300C-70 200-80 120-66-20", WOOD.dark, 6)
        + "".join(
            shape(f"M{x} {y}l-16 10h32z", PINE) for x, y in ((-66, -52), (-66, -40), (-67, -26), (-68, -12))
        ),
        breadth=0.9,
        lips="#7a4032",
        chest="M14 62q-6 16 2 30M22 70q-4 12 2 22M0 96v30",
    ),
    # The wrestler: broad and bald, with a forked beard and a double axe.
    "kerkyon": Hero(
        "amber",
        tone("#b9794a"),
        RAMPS["clay"],
        RAMPS["grey"],
        RAMPS["black"],
        behind_head=both_sides(shape("M19-6q8-4 8 6t-8 8z", tone("#b9794a"))),
        on_head=shape("M-20 4q8 10 20 8 12 2 20-8 4 22-6 34l-8 18-6-12-6 12-8-18q-10-12-6-34z", SOOT)
        + line("M-6 19q6 3 12 0", "#8a4a38", 2.2)
        + line("M-15-22q6-4 10 0M5-22q6-4 10 0", "#ffffff80", 2)
        + shape("M-4-30q4-14 8 0z", SOOT),
        weapon=rod("M-72 260V-30", WOOD.dark, 5)
        + shape("M-72-20q-26-18-30-4 4 18 0 36 4 14 30-4z", STEEL)
        + shape("M-72-20q26-18 30-4-4 18 0 36-4 14-30-4z", STEEL),
        breadth=1.16,
        lips="#6e3a2c",
        chest="M0 56v70M14 60q14 6 24 2M10 82q12 6 22 0",
    ),
    # The club bearer: a horned black helm, a grizzled beard and a great studded club of bronze.
    "periphetes": Hero(
        "navy",
        tone("#d09a6c"),
        RAMPS["amber"],
        RAMPS["slate"],
        RAMPS["sand"],
        behind_head="",
        on_head=shape("M-18 8q6 8 18 8t18-8q2 20-8 28L0 44l-10-8q-10-8-8-28z", GREY_HAIR)
        + line("M-6 22q6 3 12 0", "#8a4a38", 2.2)
        + shape("M-25 2c-6-46 56-46 50 0l-6 0-2-10H-17l-2 10z", RAMPS["black"])
        + both_sides(shape("M22-16q18-4 22-26 6 22-18 36z", RAMPS["marble"]))
        + line("M-20-12h40", GOLD.mid, 3),
        weapon=rod("M-72 100v40", WOOD.dark, 6)
        + shape("M-78 100q-10-60-8-110 8-22 28 0 2 50-8 110z", BRONZE)
        + "".join(
            tag("circle", cx=x, cy=y, r=3.5, fill=GOLD.light, **OUTLINE)
            for x, y in ((-80, 10), (-66, 30), (-78, 60), (-68, 82))
        ),
        shield=round_shield(RAMPS["black"], BRONZE),
        breadth=1.08,
    ),
}

# Everyone who stands in a figure: the heroes, then the captains.
FIGURES = HEROES | CAPTAINS
