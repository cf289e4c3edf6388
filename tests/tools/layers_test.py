"""The layer check: includes down the layers, down the order of the subject folders, and in no circle."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]

# A small tree that passes: the economy stands on the game folder, the view's screens on its interface and the model.
SOUND = {
    "model/game/game_manager.h": [],
    "model/economy/timers_manager.cpp": ["model/game/game_manager.h"],
    "model/social/chat/chat_manager.cpp": ["model/economy/timers_manager.h", "model/social/alliance/alliance.h"],
    "model/social/alliance/alliance.h": [],
    "model/economy/timers_manager.h": [],
    "view/ui/widget.h": [],
    "view/screens/hud/hud.cpp": ["view/ui/widget.h", "model/game/game_manager.h"],
    "app/flow/flow.cpp": ["app/states/state.h", "view/screens/hud/hud.h"],
    "app/states/state.h": [],
    "view/screens/hud/hud.h": [],
}


def check(planted, listed=()):
    """The check's exit status and output over the sound tree with `planted` files added or replaced, and `listed`
    includes in the list of those still let pass."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        (root / "scripts").mkdir()
        shutil.copy(PROJECT / "scripts/layers", root / "scripts/layers")
        for name, includes in {**SOUND, **planted}.items():
            path = root / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(f'#include "{header}"\n' for header in includes))
        (root / "wrong_way.txt").write_text("# none\n" + "".join(f"{line}\n" for line in listed))
        run = subprocess.run([sys.executable, root / "scripts/layers", "--check", root / "wrong_way.txt"],
                             capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr


class LayerCheck(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        status, output = check({})
        self.assertEqual(status, 0, output)
        self.assertIn("no other up the order", output)

    def test_each_wrong_include_fails_and_is_named(self):
        for case, planted, said in (
                ("up the order", {"model/game/user_manager.cpp": ["model/economy/timers_manager.h"]},
                 "runs up the order of the subject folders: model/game -> model/economy"),
                ("up the order within the social folders",
                 {"model/social/alliance/alliance.cpp": ["model/social/chat/chat_manager.h"],
                  "model/social/chat/chat_manager.h": []},
                 "model/social/alliance -> model/social/chat"),
                ("up the order of the view", {"view/ui/list.cpp": ["view/screens/hud/hud.h"]},
                 "view/ui -> view/screens/hud"),
                ("a circle in the app", {"app/states/state.cpp": ["app/flow/flow.h"], "app/flow/flow.h": []},
                 "in a circle: app/flow, app/states"),
                ("up a layer", {"model/game/prompts.cpp": ["view/ui/widget.h"]},
                 "runs up a layer, or from the model into the engine: model/game/prompts.cpp -> view/ui/widget.h"),
                ("a folder with no place",
                 {"model/garden/plot.h": [], "model/garden/plot.cpp": ["model/game/game_manager.h"]},
                 "model/garden: no place in the order")):
            with self.subTest(case):
                status, output = check(planted)
                self.assertNotEqual(status, 0, output)
                self.assertIn(said, output)


    def test_a_listed_include_up_the_order_passes_until_it_goes(self):
        planted = {"model/game/user_manager.cpp": ["model/economy/timers_manager.h"]}
        listed = ["model/game/user_manager.cpp -> model/economy/timers_manager.h"]
        self.assertEqual(check(planted, listed)[0], 0, check(planted, listed)[1])
        status, output = check({}, listed)
        self.assertNotEqual(status, 0)
        self.assertIn("gone, so take it from the list", output)
        status, output = check({**planted, "model/game/user_manager.h": ["model/economy/timers_manager.h"]}, listed)
        self.assertIn("model/game/user_manager.h -> model/economy/timers_manager.h", output)
        self.assertNotEqual(status, 0)


if __name__ == "__main__":
    unittest.main()
