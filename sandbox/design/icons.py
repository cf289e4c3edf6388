"""The icons table, collected from the rows that name an icon."""

# The client asks for these by id.
_icons = {
    "Icon_165": ("Buildings", "lighthouse"),
    "Icon_246": ("Items", "wooden_chest"),
    "Icon_423": ("Banners", "reinforcements_banner"),
    "Icon_424": ("Banners", "gift_ship_banner"),
    "Icon_425": ("Forge", "crafted_equipment"),
    "Icon_426": ("Forge", "anvil"),
    "Icon_427": ("Forge", "ingredients"),
}


def icon(folder, name):
    """Registers a sprite and returns its icon id. The client knows a sprite by its name, so that is unique."""
    if _icons.setdefault(name, (folder, name)) != (folder, name):
        raise ValueError(f"the icon {name} is in both {folder} and {_icons[name][0]}")
    return name


def table():
    return {key: {"IconName": name, "FolderName": folder} for key, (folder, name) in _icons.items()}
