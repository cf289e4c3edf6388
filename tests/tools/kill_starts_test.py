"""The checker of scripts/kill-starts: whole files pass, damaged ones are named."""

import hashlib
import tempfile
import unittest
from importlib.machinery import SourceFileLoader
from importlib.util import module_from_spec, spec_from_loader
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
loader = SourceFileLoader("kill_starts", str(PROJECT / "scripts/kill-starts"))
kill_starts = module_from_spec(spec_from_loader(loader.name, loader))
loader.exec_module(kill_starts)

ID = "0123456789abcdef0123456789abcdef"
CHECK = hashlib.sha256(ID.encode()).hexdigest()[:8]
STRING_RECORD = b"\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00\x03Ida\x0b"


class DamagedFiles(unittest.TestCase):
    def problems(self, files):
        with tempfile.TemporaryDirectory() as folder:
            for name, data in files.items():
                path = Path(folder) / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(data)
            return kill_starts.damaged_files(folder, scrambler=None)

    def test_whole_files_pass(self):
        self.assertEqual(self.problems({
            "cache/start-pictures.txt": b"resources/loading.png\ncity/ground.png\n",
            "device-id": f"{ID} {CHECK}\n".encode(),
            "preferences.json": b'{"TermsAndConditions":1}',
            "u1RAPORT.bin": b'{"r1":{"_id":"r1"}}',
            "u1name.bin": STRING_RECORD,
            "u1PRIMITIVES.bin": b"",
        }), [])

    def test_an_id_kept_before_the_check_came_passes(self):
        self.assertEqual(self.problems({"device-id": f"{ID}\n".encode()}), [])

    def test_damaged_files_are_named(self):
        flipped = "1" + ID[1:]
        problems = self.problems({
            "cache/start-pictures.txt": b"resources/loading.png\ncity/gro",
            "device-id": f"{flipped} {CHECK}\n".encode(),
            "preferences.json": b'{"TermsAndCond',
            "u1name.bin": STRING_RECORD[:-1],
        })
        self.assertEqual([problem.split(":")[0] for problem in problems],
                         ["cache/start-pictures.txt", "device-id", "preferences.json", "u1name.bin"])

    def test_a_list_with_an_unprintable_line_is_damaged(self):
        self.assertEqual(len(self.problems({"cache/start-pictures.txt": b"a.png\n\x00\x00\n"})), 1)


if __name__ == "__main__":
    unittest.main()
