"""The heroes' portraits, shards and full figures, and the raiders' captains' portraits and figures."""

from kit.effects import sunburst
from kit.frames import box
from kit.icons import SIDE, plate, potsherd
from picture import Picture, placed, tag
from UI.hero_figures import FIGURES, HEROES, figure

ALIASES = {
    "hector": "PaxResearch/Hero_Hector",
    "artemis": "PaxResearch/Hero_Artemis",
    "perseus": "Hero/Perseus/HeroPerseus",
    "poseidon": "PaxResearch/Hero_Poseidon",
}


def bust(hero, window, scale):
    """The unarmed figure as far as it shows through a shape."""
    return tag("clipPath", window, id="window") + tag(
        "g", placed(figure(hero._replace(weapon="")), 64, 66, scale), clip_path="url(#window)"
    )


def pictures():
    for name, hero in FIGURES.items():
        framed = plate(hero.plate) + sunburst(64, 60, 56) + bust(hero, tag("rect", **box(6, 18, SIDE)), 0.92)
        portrait = Picture(SIDE, SIDE, framed, scale=2, bleed=False)
        yield f"UI/Sprites/Heroes/{name}_portrait", portrait

        shadow = tag("ellipse", cy=300, rx=84, ry=9, fill_opacity=0.25)
        yield f"UI/Sprites/Heroes/{name}_artwork", Picture(280, 400, placed(shadow + figure(hero), 140, 88), scale=1.75)

        if name in HEROES:  # a captain has no shard
            yield f"UI/Sprites/{ALIASES[name]}", portrait
            sherd, window = potsherd(hero.plate)
            yield f"UI/Sprites/Heroes/{name}_shard", Picture(SIDE, SIDE, sherd + bust(hero, window, 0.85), bleed=False)
