#!/usr/bin/env python3
"""Runs scripts/check-layers (the first argument) on small trees made for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../scripts/check-layers")

# An engine module, one above it, and the game on top; every include allowed.
BASE = {
    "platform/core/CMakeLists.txt": "sb_library(platform_core DEPS glm::glm)\n",
    "platform/core/Log.h": "#pragma once\n",
    "platform/audio/CMakeLists.txt": "sb_library(platform_audio DEPS platform_core)\n",
    "platform/audio/Mixer.h": '#pragma once\n#include "platform/core/Log.h"\n',
    "platform/ui/CMakeLists.txt": "sb_library(platform_ui\n  DEPS platform_core)\n",
    "platform/ui/Canvas.h": "#pragma once\n",
    "platform/ui/Canvas.cpp": '#include "Canvas.h"\n#include "platform/core/Log.h"\n',
    "gameplay/CMakeLists.txt": "sb_library(gameplay DEPS platform_ui platform_audio)\n",
    "gameplay/Level.h": "#pragma once\n",
    "gameplay/track/Road.cpp": '#include "gameplay/Level.h"\n#include "platform/core/Log.h"\n',
    "tests/gameplay/CMakeLists.txt": "sb_tests(test_gameplay DEPS gameplay)\n",
    "tests/gameplay/Fixture.h": '#pragma once\n#include "tests/data/Folder.h"\n',
    "tests/data/CMakeLists.txt": "sb_tests(test_data DEPS platform_core)\n",
    "tests/data/Folder.h": "#pragma once\n",
}

CASES = [
    # name, changed files, expected lines (empty: the tree passes)
    ("a clean tree passes", {}, []),
    ("the engine includes game code", {"platform/core/Log.cpp": '#include "platform/core/Log.h"\n#include "gameplay/Level.h"\n'},
     ['platform/core/Log.cpp:2: #include "gameplay/Level.h": platform_core does not link gameplay']),
    ("a module reaches one it does not link", {"platform/ui/Canvas.h": '#pragma once\n#include "platform/audio/Mixer.h"\n'},
     ['platform/ui/Canvas.h:2: #include "platform/audio/Mixer.h": platform_ui does not link platform_audio']),
    ("a test reaches a module its test does not link", {"tests/data/Data.cpp": '#include "gameplay/Level.h"\n'},
     ['tests/data/Data.cpp:1: #include "gameplay/Level.h": test_data does not link gameplay']),
    ("the engine links the game, in a circle",
     {"platform/core/CMakeLists.txt": "sb_library(platform_core DEPS gameplay)\n"},
     ["platform/core/CMakeLists.txt:1: the engine module platform_core links gameplay, which is not an engine module",
      "platform/core/CMakeLists.txt:1: platform_core links itself through gameplay"]),
]


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, changes, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write(root, {**BASE, **changes})
                run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
                lines = run.stdout.splitlines()
                for line in expected:
                    self.assertIn(line, lines)
                if not expected:
                    self.assertEqual(lines, [])
                self.assertEqual(run.returncode, 1 if expected else 0, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()
