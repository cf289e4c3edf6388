"""The colours of an Aegean port in clear daylight."""

from typing import NamedTuple


class Ramp(NamedTuple):
    light: str
    mid: str
    dark: str


INK = "#1b2433"

RAMPS = {
    "navy": Ramp("#3a5f8c", "#23406a", "#152845"),
    "slate": Ramp("#76859a", "#515f74", "#333e50"),
    "blue": Ramp("#63b4ee", "#2f80c8", "#1b5493"),
    "teal": Ramp("#6fe0d6", "#1fa3ac", "#116776"),
    "green": Ramp("#a4d962", "#549f33", "#2f6b22"),
    "olive": Ramp("#b4c070", "#76883b", "#485824"),
    "gold": Ramp("#fff0a8", "#eeb93c", "#b0741a"),
    "amber": Ramp("#f0b945", "#c9851c", "#8f5510"),
    "bronze": Ramp("#f7cf94", "#cd8a42", "#8a4f20"),
    "clay": Ramp("#eea070", "#c8623a", "#8a3a20"),
    "red": Ramp("#f08068", "#c83c30", "#84211e"),
    "purple": Ramp("#c996e8", "#8a4fb8", "#522b7a"),
    "wood": Ramp("#e8be84", "#b47d44", "#7a4c26"),
    "sand": Ramp("#e9d7ac", "#bfa574", "#8a7148"),
    "parchment": Ramp("#fffaea", "#f1e2bb", "#d2b57c"),
    "marble": Ramp("#ffffff", "#f2efe6", "#c2c3c6"),
    "silver": Ramp("#ffffff", "#d3dde8", "#8d9db2"),
    "steel": Ramp("#e6eef5", "#a3b4c6", "#62748b"),
    "grey": Ramp("#c4c4c0", "#93948f", "#63645f"),
    "black": Ramp("#3c4048", "#22252b", "#000000"),
    "white": Ramp("#ffffff", "#ffffff", "#ffffff"),
}

FLAT = {"ink": "#3c4658", "cream": "#f1ebdc", "clear": "#00000000"} | {name: ramp.mid for name, ramp in RAMPS.items()}

GOLD = RAMPS["gold"]
NAVY = RAMPS["navy"]
TRIM = "#d4ae58"
