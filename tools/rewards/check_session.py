#!/usr/bin/env python3
"""Checks a played session against what its level-end screens say they gave.

Reads the session's --log file and its --state-json file (a session started on an empty data
folder). Every gain of the screens is a log line ("Reward SOURCE: N coins", "Reward SOURCE:
item TYPE INDEX"), each level's start and end is one ("Level N started/won/failed at T s"),
and each choice on the lose popup is one ("Lose popup: revive|retry|skip|decline"). From them
it tallies the screens gone through and finds faults:
  - the saved coins are not the sum of the coins given, or there are gems (none are given);
  - an item given is not unlocked in the save, or one unlocked was never given (each
    category's first item is owned from the start);
  - a revive started its level again, or a retry or decline did not; a skip played the same
    level again;
  - a won level went on without its win panel's collect;
  - more than three keys kept, or a done-level count that is not the wins and skips;
  - a screen named with --visit never shown.
Prints the tallies, then each fault; the exit status is 1 when there is one.

Usage: check_session.py LOG STATE [--visit win-panel,chest-room,bonus-cards,lose-popup]
"""
import argparse
import json
import re
import sys
from collections import Counter

LEVEL = re.compile(r"Level (\d+) (started|won|failed) at ")
REWARD = re.compile(r"Reward ([a-z ]+): (?:(\d+) coins|item (TYPE\d+) (\d+))$")
CHOICE = re.compile(r"Lose popup: (revive|retry|skip|decline)$")
TYPES = ("TYPE1", "TYPE2", "TYPE3")
SCREENS = ("win-panel", "chest-room", "bonus-cards", "lose-popup")
# The log's source of a screen's gains, for the screens counted by their gains.
SCREEN_SOURCE = {"win-panel": "win panel", "chest-room": "chest", "bonus-cards": "bonus card"}


def read_events(lines):
    """The log's events in order: ("level", number, what), ("reward", source, coins, item), ("choice", what)."""
    events = []
    for line in lines:
        line = line.rstrip("\n")
        if line.startswith("debug: "):
            line = line[len("debug: "):]
        match = LEVEL.search(line)
        if match:
            events.append(("level", int(match[1]), match[2]))
            continue
        match = REWARD.search(line)
        if match:
            item = (match[3], int(match[4])) if match[3] else None
            events.append(("reward", match[1], int(match[2]) if match[2] else 0, item))
            continue
        match = CHOICE.search(line)
        if match:
            events.append(("choice", match[1]))
    return events


class Ledger:
    def __init__(self, events):
        self.coins = Counter()     # by source
        self.gains = Counter()     # by source: lines
        self.items = Counter()     # by source
        self.given = set()         # (type, index)
        self.levels = Counter()    # started, won, failed
        self.choices = Counter()
        self.showings = Counter()  # by source: runs of gains with nothing else between
        self.faults = []
        self._walk(events)

    def _walk(self, events):
        last_source = None
        pending = None           # the lose popup's choice waiting for the level's next event
        awaiting_collect = None  # the level won whose collect hasn't come yet
        for index, event in enumerate(events):
            kind = event[0]
            if kind == "reward":
                _, source, coins, item = event
                self.coins[source] += coins
                self.gains[source] += 1
                if item:
                    self.items[source] += 1
                    self.given.add(item)
                if source != last_source:
                    self.showings[source] += 1
                last_source = source
                if source == "win panel":
                    awaiting_collect = None
                continue
            last_source = None
            if kind == "choice":
                self.choices[event[1]] += 1
                pending = (event[1], self._last_level(events, index))
                continue
            _, number, what = event
            self.levels[what] += 1
            if awaiting_collect is not None and what == "started":
                self.faults.append(f"level {awaiting_collect} was won but its win panel paid nothing")
                awaiting_collect = None
            if what == "won":
                awaiting_collect = number
            if pending:
                choice, level = pending
                pending = None
                if choice == "revive" and what == "started":
                    self.faults.append(f"the revive on level {level} started a level again (level {number})")
                if choice in ("retry", "decline") and (what != "started" or number != level):
                    self.faults.append(f"the {choice} on level {level} was followed by level {number} {what}")
                if choice == "skip" and (what != "started" or number == level):
                    self.faults.append(f"the skip of level {level} was followed by level {number} {what}")

    @staticmethod
    def _last_level(events, before):
        for event in reversed(events[:before]):
            if event[0] == "level":
                return event[1]
        return None

    def visited(self, screen):
        if screen == "lose-popup":
            return self.levels["failed"] > 0
        return self.showings[SCREEN_SOURCE[screen]] > 0

    def check_save(self, saved):
        coins = sum(self.coins.values())
        if saved.get("softCurrency") != coins:
            self.faults.append(f"the save holds {saved.get('softCurrency')} coins, the screens gave {coins}")
        if saved.get("hardCurrency", 0) != 0:
            self.faults.append(f"the save holds {saved.get('hardCurrency')} gems, no screen gives any")
        unlocked = set()
        for type_name, category in zip(TYPES, saved.get("unlockableContentDataList", [])):
            for item in category.get("unlockedContentList", []):
                if item != 0:
                    unlocked.add((type_name, item))
        for item in sorted(self.given - unlocked):
            if item[1] != 0:
                self.faults.append(f"item {item[0]} {item[1]} was given but isn't unlocked")
        for item in sorted(unlocked - self.given):
            self.faults.append(f"item {item[0]} {item[1]} is unlocked but no screen gave it")
        keys = saved.get("keyCount", 0)
        if not 0 <= keys <= 3:
            self.faults.append(f"the save keeps {keys} keys")
        done = self.levels["won"] + self.choices["skip"]
        if saved.get("totalLevelDoneCount") != done:
            self.faults.append(f"the save counts {saved.get('totalLevelDoneCount')} levels done, "
                               f"the log {done} (wins and skips)")

    def report(self):
        lines = [
            "levels: {} started, {} won, {} lost".format(self.levels["started"], self.levels["won"], self.levels["failed"]),
            "lose popup: " + (", ".join(f"{n} {c}" for c, n in sorted(self.choices.items())) or "never shown"),
            "win panels paid: {}, chest rooms: {} ({} chests opened), bonus cards: {} showings ({} cards taken)".format(
                self.gains["win panel"], self.showings["chest"], self.gains["chest"], self.showings["bonus card"],
                self.gains["bonus card"]),
        ]
        for source in sorted(set(self.coins) | set(self.items)):
            lines.append(f"  {source}: {self.coins[source]} coins, {self.items[source]} items")
        lines.append(f"total: {sum(self.coins.values())} coins, {len(self.given)} items")
        return lines


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("log")
    parser.add_argument("state")
    parser.add_argument("--visit", default="", help="screens that must have been shown: " + ",".join(SCREENS))
    args = parser.parse_args(argv)
    with open(args.log, encoding="utf-8") as f:
        ledger = Ledger(read_events(f))
    with open(args.state, encoding="utf-8") as f:
        ledger.check_save(json.load(f)["saved"])
    for screen in filter(None, args.visit.split(",")):
        if screen not in SCREENS:
            parser.error(f"no screen {screen}")
        if not ledger.visited(screen):
            ledger.faults.append(f"no {screen} was shown")
    print("\n".join(ledger.report()))
    for fault in ledger.faults:
        print("FAULT: " + fault)
    return 1 if ledger.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
