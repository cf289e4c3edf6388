"""The C++ constants of the screens' names and of their elements' ids and paths."""

import re


def constant_name(text):
    """"VGroup" gives "V_GROUP"."""
    return re.sub(r"(?<!^)(?=[A-Z])", "_", text).upper()


def layout_constants(root):
    """First the distinct ids, then a path for each element; a name that is taken gives way to the whole path."""
    ids, paths = {}, {}
    for layer, path in root.walk():
        if re.match("[A-Za-z]", layer.id):
            name = constant_name(layer.id)
            # Ids such as "Icon" and "icon" would share a name.
            ids.setdefault(name, layer.id)
        name = "PATH_" + constant_name(layer.id)
        paths.setdefault("PATH_" + "_".join(path).upper() if name in paths else name, "/".join(path))
    return {**ids, **paths}


def header(class_name, constants):
    members = "".join(f'    static constexpr const char* {re.sub(r"[^A-Z0-9_]", "_", name)} = "{value}";\n'
                      for name, value in constants.items())
    return ("// Generated from assets/layouts by tools/layouts.\n#pragma once\n\nnamespace tidecrown {\n\n"
            f"struct {class_name} {{\n{members}}};\n\n}}  // namespace tidecrown\n")


def layout_header(screen, root):
    return header("CNST_" + screen, layout_constants(root))


def names_header(screens):
    return header("PaxUINames", {constant_name(screen): screen for screen in sorted(screens, key=str.lower)})


def images_header(images):
    """`images` gives each screen the pictures that its layout names."""
    ordered = sorted(images.items(), key=lambda item: item[0].lower())
    rows = "".join(f'    "{" ".join(sorted(names))}",\n' for _, names in ordered)
    return ("// Generated from assets/layouts by tools/layouts.\n#pragma once\n\n#include <string_view>\n\n"
            "namespace tidecrown {\n\n/// The pictures that each layout names, a layout a row, apart by spaces.\n"
            f"inline constexpr std::string_view LAYOUT_IMAGES[] = {{\n{rows}}};\n\n}}  // namespace tidecrown\n")
