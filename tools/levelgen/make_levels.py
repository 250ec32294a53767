#!/usr/bin/env python3
"""Writes the twelve level files of assets/levels/ (then check them with the levelcheck tool).
Each level is a short script of path steps and elements; gate rows are lists of
(side, operation, gain)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from track import Level  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels")
ADD, SUB, MUL, DIV = "Addition", "Substraction", "Multiplication", "Division"
L_, R_, F_ = "left", "right", "full"


def start(level, kind="trophy", **kw):
    r = level.road("start", **kw)
    level.display = {"road": r, "at": 7.0, "lane": 0.0, "height": 1.2, "kind": kind}
    return r


def coins(L, road, count, lane, length):
    """A row of coins along the next `length` units of straight road."""
    i0 = len(road.points) - 1
    road.straight(length)
    L.coin_row(road, count, lane, i0, len(road.points) - 1, 1.0, -1.0)


def level_01():
    L = Level("level_01", "First ride: steer into the gates that add speed.")
    r = start(L)
    r.straight(10); L.row(r, [(L_, ADD, 10)])
    r.straight(4); coins(L, r, 5, 1.2, 10)
    r.turn(30, 40)
    r.straight(8); L.row(r, [(R_, ADD, 10)])
    r.straight(4); coins(L, r, 6, -1.2, 14)
    r.turn(-40, 45)
    r.straight(10); L.row(r, [(L_, ADD, 10), (R_, SUB, 5)])
    r.straight(20)
    r.turn(35, 50)
    r.straight(10); L.row(r, [(L_, MUL, 2), (R_, ADD, 5)])
    r.straight(4); coins(L, r, 8, 0, 24)
    r.turn(-25, 60)
    r.straight(40)
    L.finish(r)
    return L


def level_02():
    L = Level("level_02", "Good side, bad side: read the labels before choosing.")
    r = start(L, "gift")
    r.straight(10); L.row(r, [(L_, SUB, 5), (R_, ADD, 10)])
    r.straight(4); coins(L, r, 5, 1.2, 10)
    r.turn(-30, 40)
    r.straight(10); L.row(r, [(L_, ADD, 10), (R_, SUB, 3)])
    r.straight(14)
    r.turn(40, 45)
    r.straight(8); L.row(r, [(L_, ADD, 5), (R_, MUL, 2)])
    r.straight(4); coins(L, r, 6, 1.2, 14)
    r.straight(4); L.key(r, -1.2)
    r.straight(12)
    r.turn(-30, 60)
    r.straight(10); L.row(r, [(L_, SUB, 3), (R_, ADD, 20)])
    r.straight(4); coins(L, r, 8, 0, 30)
    r.turn(20, 80)
    r.straight(40)
    L.finish(r)
    return L


def level_03():
    L = Level("level_03", "First jump: 40 mph clears the gap.")
    r = start(L)
    r.straight(10); L.row(r, [(L_, ADD, 10), (R_, SUB, 5)])
    r.straight(4); coins(L, r, 5, 1.2, 10)
    r.turn(30, 40)
    r.straight(10); L.row(r, [(L_, DIV, 2), (R_, MUL, 2)])
    r.straight(16)
    land = L.jump(r, "jump1", 40, gap=12)
    land.straight(4); coins(L, land, 6, 0, 24)
    land.turn(-30, 50)
    land.straight(30)
    L.key(land, -1.2)
    land.straight(40)
    L.finish(land)
    return L


def level_04():
    L = Level("level_04", "Chains: multiply, divide, and keep enough for the jump.")
    r = start(L)
    r.straight(10); L.row(r, [(L_, MUL, 2), (R_, DIV, 2)])
    r.straight(12)
    r.turn(35, 40)
    r.straight(8); L.row(r, [(L_, DIV, 1.5), (R_, MUL, 2)])
    r.straight(4); coins(L, r, 6, -1.2, 14)
    r.straight(6); L.row(r, [(L_, ADD, 5), (R_, MUL, 0.75)])
    r.straight(22)
    land = L.jump(r, "jump1", 50, gap=13)
    land.straight(10); L.row(land, [(L_, MUL, 0.5), (R_, DIV, 0.5)])
    land.straight(4); coins(L, land, 6, 1.2, 16)
    land.straight(6); L.key(land, -1.2)
    land.turn(-40, 60)
    land.straight(20); L.row(land, [(L_, DIV, 2), (R_, ADD, 10)])
    land.straight(30)
    land.turn(35, 60)
    land.straight(60)
    L.finish(land)
    return L


def level_05():
    L = Level("level_05", "Two jumps, the second needs twice the speed.")
    r = start(L)
    r.straight(10); L.row(r, [(L_, ADD, 10), (R_, SUB, 5)])
    r.straight(10); L.row(r, [(L_, SUB, 5), (R_, ADD, 15)])
    r.straight(16)
    a = L.jump(r, "jump1", 35, gap=11)
    a.straight(6); coins(L, a, 6, 0, 14)
    a.turn(30, 50)
    a.straight(10); L.row(a, [(L_, MUL, 2), (R_, ADD, 10)])
    a.straight(10); L.row(a, [(L_, DIV, 2), (R_, ADD, 5)])
    a.straight(20)
    b = L.jump(a, "jump2", 70, gap=16, drop=2)
    b.straight(6); coins(L, b, 8, -1.2, 20)
    b.straight(10); L.key(b, 1.2)
    b.turn(-30, 70)
    b.straight(40)
    L.finish(b)
    return L


def level_06():
    L = Level("level_06", "The road splits: the left branch pays more, then both join for the jump.")
    r = start(L, "gift")
    r.straight(10); L.row(r, [(L_, ADD, 10), (R_, SUB, 5)])
    r.straight(4); coins(L, r, 5, -1.2, 10)
    r.straight(10)
    branch = L.fork(r, "branch", side=L_, run=26)
    L.row(branch, [(F_, MUL, 2)], index=branch.marks["run"], offset=4.0)
    L.coin_row(branch, 8, 0.0, branch.marks["run"], branch.marks["runEnd"], 8.0, -1.0)
    L.key(branch, 0.0, index=branch.marks["runEnd"], offset=-3.0)
    L.row(r, [(L_, ADD, 10), (R_, ADD, 15)], index=r.marks["branch fork"], offset=branch.extent * 0.5)
    r.straight(10); L.row(r, [(L_, SUB, 10), (R_, MUL, 1.5)])
    r.straight(20)
    land = L.jump(r, "jump1", 50, gap=14)
    land.straight(4); coins(L, land, 6, 0, 20)
    land.turn(40, 60)
    land.straight(60)
    L.finish(land)
    return L


def level_07():
    L = Level("level_07", "Coin alley: rows of coins between the gates, a fork and two jumps.")
    r = start(L, "gift")
    r.straight(8); L.row(r, [(L_, ADD, 15), (R_, SUB, 5)])
    r.straight(3); coins(L, r, 6, -1.6, 12)
    r.straight(3); coins(L, r, 6, 1.6, 12)
    r.straight(6); L.row(r, [(L_, MUL, 2), (R_, ADD, 10)])
    r.straight(20)
    a = L.jump(r, "jump1", 45, gap=12)
    a.straight(6); coins(L, a, 8, 0, 18)
    a.straight(8)
    branch = L.fork(a, "shortcut", side="right", run=24)
    L.coin_row(branch, 10, 0.0, branch.marks["run"], branch.marks["runEnd"], 1.0, -1.0)
    L.key(branch, 0.0, index=branch.marks["runEnd"], offset=-2.0)
    L.row(a, [(L_, ADD, 20), (R_, ADD, 10)], index=a.marks["shortcut fork"], offset=branch.extent * 0.5)
    a.straight(8); L.row(a, [(L_, DIV, 2), (R_, MUL, 2)])
    a.straight(24)
    b = L.jump(a, "jump2", 80, gap=15, drop=1.5)
    b.straight(6); coins(L, b, 8, 0, 20)
    b.turn(30, 60)
    b.straight(60)
    L.finish(b)
    return L


def level_08():
    L = Level("level_08", "Upside down: dividing by a half doubles, multiplying by a half halves.")
    r = start(L)
    r.straight(10); L.row(r, [(L_, MUL, 0.5), (R_, DIV, 0.5)])
    r.straight(4); coins(L, r, 6, 1.2, 12)
    r.turn(-35, 40)
    r.straight(8); L.row(r, [(L_, DIV, 0.5), (R_, ADD, 5)])
    r.straight(10); L.row(r, [(L_, SUB, -10), (R_, SUB, 5)])
    r.straight(22)
    a = L.jump(r, "jump1", 60, gap=13)
    a.straight(8); coins(L, a, 6, -1.2, 14)
    a.straight(4); L.key(a, 1.2)
    a.turn(40, 50)
    a.straight(10); L.row(a, [(L_, MUL, 0.5), (R_, ADD, 20)])
    a.straight(10); L.row(a, [(L_, ADD, -10), (R_, DIV, 0.8)])
    a.straight(30)
    b = L.jump(a, "jump2", 90, gap=16)
    b.straight(70)
    L.finish(b)
    return L


def level_09():
    L = Level("level_09", "Two roads: each branch has its own gates; both meet before the big jump.")
    r = start(L)
    r.straight(10); L.row(r, [(L_, ADD, 10), (R_, SUB, 5)])
    r.straight(6)
    branch = L.fork(r, "high road", side=L_, run=30)
    L.row(branch, [(L_, MUL, 2), (R_, SUB, 3)], index=branch.marks["run"], offset=6.0)
    L.coin_row(branch, 6, 1.2, branch.marks["run"], branch.marks["runEnd"], 12.0, -2.0)
    L.row(r, [(L_, ADD, 10), (R_, MUL, 1.5)], index=r.marks["high road fork"], offset=branch.extent * 0.4)
    L.key(r, 0.0, index=r.marks["high road fork"], offset=branch.extent * 0.6)
    r.straight(8); L.row(r, [(L_, DIV, 2), (R_, ADD, 10)])
    r.straight(20)
    a = L.jump(r, "jump1", 45, gap=12)
    a.straight(6); coins(L, a, 6, 0, 14)
    a.turn(-30, 50)
    a.straight(6)
    branch2 = L.fork(a, "low road", side="right", run=24)
    L.row(branch2, [(F_, ADD, 25)], index=branch2.marks["run"], offset=6.0)
    L.row(a, [(L_, MUL, 1.5), (R_, DIV, 1.5)], index=a.marks["low road fork"], offset=branch2.extent * 0.5)
    a.straight(24)
    b = L.jump(a, "jump2", 70, gap=16, drop=2)
    b.straight(6); coins(L, b, 8, 0, 20)
    b.straight(50)
    L.finish(b)
    return L


def level_10():
    L = Level("level_10", "Three jumps, each faster than the last; subtractions lie in wait.")
    r = start(L)
    r.straight(8); L.row(r, [(L_, ADD, 20), (R_, SUB, 5)])
    r.straight(8); L.row(r, [(L_, SUB, 5), (R_, ADD, 10)])
    r.straight(18)
    a = L.jump(r, "jump1", 40, gap=11)
    a.straight(6); coins(L, a, 6, 1.2, 12)
    a.straight(6); L.row(a, [(L_, MUL, 2), (R_, SUB, 15)])
    a.turn(35, 45)
    a.straight(20)
    b = L.jump(a, "jump2", 70, gap=14)
    b.straight(8); L.row(b, [(L_, SUB, 30), (R_, ADD, 15)])
    b.straight(4); L.key(b, 1.2)
    b.straight(8); L.row(b, [(L_, MUL, 1.5), (R_, DIV, 1.5)])
    b.straight(26)
    c = L.jump(b, "jump3", 110, gap=18, drop=2)
    c.straight(6); coins(L, c, 10, 0, 30)
    c.turn(-30, 80)
    c.straight(60)
    c.turn(25, 90)
    c.straight(110)
    L.finish(c)
    return L


def level_11():
    L = Level("level_11", "Quick hands: rows close together, alternating sides.")
    r = start(L)
    r.straight(10); L.row(r, [(L_, ADD, 10), (R_, ADD, 5)])
    r.straight(7); L.row(r, [(L_, ADD, 5), (R_, ADD, 15)])
    r.straight(7); L.row(r, [(L_, MUL, 1.5), (R_, SUB, 5)])
    r.straight(7); L.row(r, [(L_, SUB, 5), (R_, ADD, 10)])
    r.straight(10)
    r.turn(-30, 40)
    r.straight(16)
    a = L.jump(r, "jump1", 50, gap=13)
    a.straight(6); coins(L, a, 6, -1.2, 12)
    a.straight(6)
    branch = L.fork(a, "detour", side=L_, run=22)
    L.row(branch, [(L_, DIV, 0.5), (R_, SUB, 20)], index=branch.marks["run"], offset=5.0)
    L.key(branch, -1.2, index=branch.marks["runEnd"], offset=-3.0)
    L.row(a, [(L_, ADD, 15), (R_, SUB, 10)], index=a.marks["detour fork"], offset=branch.extent * 0.5)
    a.straight(8); L.row(a, [(L_, SUB, 10), (R_, ADD, 15)])
    a.straight(7); L.row(a, [(L_, ADD, 10), (R_, DIV, 1.25)])
    a.turn(30, 50)
    a.straight(24)
    b = L.jump(a, "jump2", 90, gap=16)
    b.straight(6); coins(L, b, 8, 1.2, 20)
    b.turn(-25, 70)
    b.straight(60)
    b.turn(30, 80)
    b.straight(130)
    L.finish(b)
    return L


def level_12():
    L = Level("level_12", "Grand finale: forks, chains and three jumps to the last road.")
    r = start(L, "gift")
    r.straight(8); L.row(r, [(L_, MUL, 2), (R_, ADD, 10)])
    r.straight(7); L.row(r, [(L_, SUB, 10), (R_, ADD, 5)])
    r.straight(18)
    a = L.jump(r, "jump1", 35, gap=11)
    a.straight(6)
    branch = L.fork(a, "upper", side="right", run=24)
    L.row(branch, [(F_, MUL, 2)], index=branch.marks["run"], offset=4.0)
    L.coin_row(branch, 8, 0.0, branch.marks["run"], branch.marks["runEnd"], 8.0, -1.0)
    L.row(a, [(L_, ADD, 20), (R_, DIV, 2)], index=a.marks["upper fork"], offset=branch.extent * 0.5)
    a.straight(8); L.row(a, [(L_, ADD, 10), (R_, SUB, 10)])
    a.straight(22)
    b = L.jump(a, "jump2", 60, gap=14)
    b.straight(6); coins(L, b, 6, -1.2, 12)
    b.straight(4); L.key(b, 1.2)
    b.turn(30, 50)
    b.straight(8); L.row(b, [(L_, MUL, 1.5), (R_, DIV, 1.5)])
    b.straight(8); L.row(b, [(L_, SUB, 20), (R_, ADD, 20)])
    b.straight(26)
    c = L.jump(b, "jump3", 100, gap=18, drop=2)
    c.straight(6); coins(L, c, 10, 0, 30)
    c.turn(-30, 70)
    c.straight(60)
    L.finish(c)
    return L


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08, level_09, level_10,
          level_11, level_12]

if __name__ == "__main__":
    for make in LEVELS:
        make().write(OUT)
        print("wrote", make.__name__)
