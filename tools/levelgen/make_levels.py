#!/usr/bin/env python3
"""Writes the thirty level files of assets/levels/ (then check them with the levelcheck tool:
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


def key(L, road, lane, gap=4.0):
    road.straight(gap)
    L.key(road, lane)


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
    row(L, r, 10, (L_, ADD, 15), (R_, ADD, 25))                  # B80 W50
    r.straight(4); coins(L, r, 8, 1.2, 24)
    r.turn(30, 60)
    row(L, r, 10, (L_, ADD, 30), (R_, ADD, 10))                  # B110 W60
    r.straight(4); coins(L, r, 10, 0, 40)
    r.turn(-25, 80)
    r.straight(110)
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
    row(L, r, 8, (L_, ADD, 10), (R_, SUB, 5))                    # B60 W10
    r.straight(16)
    a = L.jump(r, "jump1", 40, gap=11)
    a.straight(4); coins(L, a, 8, 0, 20)
    a.turn(30, 50)
    row(L, a, 10, (L_, SUB, 10), (R_, ADD, 20))                  # B80
    a.straight(4); key(L, a, -1.2)
    a.straight(4); coins(L, a, 8, 1.2, 24)
    a.turn(-25, 70)
    a.straight(120)
    L.finish(a)
    return L


def level_03():
    L = Level("level_03", "Times two: a multiplication can beat a bigger addition - or not.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 10), (R_, MUL, 2))            # 25 or 30: B30 W25
    r.straight(4); coins(L, r, 5, 1.2, 10)
    row(L, r, 6, (L_, MUL, 2), (R_, ADD, 20))                    # 60 or 50: B60 W45
    r.turn(30, 45)
    row(L, r, 10, (L_, ADD, 25), (R_, MUL, 1.5))                 # 85 or 90: B90 W67.5
    r.straight(4); coins(L, r, 6, -1.2, 14)
    r.straight(12)
    a = L.jump(r, "jump1", 80, gap=13)
    a.straight(4); coins(L, a, 8, 0, 20)
    a.turn(-35, 55)
    row(L, a, 10, (L_, ADD, 10), (R_, SUB, 10))                  # B100
    a.straight(4); key(L, a, 1.2)
    a.turn(25, 70)
    a.straight(150)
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
    row(L, a, 8, (L_, SUB, 10), (R_, ADD, 20))                   # B125
    a.straight(18)
    c = L.jump(a, "jump2", 100, gap=15)
    c.straight(4); coins(L, c, 8, 0, 20)
    c.turn(40, 60)
    c.straight(200)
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
    row(L, a, 10, (L_, MUL, 2), (R_, ADD, 20))                   # B100
    a.straight(4); coins(L, a, 6, 1.2, 14)
    row(L, a, 6, (L_, DIV, 2), (R_, ADD, 10))                    # B110
    a.straight(18)
    b = L.jump(a, "jump2", 100, gap=16, drop=2)
    b.straight(4); coins(L, b, 8, -1.2, 20)
    b.straight(6); L.key(b, 1.2)
    b.turn(-30, 70)
    b.straight(230)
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
    row(L, a, 10, (L_, MUL, 0.5), (R_, ADD, 20))                 # B80
    row(L, a, 8, (L_, DIV, 0.5), (R_, DIV, 2))                   # B160
    a.turn(40, 55)
    row(L, a, 10, (L_, SUB, 10), (R_, ADD, 10))                  # B170
    a.straight(4); key(L, a, -1.2)
    a.straight(20)
    b = L.jump(a, "jump2", 120, gap=17)
    b.straight(4); coins(L, b, 10, 0, 30)
    b.straight(300)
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
    a.straight(180)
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
    row(L, r, 8, (L_, SUB, 20), (R_, ADD, 15))                   # B120 W20
    r.straight(18)
    a = L.jump(r, "jump1", 90, gap=15)
    a.straight(4); coins(L, a, 8, 0, 20)
    a.turn(35, 60)
    a.straight(260)
    L.finish(a)
    return L


def level_09():
    L = Level("level_09", "Switchbacks: two hairpins down the mountain, a jump between them.")
    r = start(L, "gift")
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, MUL, 2))            # 35 or 30: B35 W30
    row(L, r, 10, (L_, MUL, 2), (R_, SUB, 10))                   # B70 W20
    r.straight(6)
    r.turn(180, 16, rise=-3.0)
    row(L, r, 8, (L_, ADD, 20), (R_, SUB, 10))                   # B90 W10
    r.straight(10)
    a = L.jump(r, "jump1", 60, gap=14, drop=3)
    a.straight(4); coins(L, a, 6, 1.2, 14, rise=-1.0)
    row(L, a, 6, (L_, DIV, 2), (R_, MUL, 1.5))                   # B135
    a.straight(6)
    a.turn(-180, 18, rise=-3.0)
    a.straight(4); coins(L, a, 6, -1.2, 12)
    row(L, a, 6, (L_, ADD, 20), (R_, SUB, 20))                   # B155
    a.straight(4); key(L, a, -1.2)
    a.turn(40, 60)
    a.straight(280)
    L.finish(a)
    return L


# ---- night: quick rows and three jumps ----------------------------------------------------

def level_10():
    L = Level("level_10", "Quick hands: rows come close, the good side changes every time.")
    r = start(L)
    row(L, r, FIRST_ROW, (L_, ADD, 20), (R_, ADD, 10))           # B35 W25
    row(L, r, 7, (L_, ADD, 5), (R_, ADD, 15))                    # B50 W30
    row(L, r, 7, (L_, MUL, 1.5), (R_, SUB, 5))                   # B75 W25
    row(L, r, 7, (L_, SUB, 5), (R_, ADD, 15))                    # B90 W20
    r.straight(8)
    r.turn(-30, 45)
    r.straight(12)
    a = L.jump(r, "jump1", 70, gap=13)
    a.straight(4); coins(L, a, 6, -1.2, 12)
    row(L, a, 8, (L_, ADD, 15), (R_, SUB, 10))                   # B105
    row(L, a, 7, (L_, SUB, 10), (R_, ADD, 15))                   # B120
    row(L, a, 7, (L_, ADD, 10), (R_, DIV, 1.25))                 # B130
    a.straight(4); key(L, a, 1.2)
    a.turn(30, 55)
    a.straight(20)
    b = L.jump(a, "jump2", 110, gap=16)
    b.straight(4); coins(L, b, 8, 1.2, 20)
    b.turn(-25, 70)
    b.straight(280)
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
    row(L, a, 6, (L_, MUL, 2), (R_, SUB, 15))                    # B90
    a.turn(35, 45)
    a.straight(16)
    b = L.jump(a, "jump2", 80, gap=14)
    row(L, b, 8, (L_, SUB, 30), (R_, ADD, 15))                   # B105
    b.straight(4); key(L, b, 1.2)
    row(L, b, 8, (L_, MUL, 1.5), (R_, DIV, 1.5))                 # B157.5
    b.straight(20)
    c = L.jump(b, "jump3", 140, gap=18, drop=2)
    c.straight(4); coins(L, c, 10, 0, 30)
    c.turn(-30, 80)
    c.straight(120)
    c.turn(25, 90)
    c.straight(200)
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
    row(L, a0, 8, (L_, DIV, 2), (R_, ADD, 10))                   # B150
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
    c.straight(300)
    L.finish(c)
    return L


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08, level_09, level_10,
          level_11, level_12]

if __name__ == "__main__":
    for make in LEVELS:
        make().write(OUT)
        print("wrote", make.__name__)
