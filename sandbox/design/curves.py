"""The resources, and the formulas by which numbers grow with a level."""

MARBLE, IRON, WINE, SILVER = RESOURCES = ("Resource1", "Resource2", "Resource3", "Resource4")
GOLD = "hard_currency"
LOYALTY = "alliance_currency"

MINUTE = 60
HOUR = 60 * MINUTE
DAY = 24 * HOUR

RARITIES = dict(enumerate(("BASIC", "COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"), start=1))


def tidy(value):
    """A whole number with two significant digits, as a designer would write it."""
    return int(float(f"{round(value):.2g}"))


def geometric(first, factor):
    return lambda level: tidy(first * factor ** (level - 1))


def linear(first, step):
    return lambda level: round(first + step * (level - 1), 4)


def stepped(first, every):
    """One more after each `every` levels."""
    return lambda level: first + (level - 1) // every


def price(amounts, scale=1):
    """Marble, iron, wine and silver as a cost; zeros are left out."""
    return {resource: tidy(amount * scale) for resource, amount in zip(RESOURCES, amounts) if amount}


def at_level(curves, level):
    return {name: curve(level) for name, curve in curves.items()}


def up_to(last):
    return range(1, last + 1)
