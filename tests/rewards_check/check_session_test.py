#!/usr/bin/env python3
"""Runs the session checker (the first argument) on a made-up session and its faulty copies."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../tools/rewards/check_session.py")

# Level 1 won, its collect and the bonus cards; level 2 lost, revived and won, with the
# gauge's item, the collect and a chest room; level 3 lost and retried.
LOG = """GameConfig - OnRemoteSettingsUpdate()
debug: Reward gift: item TYPE3 4
debug: Level 1 started at 2.467 s
debug: Level 1 won at 39.700 s
debug: Reward win panel: 830 coins
debug: Reward bonus card: 400 coins
debug: Reward bonus card: item TYPE2 2
debug: Level 2 started at 54.200 s
debug: Level 2 failed at 104.050 s
debug: Lose popup: revive
debug: Level 2 won at 140.567 s
debug: Reward item gauge: item TYPE1 6
debug: Reward win panel: 730 coins
debug: Reward chest: 100 coins
debug: Reward chest: item TYPE1 3
debug: Level 3 started at 155.083 s
debug: Level 3 failed at 170.000 s
debug: Lose popup: retry
debug: Level 3 started at 172.000 s
"""
SAVED = {
    "softCurrency": 830 + 400 + 730 + 100,
    "keyCount": 0,
    "totalLevelDoneCount": 2,
    "unlockableContentDataList": [
        {"unlockedContentList": [0, 6, 3]},
        {"unlockedContentList": [0, 2]},
        {"unlockedContentList": [0, 4]},
    ],
}


def saved_with(**changes):
    saved = json.loads(json.dumps(SAVED))
    saved.update(changes)
    return saved


def unlocked(*lists):
    return [{"unlockedContentList": list(items)} for items in lists]


CASES = [
    # what, log, saved, --visit, expected faults (empty: none)
    ("the session as it was", LOG, SAVED, "win-panel,chest-room,bonus-cards,lose-popup", []),
    ("a gain with no line", LOG.replace("debug: Reward chest: 100 coins\n", ""), SAVED, "",
     ["the save holds 2060 coins, the screens gave 1960"]),
    ("an item given and not kept", LOG, saved_with(unlockableContentDataList=unlocked([0, 6], [0, 2], [0, 4])), "",
     ["item TYPE1 3 was given but isn't unlocked"]),
    ("an item kept and never given", LOG, saved_with(unlockableContentDataList=unlocked([0, 6, 3, 9], [0, 2], [0, 4])), "",
     ["item TYPE1 9 is unlocked but no screen gave it"]),
    ("a revive that reloads", LOG.replace("debug: Lose popup: revive\n", "debug: Lose popup: revive\ndebug: Level 2 started at 106 s\n"),
     SAVED, "", ["the revive on level 2 started a level again (level 2)"]),
    ("a retry that goes on", LOG.replace("Level 3 started at 172", "Level 4 started at 172"), SAVED, "",
     ["the retry on level 3 was followed by level 4 started"]),
    ("a skip that plays it again", LOG.replace("Lose popup: retry", "Lose popup: skip"), saved_with(totalLevelDoneCount=3),
     "", ["the skip of level 3 was followed by level 3 started"]),
    ("a win with no collect", LOG.replace("debug: Reward win panel: 830 coins\n", ""), saved_with(softCurrency=1230), "",
     ["level 1 was won but its win panel paid nothing"]),
    ("gems from nowhere", LOG, saved_with(hardCurrency=5), "", ["the save holds 5 gems, no screen gives any"]),
    ("too many keys, a wrong count of levels", LOG, saved_with(keyCount=4, totalLevelDoneCount=3), "",
     ["the save keeps 4 keys", "the save counts 3 levels done, the log 2 (wins and skips)"]),
    ("no loss", LOG.split("debug: Level 3 failed")[0].replace("debug: Level 2 failed at 104.050 s\ndebug: Lose popup: revive\n", ""),
     SAVED, "lose-popup,win-panel", ["no lose-popup was shown"]),
]


class SessionCheck(unittest.TestCase):
    def run_checker(self, log, saved, visit):
        with tempfile.TemporaryDirectory() as folder:
            log_file, state_file = os.path.join(folder, "log.txt"), os.path.join(folder, "state.json")
            with open(log_file, "w") as f:
                f.write(log)
            with open(state_file, "w") as f:
                json.dump({"saved": saved}, f)
            command = [sys.executable, CHECKER, log_file, state_file] + (["--visit", visit] if visit else [])
            return subprocess.run(command, capture_output=True, text=True)

    def test_cases(self):
        for what, log, saved, visit, expected in CASES:
            with self.subTest(what):
                result = self.run_checker(log, saved, visit)
                faults = [line[len("FAULT: "):] for line in result.stdout.splitlines() if line.startswith("FAULT: ")]
                self.assertEqual(faults, expected, result.stdout + result.stderr)
                self.assertEqual(result.returncode, 1 if expected else 0)

    def test_tallies(self):
        out = self.run_checker(LOG, SAVED, "").stdout
        self.assertIn("levels: 4 started, 2 won, 2 lost", out)
        self.assertIn("lose popup: 1 retry, 1 revive", out)
        self.assertIn("win panels paid: 2, chest rooms: 1 (2 chests opened), bonus cards: 1 showings (2 cards taken)", out)
        self.assertIn("total: 2060 coins, 4 items", out)


if __name__ == "__main__":
    unittest.main()
