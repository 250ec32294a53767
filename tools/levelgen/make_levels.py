#!/usr/bin/env python3
"""Writes the thirty level files of assets/levels/ (or of the folder given; then check them with the levelcheck tool:
`levelcheck --map DIR` draws each one from above).

Each level is a short script of path steps and elements; gate rows are lists of
(side, operation, gain). The comments give the speeds of the best choices (B) and of the worst
(W), from the start speed of 15 mph: the worst choices must crash at some jump of every level
with a switch, the best must clear them all.

The curve: a first ride of additions; red gates and a first jump; multiplications that beat
bigger additions; forks; halves and doubles; climbs and drops; hairpins; branches with jumps
of their own; rows that come quickly; narrow roads; long jumps; and finales of four and five
jumps. Three levels in a row share a theme (the game changes it every three levels), so
every theme comes round."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from track import Level  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels")
ADD, SUB, MUL, DIV = "Addition", "Substraction", "Multiplication", "Division"
L_, R_, F_ = "left", "right", "full"
FIRST_ROW = 6.0  # the first gates: under three seconds from the start


def start(level, kind="trophy", width=2.5):
    r = level.road("start", width=width)
    level.display = {"road": r, "at": 3.0, "lane": 0.0, "height": 1.2, "kind": kind}
    return r


def row(L, road, gap, *gates):
    road.straight(gap)
    L.row(road, list(gates))


def coins(L, road, count, lane, length, rise=0.0):
    """A row of coins along the next `length` units of straight road."""
    i0 = len(road.points) - 1
    road.straight(length, rise=rise)
    L.coin_row(road, count, lane, i0, len(road.points) - 1, 1.0, -1.0)


def key(L, road, lane, gap=10.0):
    road.straight(gap)
    L.key(road, lane)


# Rows after a level's last jump: small choices that keep the ride busy to the finish without
# taking the speed much higher.
LATE_ROWS = [
    [(L_, ADD, 5), (R_, SUB, 10)],
    [(L_, SUB, 10), (R_, ADD, 5)],
    [(L_, ADD, 5), (R_, DIV, 1.2)],
    [(L_, DIV, 1.5), (R_, ADD, 10)],
]


def cruise(L, road, length):
    """The last `length` units: sweeping bends, each with coins and a row, then the straight
    of the finisher."""
    n = int(L.name[-2:])
    sign = 1 if n % 2 else -1
    for i in range(max(1, int((length - 60) // 75))):
        road.turn(sign * 25, 90)
        sign = -sign
        road.straight(6)
        coins(L, road, 8, (-1.2, 0.0, 1.2)[(n + i) % 3], 18)
        row(L, road, 10, *LATE_ROWS[(n + i) % len(LATE_ROWS)])
    road.straight(60)


def fork_rows(L, road, branch, name, gates, share=0.5):
    """A row on the main road beside a fork."""
    L.row(road, gates, index=road.marks[name + " fork"], offset=branch.extent * share)


# ---- onboarding ---------------------------------------------------------------------------

def level_01():
    L = Level("level_01", "First ride: steer into the bigger number.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 10), (R_, ADD, 20))           # B35 W25
    r.straight(4); coins(L, r, 5, 1.2, 10)
    r.turn(25, 45)
    row(L, r, 8, (L_, ADD, 20), (R_, ADD, 10))                   # B55 W35
    r.straight(4); coins(L, r, 6, -1.2, 14)
    r.turn(-35, 50)
    row(L, r, 12, (L_, ADD, 15), (R_, ADD, 25))                  # B80 W50
    r.straight(4); coins(L, r, 8, 1.2, 24)
    r.turn(30, 60)
    row(L, r, 12, (L_, ADD, 30), (R_, ADD, 10))                  # B110 W60
    r.straight(4); coins(L, r, 10, 0, 40)
    r.turn(-25, 80)
    cruise(L, r, 150)
    L.finish(r)
    return L


def level_02():
    L = Level("level_02", "Red slows you down: read the labels. The jump needs 40 mph.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, ADD, 5))            # B35 W20
    r.straight(4); coins(L, r, 5, -1.2, 10)
    r.turn(-25, 45)
    row(L, r, 10, (L_, SUB, 5), (R_, ADD, 15))                   # B50 W15
    r.straight(4); coins(L, r, 6, 1.2, 12)
    row(L, r, 12, (L_, ADD, 10), (R_, SUB, 5))                    # B60 W10
    r.straight(16)
    a = L.jump(r, "jump1", 40, gap=11)
    a.straight(4); coins(L, a, 8, 0, 20)
    a.turn(30, 50)
    row(L, a, 12, (L_, SUB, 10), (R_, ADD, 20))                  # B80
    a.straight(4); key(L, a, -1.2)
    a.straight(4); coins(L, a, 8, 1.2, 24)
    a.turn(-25, 70)
    cruise(L, a, 160)
    L.finish(a)
    return L


def level_03():
    L = Level("level_03", "Times two: a multiplication can beat a bigger addition - or not.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 10), (R_, MUL, 2))            # 25 or 30: B30 W25
    r.straight(4); coins(L, r, 5, 1.2, 10)
    row(L, r, 6, (L_, MUL, 2), (R_, ADD, 20))                    # 60 or 50: B60 W45
    r.turn(30, 45)
    row(L, r, 12, (L_, ADD, 25), (R_, MUL, 1.5))                 # 85 or 90: B90 W67.5
    r.straight(4); coins(L, r, 6, -1.2, 14)
    r.straight(12)
    a = L.jump(r, "jump1", 80, gap=13)
    a.straight(4); coins(L, a, 8, 0, 20)
    a.turn(-35, 55)
    row(L, a, 12, (L_, ADD, 10), (R_, SUB, 10))                  # B100
    a.straight(4); key(L, a, 1.2)
    a.turn(25, 70)
    cruise(L, a, 200)
    L.finish(a)
    return L


# ---- desert: forks and halves -------------------------------------------------------------

def level_04():
    L = Level("level_04", "The road forks: the left branch pays more, then both meet before the big jump.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, SUB, 5))            # B35 W10
    r.straight(4); coins(L, r, 5, -1.2, 10)
    row(L, r, 8, (L_, MUL, 2), (R_, ADD, 5))                     # B70 W15
    r.straight(10)
    a = L.jump(r, "jump1", 40, gap=11)
    a.straight(4); coins(L, a, 5, 0, 10)
    b = L.fork(a, "branch", side=L_, run=26)
    L.row(b, [(F_, MUL, 1.5)], index=b.marks["run"], offset=4.0)  # B105
    L.coin_row(b, 8, 0.0, b.marks["run"], b.marks["runEnd"], 8.0, -1.0)
    L.key(b, 0.0, index=b.marks["runEnd"], offset=-3.0)
    fork_rows(L, a, b, "branch", [(L_, ADD, 10), (R_, ADD, 15)])  # main: 85
    row(L, a, 12, (L_, SUB, 10), (R_, ADD, 20))                   # B125
    a.straight(18)
    c = L.jump(a, "jump2", 100, gap=15)
    c.straight(4); coins(L, c, 8, 0, 20)
    c.turn(40, 60)
    cruise(L, c, 270)
    L.finish(c)
    return L


def level_05():
    L = Level("level_05", "Two jumps: the second needs more than twice the first.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, MUL, 2))            # 35 or 30: B35 W30
    row(L, r, 10, (L_, SUB, 5), (R_, ADD, 15))                   # B50 W25
    r.straight(14)
    a = L.jump(r, "jump1", 40, gap=11)
    a.straight(4); coins(L, a, 6, 0, 14)
    a.turn(30, 50)
    row(L, a, 12, (L_, MUL, 2), (R_, ADD, 20))                   # B100
    a.straight(4); coins(L, a, 6, 1.2, 14)
    row(L, a, 12, (L_, DIV, 2), (R_, ADD, 10))                    # B110
    a.straight(18)
    b = L.jump(a, "jump2", 100, gap=16, drop=2)
    b.straight(4); coins(L, b, 8, -1.2, 20)
    b.straight(6); L.key(b, 1.2)
    b.turn(-30, 70)
    cruise(L, b, 310)
    L.finish(b)
    return L


def level_06():
    L = Level("level_06", "Halves: x0.5 halves the speed, /0.5 doubles it.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, ADD, 15), (R_, ADD, 5))            # B30 W20
    r.straight(4); coins(L, r, 5, 1.2, 10)
    row(L, r, 8, (L_, DIV, 0.5), (R_, MUL, 0.5))                 # B60 W10
    r.straight(12)
    a = L.jump(r, "jump1", 50, gap=13)
    a.straight(4); coins(L, a, 6, -1.2, 14)
    a.turn(-35, 45)
    row(L, a, 12, (L_, MUL, 0.5), (R_, ADD, 20))                 # B80
    row(L, a, 12, (L_, DIV, 0.5), (R_, DIV, 2))                   # B160
    a.turn(40, 55)
    row(L, a, 12, (L_, SUB, 10), (R_, ADD, 10))                  # B170
    a.straight(4); key(L, a, -1.2)
    a.straight(20)
    b = L.jump(a, "jump2", 120, gap=17)
    b.straight(4); coins(L, b, 10, 0, 30)
    cruise(L, b, 400)
    L.finish(b)
    return L


# ---- alpine: climbs, drops, hairpins ------------------------------------------------------

def level_07():
    L = Level("level_07", "Up the mountain: the road climbs to a jump that drops into the valley.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, MUL, 2), (R_, ADD, 10))            # B30 W25
    r.straight(4); coins(L, r, 6, -1.2, 14, rise=1.5)
    r.straight(10, rise=2.0); L.row(r, [(L_, ADD, 20), (R_, SUB, 5)])   # B50 W20
    r.turn(40, 45, rise=3.0)
    r.straight(10, rise=1.5); L.row(r, [(L_, MUL, 2), (R_, DIV, 2)])    # B100 W10
    r.straight(4); coins(L, r, 6, 1.2, 14, rise=1.0)
    r.straight(12)
    a = L.jump(r, "jump1", 70, gap=15, drop=6)
    a.straight(4); coins(L, a, 8, 0, 20, rise=-1.5)
    a.turn(-45, 60, rise=-2.0)
    row(L, a, 10, (L_, ADD, 30), (R_, MUL, 1.2))                 # B130
    a.straight(4); key(L, a, 1.2)
    a.straight(60, rise=-4.0)
    a.turn(30, 80)
    cruise(L, a, 240)
    L.finish(a)
    return L


def level_08():
    L = Level("level_08", "High road, low road: the left branch has a jump of its own.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, ADD, 5))            # B35 W20
    row(L, r, 10, (L_, ADD, 10), (R_, MUL, 2))                   # B70 W30
    r.straight(6)
    b = L.branch_out(r, "high road", side=L_)
    b.straight(4); L.row(b, [(F_, MUL, 1.5)])                    # branch: 105
    b.straight(8)
    land = L.jump(b, "branch jump", 80, gap=12)
    land.straight(4); coins(L, land, 6, 0, 12)
    L.key(land, 0.0)
    L.branch_in(b, land)
    fork_rows(L, r, b, "high road", [(L_, ADD, 10), (R_, ADD, 20)], 0.4)  # main: 90, W40
    row(L, r, 12, (L_, SUB, 20), (R_, ADD, 15))                   # B120 W20
    r.straight(18)
    a = L.jump(r, "jump1", 90, gap=15)
    a.straight(4); coins(L, a, 8, 0, 20)
    a.turn(35, 60)
    cruise(L, a, 350)
    L.finish(a)
    return L


def level_09():
    L = Level("level_09", "Switchbacks: two hairpins down the mountain, a jump between them.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, MUL, 2))            # 35 or 30: B35 W30
    row(L, r, 10, (L_, MUL, 2), (R_, SUB, 10))                   # B70 W20
    r.straight(6)
    r.turn(180, 16, rise=-3.0)
    row(L, r, 12, (L_, ADD, 20), (R_, SUB, 10))                   # B90 W10
    r.straight(10)
    a = L.jump(r, "jump1", 60, gap=14, drop=3)
    a.straight(4); coins(L, a, 6, 1.2, 14, rise=-1.0)
    row(L, a, 12, (L_, DIV, 1.5), (R_, MUL, 1.5))                 # B135
    a.straight(6)
    a.turn(-180, 18, rise=-3.0)
    a.straight(10); coins(L, a, 6, -1.2, 12)
    row(L, a, 12, (L_, ADD, 20), (R_, SUB, 10))                   # B155
    a.straight(4); key(L, a, -1.2)
    a.turn(40, 60)
    cruise(L, a, 380)
    L.finish(a)
    return L


# ---- night: quick rows and three jumps ----------------------------------------------------

def level_10():
    L = Level("level_10", "Quick hands: rows come close, the good side changes every time.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, ADD, 10))           # B35 W25
    row(L, r, 7, (L_, ADD, 5), (R_, ADD, 15))                    # B50 W30
    row(L, r, 12, (L_, MUL, 1.5), (R_, SUB, 5))                   # B75 W25
    row(L, r, 12, (L_, SUB, 5), (R_, ADD, 15))                    # B90 W20
    r.straight(8)
    r.turn(-30, 45)
    r.straight(12)
    a = L.jump(r, "jump1", 70, gap=13)
    a.straight(4); coins(L, a, 6, -1.2, 12)
    row(L, a, 12, (L_, ADD, 15), (R_, SUB, 10))                   # B105
    row(L, a, 12, (L_, SUB, 10), (R_, ADD, 15))                   # B120
    row(L, a, 12, (L_, ADD, 10), (R_, DIV, 1.25))                 # B130
    a.straight(4); key(L, a, 1.2)
    a.turn(30, 55)
    a.straight(20)
    b = L.jump(a, "jump2", 110, gap=16)
    b.straight(4); coins(L, b, 8, 1.2, 20)
    b.turn(-25, 70)
    cruise(L, b, 380)
    L.finish(b)
    return L


def level_11():
    L = Level("level_11", "Three jumps, each faster than the last; subtractions lie in wait.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, SUB, 5))            # B35 W10
    row(L, r, 8, (L_, SUB, 5), (R_, ADD, 10))                    # B45 W5
    r.straight(14)
    a = L.jump(r, "jump1", 40, gap=11)
    a.straight(4); coins(L, a, 6, 1.2, 12)
    row(L, a, 12, (L_, MUL, 2), (R_, SUB, 15))                    # B90
    a.turn(35, 45)
    a.straight(16)
    b = L.jump(a, "jump2", 80, gap=14)
    row(L, b, 12, (L_, SUB, 30), (R_, ADD, 15))                   # B105
    b.straight(4); key(L, b, 1.2)
    row(L, b, 12, (L_, MUL, 1.5), (R_, DIV, 1.5))                 # B157.5
    b.straight(20)
    c = L.jump(b, "jump3", 140, gap=18, drop=2)
    c.straight(4); coins(L, c, 10, 0, 30)
    c.turn(-30, 80)
    c.straight(120)
    c.turn(25, 90)
    cruise(L, c, 270)
    L.finish(c)
    return L


def level_12():
    L = Level("level_12", "Two roads: each branch has its own gates; both meet before the big jump.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, SUB, 5))            # B35 W10
    row(L, r, 8, (L_, MUL, 2), (R_, ADD, 10))                    # B70 W20
    r.straight(10)
    a0 = L.jump(r, "jump1", 50, gap=12)
    a0.straight(6)
    b = L.fork(a0, "high road", side=L_, run=30)
    L.row(b, [(L_, MUL, 2), (R_, SUB, 3)], index=b.marks["run"], offset=6.0)   # branch: 140
    L.coin_row(b, 6, 1.2, b.marks["run"], b.marks["runEnd"], 12.0, -2.0)
    fork_rows(L, a0, b, "high road", [(L_, ADD, 10), (R_, MUL, 1.5)], 0.4)    # main: 105
    L.key(a0, 0.0, index=a0.marks["high road fork"], offset=b.extent * 0.6)
    row(L, a0, 12, (L_, DIV, 2), (R_, ADD, 10))                   # B150
    a0.straight(16)
    a = L.jump(a0, "jump2", 100, gap=14)
    a.straight(4); coins(L, a, 6, 0, 14)
    a.turn(-30, 50)
    a.straight(6)
    b2 = L.fork(a, "low road", side=R_, run=24)
    L.row(b2, [(F_, ADD, 40)], index=b2.marks["run"], offset=6.0)              # branch: 190
    fork_rows(L, a, b2, "low road", [(L_, MUL, 1.2), (R_, DIV, 1.5)])         # main: 180
    a.straight(20)
    c = L.jump(a, "jump3", 150, gap=18, drop=2)
    c.straight(4); coins(L, c, 8, 0, 20)
    cruise(L, c, 400)
    L.finish(c)
    return L


# ---- meadow again: subtler numbers, quick rows, a long jump -------------------------------

def level_13():
    L = Level("level_13", "Bigger or smaller: /0.8 speeds you up, x0.75 slows you down.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 25), (R_, MUL, 2))            # 40 or 30: B40 W30
    r.straight(4); coins(L, r, 5, -1.2, 10)
    row(L, r, 8, (L_, MUL, 0.75), (R_, DIV, 0.8))                # B50 W22.5
    r.straight(12)
    a = L.jump(r, "jump1", 45, gap=12)
    a.straight(4); coins(L, a, 6, 1.2, 14)
    a.turn(-30, 50)
    row(L, a, 12, (L_, DIV, 0.5), (R_, MUL, 1.5))                # B100
    row(L, a, 12, (L_, MUL, 0.8), (R_, DIV, 0.8))                 # B125
    a.straight(4); key(L, a, 1.2)
    a.turn(35, 60)
    a.straight(16)
    b = L.jump(a, "jump2", 110, gap=16)
    b.straight(4); coins(L, b, 8, 0, 24)
    row(L, b, 12, (L_, DIV, 1.25), (R_, MUL, 1.2))                # B150
    b.turn(-25, 80)
    cruise(L, b, 450)
    L.finish(b)
    return L


def level_14():
    L = Level("level_14", "Quick hands again: six rows in a row, then a jump that needs them all.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, ADD, 10), (R_, ADD, 20))           # B35 W25
    row(L, r, 8, (L_, ADD, 15), (R_, SUB, 5))                    # B50 W20
    row(L, r, 12, (L_, SUB, 5), (R_, MUL, 1.5))                   # B75 W15
    row(L, r, 12, (L_, ADD, 25), (R_, SUB, 5))                    # B100 W10
    row(L, r, 12, (L_, MUL, 1.2), (R_, ADD, 10))                  # B120 W15
    row(L, r, 12, (L_, SUB, 5), (R_, ADD, 10))                    # B130 W7
    r.straight(14)
    a = L.jump(r, "jump1", 120, gap=15)
    a.straight(4); coins(L, a, 8, 0, 20)
    a.turn(35, 55)
    row(L, a, 12, (L_, DIV, 2), (R_, MUL, 1.5))                  # B195
    a.straight(4); key(L, a, -1.2)
    a.straight(16)
    b = L.jump(a, "jump2", 180, gap=18)
    b.straight(4); coins(L, b, 10, 0, 30)
    b.turn(-30, 80)
    cruise(L, b, 570)
    L.finish(b)
    return L


def level_15():
    L = Level("level_15", "Long jump: the widest gap yet; a branch on the right makes it easy.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, MUL, 2), (R_, ADD, 10))            # B30 W25
    row(L, r, 8, (L_, ADD, 30), (R_, SUB, 5))                    # B60 W20
    r.straight(10)
    a = L.jump(r, "jump1", 50, gap=12)
    a.straight(4); coins(L, a, 6, 0, 14)
    row(L, a, 12, (L_, MUL, 2), (R_, ADD, 10))                    # B120
    a.straight(6)
    b = L.fork(a, "fast lane", side=R_, run=24)
    L.row(b, [(F_, MUL, 1.5)], index=b.marks["run"], offset=4.0)  # branch: 180
    L.coin_row(b, 8, 0.0, b.marks["run"], b.marks["runEnd"], 8.0, -1.0)
    fork_rows(L, a, b, "fast lane", [(L_, ADD, 30), (R_, ADD, 20)])  # main: 150
    a.straight(18)
    c = L.jump(a, "long jump", 150, gap=26, drop=3, ramp=10, angle=20)
    c.straight(4); coins(L, c, 10, 0, 30)
    c.straight(6); L.key(c, 1.2)
    c.turn(30, 80)
    cruise(L, c, 570)
    L.finish(c)
    return L


# ---- desert again: dunes, forks on both sides, saving up ----------------------------------

def level_16():
    L = Level("level_16", "Dunes: up and down, and jumps off the crests.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, MUL, 2))            # B35 W30
    r.straight(12, rise=3.0); L.row(r, [(L_, MUL, 2), (R_, SUB, 10)])   # B70 W20
    r.straight(14, rise=-2.0)
    r.straight(10, rise=2.0)
    a = L.jump(r, "crest1", 60, gap=14, drop=4)
    a.straight(14, rise=3.0); L.row(a, [(L_, ADD, 30), (R_, DIV, 2)])   # B100
    a.straight(4); coins(L, a, 6, 0, 12, rise=1.5)
    a.straight(8, rise=1.0)
    b = L.jump(a, "crest2", 90, gap=15, drop=5)
    b.straight(12, rise=-2.0); L.row(b, [(L_, MUL, 1.5), (R_, SUB, 20)])  # B150
    b.straight(4); key(L, b, -1.2)
    b.turn(35, 60, rise=2.0)
    b.straight(10, rise=2.0)
    c = L.jump(b, "crest3", 140, gap=18, drop=4)
    c.straight(4); coins(L, c, 10, 0, 30, rise=-2.0)
    c.straight(60, rise=3.0)
    c.straight(60, rise=-3.0)
    cruise(L, c, 320)
    L.finish(c)
    return L


def level_17():
    L = Level("level_17", "Left, then right: a branch on each side, each with its prize.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, ADD, 10))           # B35 W25
    row(L, r, 8, (L_, MUL, 2), (R_, SUB, 5))                     # B70 W20
    r.straight(10)
    a = L.jump(r, "jump1", 50, gap=12)
    a.straight(6)
    b = L.fork(a, "left branch", side=L_, run=26)
    L.row(b, [(F_, MUL, 1.5)], index=b.marks["run"], offset=4.0)  # branch: 105
    L.key(b, 0.0, index=b.marks["runEnd"], offset=-3.0)
    fork_rows(L, a, b, "left branch", [(L_, ADD, 20), (R_, ADD, 10)])  # main: 90
    a.straight(6); coins(L, a, 6, 1.2, 14)
    b2 = L.fork(a, "right branch", side=R_, run=26)
    L.row(b2, [(F_, ADD, 40)], index=b2.marks["run"], offset=4.0)       # branch: 145
    L.coin_row(b2, 10, 0.0, b2.marks["run"], b2.marks["runEnd"], 8.0, -1.0)
    fork_rows(L, a, b2, "right branch", [(L_, ADD, 20), (R_, SUB, 10)])  # main: 125
    a.straight(18)
    c = L.jump(a, "jump2", 120, gap=17)
    c.straight(4); coins(L, c, 8, 0, 20)
    c.turn(-30, 70)
    cruise(L, c, 540)
    L.finish(c)
    return L


def level_18():
    L = Level("level_18", "Saving up: the last jump needs 160 mph, and only the best of every row gets there.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, MUL, 2))            # 35 or 30: B35 W30
    row(L, r, 8, (L_, MUL, 2), (R_, ADD, 30))                    # 70 or 65: B70 W60
    r.straight(10)
    a = L.jump(r, "jump1", 65, gap=13)
    a.straight(4); coins(L, a, 6, -1.2, 14)
    a.turn(30, 50)
    row(L, a, 12, (L_, ADD, 40), (R_, MUL, 1.5))                 # 110 or 105: B110
    row(L, a, 12, (L_, MUL, 1.5), (R_, ADD, 50))                  # 165 or 160: B165
    a.straight(4); key(L, a, 1.2)
    a.straight(18)
    b = L.jump(a, "jump2", 160, gap=20)
    b.straight(4); coins(L, b, 10, 0, 30)
    b.turn(-30, 80)
    cruise(L, b, 570)
    L.finish(b)
    return L


# ---- alpine again: hairpins, a narrow pass, an avalanche of red ---------------------------

def level_19():
    L = Level("level_19", "Switchback pass: three hairpins, a jump after each of the first two.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, ADD, 5))            # B35 W20
    row(L, r, 8, (L_, SUB, 5), (R_, MUL, 2))                     # B70 W15
    r.straight(6)
    r.turn(180, 16, rise=-2.5)
    r.straight(8)
    a = L.jump(r, "jump1", 60, gap=12, drop=2)
    row(L, a, 10, (L_, MUL, 1.5), (R_, ADD, 20))                  # B105
    a.straight(6)
    a.turn(-180, 16, rise=-2.5)
    row(L, a, 12, (L_, ADD, 30), (R_, SUB, 10))                   # B135
    a.straight(6)
    b = L.jump(a, "jump2", 120, gap=15, drop=2)
    b.straight(8); coins(L, b, 6, 0.0, 12)
    b.straight(10)
    b.turn(180, 18, rise=-2.5)
    row(L, b, 12, (L_, DIV, 2), (R_, MUL, 1.2))                   # B162
    b.straight(4); key(L, b, -1.2)
    b.turn(-40, 60)
    cruise(L, b, 570)
    L.finish(b)
    return L


def level_20():
    L = Level("level_20", "Narrow pass: a narrow road, and rows that come quickly.")
    w = 1.8
    r = start(L, width=w)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, SUB, 5))            # B35 W10
    row(L, r, 6, (L_, SUB, 5), (R_, MUL, 2))                     # B70 W5
    row(L, r, 12, (L_, ADD, 20), (R_, ADD, 5))                    # B90 W10
    r.straight(10)
    a = L.jump(r, "jump1", 80, gap=13)
    a.straight(4); coins(L, a, 6, 0, 12)
    a.turn(-30, 45)
    row(L, a, 12, (L_, MUL, 1.5), (R_, ADD, 30))                  # B135
    row(L, a, 12, (L_, SUB, 20), (R_, ADD, 15))                   # B150
    row(L, a, 12, (L_, ADD, 20), (R_, DIV, 1.5))                  # B170
    a.straight(4); key(L, a, 0.8)
    a.turn(30, 55)
    a.straight(14)
    b = L.jump(a, "jump2", 160, gap=18)
    b.straight(4); coins(L, b, 8, 0, 24)
    cruise(L, b, 590)
    L.finish(b)
    return L


def level_21():
    L = Level("level_21", "Avalanche: red gates everywhere; find the one good lane of each row.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, SUB, 5), (R_, ADD, 25))            # B40 W10
    row(L, r, 7, (L_, ADD, 30), (R_, DIV, 2))                    # B70 W5
    r.straight(10)
    a = L.jump(r, "jump1", 60, gap=12)
    row(L, a, 10, (L_, SUB, 20), (R_, MUL, 2))                    # B140
    row(L, a, 12, (L_, DIV, 1.5), (R_, SUB, 10))                  # B130
    row(L, a, 12, (L_, MUL, 1.5), (R_, DIV, 2))                   # B195
    a.straight(4); coins(L, a, 6, -1.2, 12)
    a.turn(35, 55)
    row(L, a, 12, (L_, SUB, 10), (R_, DIV, 1.2))                  # B185
    row(L, a, 12, (L_, ADD, 20), (R_, MUL, 0.8))                  # B205
    a.straight(4); key(L, a, 1.2)
    a.straight(14)
    b = L.jump(a, "jump2", 170, gap=19, drop=3)
    b.straight(4); coins(L, b, 10, 0, 30)
    b.turn(-30, 80)
    cruise(L, b, 700)
    L.finish(b)
    return L


# ---- night again: forks with jumps, chains, the gauntlet ----------------------------------

def level_22():
    L = Level("level_22", "Night forks: the branch jumps over the main road's red gates.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, SUB, 5))            # B35 W10
    row(L, r, 8, (L_, MUL, 2), (R_, ADD, 10))                    # B70 W20
    r.straight(10)
    a = L.jump(r, "jump1", 50, gap=12)
    a.straight(6)
    b = L.branch_out(a, "upper", side=R_)
    b.straight(4); L.row(b, [(F_, MUL, 1.5)])                    # branch: 105
    b.straight(8)
    land = L.jump(b, "branch jump", 100, gap=12)
    land.straight(4); coins(L, land, 6, 0, 12)
    L.key(land, 0.0)
    L.branch_in(b, land)
    fork_rows(L, a, b, "upper", [(L_, SUB, 10), (R_, ADD, 20)], 0.5)  # main: 90
    row(L, a, 12, (L_, MUL, 1.5), (R_, ADD, 30))                  # B157.5
    a.straight(16)
    c = L.jump(a, "jump2", 130, gap=17)
    c.straight(4); coins(L, c, 8, 0, 20)
    c.turn(30, 70)
    cruise(L, c, 580)
    L.finish(c)
    return L


def level_23():
    L = Level("level_23", "Chain reaction: multiply and divide, row after row.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, MUL, 2), (R_, DIV, 2))             # B30 W7.5
    row(L, r, 8, (L_, DIV, 0.5), (R_, MUL, 0.5))                 # B60 W3.75
    r.straight(10)
    a = L.jump(r, "jump1", 50, gap=12)
    a.straight(4); coins(L, a, 6, 1.2, 12)
    row(L, a, 12, (L_, MUL, 1.5), (R_, DIV, 1.5))                 # B90
    row(L, a, 12, (L_, DIV, 0.75), (R_, MUL, 0.75))               # B120
    a.turn(-30, 50)
    row(L, a, 12, (L_, MUL, 0.5), (R_, DIV, 0.625))               # B192
    a.straight(4); key(L, a, -1.2)
    a.straight(16)
    b = L.jump(a, "jump2", 180, gap=19)
    b.straight(4); coins(L, b, 8, 0, 24)
    row(L, b, 12, (L_, DIV, 1.2), (R_, MUL, 1.25))                # B240
    b.turn(25, 80)
    cruise(L, b, 760)
    L.finish(b)
    return L


def level_24():
    L = Level("level_24", "The gauntlet: four jumps, each a little faster.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, SUB, 5))            # B35 W10
    r.straight(10)
    a = L.jump(r, "jump1", 30, gap=10)
    row(L, a, 10, (L_, MUL, 2), (R_, ADD, 20))                    # B70
    a.straight(12)
    b = L.jump(a, "jump2", 60, gap=13)
    row(L, b, 10, (L_, ADD, 40), (R_, SUB, 20))                   # B110
    b.straight(4); coins(L, b, 6, 1.2, 12)
    b.turn(-35, 55)
    row(L, b, 12, (L_, MUL, 1.5), (R_, DIV, 1.5))                 # B165
    b.straight(12)
    c = L.jump(b, "jump3", 150, gap=17)
    c.straight(4); key(L, c, -1.2)
    row(L, c, 12, (L_, SUB, 30), (R_, ADD, 40))                   # B205
    c.straight(4); coins(L, c, 6, 0, 12)
    c.turn(30, 60)
    c.straight(12)
    d = L.jump(c, "jump4", 200, gap=20, drop=3)
    d.straight(4); coins(L, d, 10, 0, 30)
    cruise(L, d, 700)
    L.finish(d)
    return L


# ---- meadow, last round: drops, key hunts, precision --------------------------------------

def level_25():
    L = Level("level_25", "Sky ride: jumps off the cliffs, long falls to the roads below.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, ADD, 25), (R_, ADD, 5))            # B40 W20
    row(L, r, 8, (L_, MUL, 2), (R_, SUB, 10))                    # B80 W10
    r.straight(10)
    a = L.jump(r, "cliff1", 70, gap=16, drop=8)
    a.straight(4); coins(L, a, 6, 0, 14)
    row(L, a, 12, (L_, ADD, 30), (R_, MUL, 1.25))                 # B110
    a.turn(35, 55)
    a.straight(14)
    b = L.jump(a, "cliff2", 100, gap=18, drop=10)
    row(L, b, 12, (L_, DIV, 2), (R_, MUL, 1.5))                   # B165
    b.straight(4); key(L, b, 1.2)
    b.straight(12)
    c = L.jump(b, "cliff3", 150, gap=20, drop=12)
    c.straight(4); coins(L, c, 10, 0, 30)
    c.turn(-30, 80)
    cruise(L, c, 630)
    L.finish(c)
    return L


def level_26():
    L = Level("level_26", "Key hunt: keys wait behind the jumps of two branches.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, SUB, 5))            # B35 W10
    row(L, r, 8, (L_, MUL, 2), (R_, ADD, 10))                    # B70 W20
    r.straight(10)
    a = L.jump(r, "jump1", 50, gap=12)
    a.straight(6)
    b = L.branch_out(a, "first branch", side=L_)
    b.straight(4); L.row(b, [(F_, ADD, 30)])                     # branch: 100
    b.straight(6)
    land = L.jump(b, "first branch jump", 90, gap=12)
    L.key(land, 0.0, offset=3.0)
    land.straight(8)
    L.branch_in(b, land)
    fork_rows(L, a, b, "first branch", [(L_, ADD, 20), (R_, SUB, 10)])   # main: 90
    row(L, a, 12, (L_, MUL, 1.5), (R_, ADD, 20))                  # B150
    a.straight(6)
    b2 = L.branch_out(a, "second branch", side=R_)
    b2.straight(4); L.row(b2, [(F_, MUL, 1.2)])                  # branch: 180
    b2.straight(6)
    land2 = L.jump(b2, "second branch jump", 150, gap=14)
    L.key(land2, 0.0, offset=3.0)
    land2.straight(8)
    L.branch_in(b2, land2)
    fork_rows(L, a, b2, "second branch", [(L_, ADD, 10), (R_, SUB, 20)])  # main: 160
    a.straight(16)
    c = L.jump(a, "jump2", 150, gap=18)
    c.straight(4); coins(L, c, 10, 0, 30)
    cruise(L, c, 650)
    L.finish(c)
    return L


def level_27():
    L = Level("level_27", "Precision: a narrow road that bends left and right, rows in the bends.")
    w = 1.8
    r = start(L, "gift", width=w)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, MUL, 2))            # B35 W30
    r.turn(-30, 40)
    row(L, r, 4, (L_, MUL, 2), (R_, SUB, 10))                    # B70 W20
    r.turn(50, 40)
    row(L, r, 12, (L_, SUB, 10), (R_, ADD, 30))                   # B100 W10
    r.straight(8)
    a = L.jump(r, "jump1", 90, gap=14)
    a.turn(-45, 45)
    row(L, a, 12, (L_, MUL, 1.5), (R_, DIV, 2))                   # B150
    a.turn(45, 45)
    row(L, a, 12, (L_, ADD, 10), (R_, MUL, 1.2))                  # B180
    a.straight(4); key(L, a, -0.8)
    a.turn(-30, 50)
    a.straight(12)
    b = L.jump(a, "jump2", 170, gap=19)
    b.straight(4); coins(L, b, 8, 0, 24)
    b.turn(30, 80)
    cruise(L, b, 700)
    L.finish(b)
    return L


# ---- desert, the last three: canyons, everything, the finale ------------------------------

def level_28():
    L = Level("level_28", "Canyon run: bends between the walls, jumps over the canyons.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 25), (R_, SUB, 5))            # B40 W10
    r.turn(35, 40)
    row(L, r, 6, (L_, MUL, 2), (R_, ADD, 10))                    # B80 W20
    r.turn(-35, 40)
    r.straight(8)
    a = L.jump(r, "canyon1", 70, gap=16, drop=2)
    a.turn(-40, 50)
    row(L, a, 12, (L_, ADD, 40), (R_, MUL, 1.25))                 # B120
    a.turn(40, 50)
    a.straight(4); coins(L, a, 6, 1.2, 12)
    a.straight(8)
    b = L.jump(a, "canyon2", 110, gap=18, drop=2)
    b.turn(35, 50)
    row(L, b, 12, (L_, MUL, 1.5), (R_, SUB, 30))                  # B180
    b.straight(4); key(L, b, -1.2)
    b.turn(-35, 50)
    b.straight(10)
    c = L.jump(b, "canyon3", 170, gap=21, drop=3)
    c.straight(4); coins(L, c, 10, 0, 30)
    c.turn(25, 90)
    cruise(L, c, 730)
    L.finish(c)
    return L


def level_29():
    L = Level("level_29", "Everything at once: chains, a branch with a jump, hairpins and three jumps.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, MUL, 2), (R_, ADD, 20))            # 30 or 35: B35 W30
    row(L, r, 7, (L_, SUB, 10), (R_, MUL, 2))                    # B70 W20
    r.straight(10)
    a = L.jump(r, "jump1", 60, gap=13)
    a.straight(6)
    b = L.branch_out(a, "shortcut", side=L_)
    b.straight(4); L.row(b, [(F_, MUL, 1.5)])                    # branch: 105
    b.straight(6)
    land = L.jump(b, "shortcut jump", 100, gap=12)
    L.key(land, 0.0, offset=3.0)
    land.straight(6)
    L.branch_in(b, land)
    fork_rows(L, a, b, "shortcut", [(L_, ADD, 20), (R_, DIV, 2)])  # main: 90
    row(L, a, 12, (L_, ADD, 30), (R_, MUL, 1.25))                 # B135
    a.straight(6)
    a.turn(180, 18, rise=-3.0)
    row(L, a, 12, (L_, MUL, 1.5), (R_, SUB, 30))                  # B202.5
    a.straight(4); coins(L, a, 6, -1.2, 12)
    a.straight(8)
    c = L.jump(a, "jump2", 190, gap=19, drop=2)
    c.turn(-35, 55)
    row(L, c, 12, (L_, DIV, 1.5), (R_, ADD, 40))                  # B242.5
    c.straight(4); coins(L, c, 8, 0, 20)
    c.straight(10)
    d = L.jump(c, "jump3", 230, gap=22, drop=3)
    d.straight(4); coins(L, d, 10, 0, 30)
    cruise(L, d, 760)
    L.finish(d)
    return L


def level_30():
    L = Level("level_30", "Grand finale: five jumps, a branch to the top speed, the longest road.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 25), (R_, MUL, 2))            # B40 W30
    row(L, r, 7, (L_, MUL, 2), (R_, SUB, 10))                    # B80 W20
    r.straight(8)
    a = L.jump(r, "jump1", 70, gap=13)
    row(L, a, 10, (L_, ADD, 30), (R_, DIV, 2))                    # B110
    a.straight(10)
    b = L.jump(a, "jump2", 100, gap=15)
    b.straight(4); coins(L, b, 6, 0, 12)
    row(L, b, 12, (L_, MUL, 1.5), (R_, SUB, 20))                  # B165
    b.turn(-35, 55)
    b.straight(6)
    f = L.fork(b, "top lane", side=L_, run=24)
    L.row(f, [(F_, ADD, 50)], index=f.marks["run"], offset=4.0)  # branch: 215
    L.coin_row(f, 10, 0.0, f.marks["run"], f.marks["runEnd"], 8.0, -1.0)
    fork_rows(L, b, f, "top lane", [(L_, ADD, 30), (R_, SUB, 20)])  # main: 195
    b.straight(14)
    c = L.jump(b, "jump3", 190, gap=19, drop=2)
    c.straight(4); key(L, c, 1.2)
    row(L, c, 12, (L_, MUL, 1.2), (R_, DIV, 1.2))                 # B258
    c.turn(35, 60)
    c.straight(12)
    d = L.jump(c, "jump4", 240, gap=21, drop=2)
    row(L, d, 24, (L_, SUB, 40), (R_, ADD, 30))                   # B288
    d.straight(4); coins(L, d, 8, 0, 20)
    d.straight(12)
    e = L.jump(d, "jump5", 280, gap=24, drop=4)
    e.straight(4); coins(L, e, 12, 0, 40)
    cruise(L, e, 860)
    L.finish(e)
    return L


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08, level_09, level_10,
          level_11, level_12, level_13, level_14, level_15, level_16, level_17, level_18, level_19, level_20,
          level_21, level_22, level_23, level_24, level_25, level_26, level_27, level_28, level_29, level_30]

if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else OUT
    for make in LEVELS:
        make().write(folder)
        print("wrote", make.__name__)
