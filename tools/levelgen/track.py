"""Building blocks for authoring level files: roads made of path steps, gates, jumps,
forks, pickups and cameras, written out in the format of assets/levels/README.md.

Distances along a road ("at") are arc lengths of the Bezier curve the game builds from the
road's points, computed here the same way (automatic handles, smoothness 1/3)."""
import json
import math

SMOOTH = 1.0 / 3.0


def add(a, b): return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]
def sub(a, b): return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]
def mul(a, k): return [a[0] * k, a[1] * k, a[2] * k]
def length(a): return math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])
def norm(a):
    n = length(a)
    return [0.0, 0.0, 0.0] if n == 0 else mul(a, 1.0 / n)
def heading_dir(h, slope=0.0):
    return norm([math.sin(h), slope, math.cos(h)])
def r3(v): return [round(x, 4) for x in v]


def auto_handles(points):
    """The handles BezierCurve::SetAutoHandles gives an open curve."""
    n = len(points)
    out = []
    for i, p in enumerate(points):
        if 0 < i < n - 1:
            d = norm(sub(points[i + 1], points[i - 1]))
            out.append((mul(d, -length(sub(p, points[i - 1])) * SMOOTH), mul(d, length(sub(points[i + 1], p)) * SMOOTH)))
        elif i == 0:
            h = mul(sub(points[1], p), SMOOTH)
            out.append((mul(h, -1), h))
        else:
            h = mul(sub(points[i - 1], p), SMOOTH)
            out.append((h, mul(h, -1)))
    return out


def cubic(p0, p1, p2, p3, u):
    a = (1 - u) ** 3; b = 3 * (1 - u) ** 2 * u; c = 3 * (1 - u) * u * u; d = u ** 3
    return [a * p0[i] + b * p1[i] + c * p2[i] + d * p3[i] for i in range(3)]


def segment_length(p0, p1, p2, p3, steps=400):
    total = 0.0
    prev = p0
    for k in range(1, steps + 1):
        q = cubic(p0, p1, p2, p3, k / steps)
        total += length(sub(q, prev))
        prev = q
    return total


class Road:
    def __init__(self, level, name, start, heading, width=2.5, slope=0.0):
        self.level = level
        self.name = name
        self.width = width
        self.points = [list(start)]
        self.handles = None          # explicit handles (in, out) per point, or None for automatic
        self.heading = heading
        self.slope = slope
        self.terminus = False
        self.surface = True
        self.color = None
        self.marks = {}
        self._cum = None

    # --- path steps (each ends on a control point) ---
    @property
    def end(self): return self.points[-1]

    def to(self, p):
        self.points.append(list(p))
        self._cum = None
        return len(self.points) - 1

    def straight(self, dist, rise=0.0, step=12.0):
        n = max(1, int(math.ceil(dist / step)))
        d = heading_dir(self.heading)
        start = self.end
        for k in range(1, n + 1):
            f = k / n
            self.to([start[0] + d[0] * dist * f, start[1] + rise * f, start[2] + d[2] * dist * f])
        return len(self.points) - 1

    def turn(self, degrees, radius, rise=0.0, step=15.0):
        n = max(2, int(math.ceil(abs(degrees) / step)))
        start = self.end
        h0 = self.heading
        sign = 1 if degrees > 0 else -1
        # Centre of the arc, to the right for a right turn (+x is right when heading +z).
        right = [math.cos(h0), 0, -math.sin(h0)]
        centre = add(start, mul(right, radius * sign))
        for k in range(1, n + 1):
            h = h0 + math.radians(degrees) * k / n
            r = [math.cos(h), 0, -math.sin(h)]
            p = sub(centre, mul(r, radius * sign))
            p[1] = start[1] + rise * k / n
            self.to(p)
        self.heading = h0 + math.radians(degrees)
        return len(self.points) - 1

    def mark(self, name):
        self.marks[name] = len(self.points) - 1

    # --- lengths ---
    def _bezier(self):
        hs = self.handles if self.handles is not None else auto_handles(self.points)
        return hs

    def cumulative(self):
        if self._cum is None:
            hs = self._bezier()
            cum = [0.0]
            for i in range(len(self.points) - 1):
                p0 = self.points[i]; p3 = self.points[i + 1]
                cum.append(cum[-1] + segment_length(p0, add(p0, hs[i][1]), add(p3, hs[i + 1][0]), p3))
            self._cum = cum
        return self._cum

    def at(self, index):
        return self.cumulative()[index if index >= 0 else len(self.points) + index]

    def length(self): return self.cumulative()[-1]

    def point_at(self, dist):
        """World point at a distance (by fine sampling)."""
        hs = self._bezier(); cum = self.cumulative()
        for i in range(len(self.points) - 1):
            if dist <= cum[i + 1] or i == len(self.points) - 2:
                p0 = self.points[i]; p3 = self.points[i + 1]
                p1 = add(p0, hs[i][1]); p2 = add(p3, hs[i + 1][0])
                target = dist - cum[i]
                acc = 0.0; prev = p0
                for k in range(1, 2001):
                    q = cubic(p0, p1, p2, p3, k / 2000)
                    acc += length(sub(q, prev)); prev = q
                    if acc >= target: return q
                return p3
        return self.points[-1]

    def json(self):
        out = {"name": self.name, "width": self.width,
               "precision": max(8, int(self.length() / 1.5)) if self.surface else 8}
        if self.terminus: out["terminus"] = True
        if not self.surface: out["surface"] = False
        if self.color: out["color"] = self.color
        if self.handles is None:
            out["points"] = [r3(p) for p in self.points]
        else:
            out["points"] = [{"position": r3(p), "handleIn": r3(h[0]), "handleOut": r3(h[1])}
                             for p, h in zip(self.points, self.handles)]
        return out


class Level:
    def __init__(self, name, description):
        self.name = name
        self.description = description
        self.roads = []
        self.gates = []; self.switches = []; self.aerial = []; self.landing = []
        self.coins = []; self.keys = []; self.events = []
        self.finisher = None
        self.display = None
        self.first = None

    def road(self, name, start=(0, 0, 0), heading=0.0, **kw):
        r = Road(self, name, start, heading, **kw)
        self.roads.append(r)
        if self.first is None: self.first = r
        return r

    # Elements are placed on control points (index) plus an offset along the road.
    def _at(self, road, index, offset=0.0):
        if index < 0: index += len(road.points)
        return lambda: round(road.at(index) + offset, 3)

    def row(self, road, gates, index=None, offset=0.0):
        """gates: list of (side, type, gain)."""
        i = len(road.points) - 1 if index is None else index
        for side, kind, gain in gates:
            self.gates.append({"road": road, "at": self._at(road, i, offset), "side": side, "type": kind, "gain": gain})

    def coin_row(self, road, count, lane, i0, i1, o0=0.0, o1=0.0):
        self.coins.append({"road": road, "from": self._at(road, i0, o0), "to": self._at(road, i1, o1),
                           "count": count, "lane": lane})

    def key(self, road, lane, index=None, offset=0.0):
        i = len(road.points) - 1 if index is None else index
        self.keys.append({"road": road, "at": self._at(road, i, offset), "lane": lane})

    def finish(self, road, before_end=24.0):
        road.terminus = True
        self.finisher = {"road": road, "at": lambda: round(road.length() - before_end, 3)}

    # --- jumps: the road ends on a ramp; an invisible air path arcs over the gap and joins
    # the landing road, which is returned.
    def jump(self, road, name, required, gap=12.0, drop=0.0, ramp=8.0, angle=18.0, lane_side="full", landing=None):
        d = heading_dir(road.heading)
        rise = math.tan(math.radians(angle)) * ramp
        s = road.end
        road.to([s[0] + d[0] * ramp * 0.5, s[1] + rise * 0.5, s[2] + d[2] * ramp * 0.5])
        road.to([s[0] + d[0] * ramp, s[1] + rise, s[2] + d[2] * ramp])
        lip = road.end
        up_dir = norm([d[0], math.tan(math.radians(angle)), d[2]])
        start = sub(lip, mul(up_dir, 4.0))
        ground_y = s[1] - drop
        g = [lip[0] + d[0] * gap, ground_y, lip[2] + d[2] * gap]
        land_dir = norm([d[0], -math.tan(math.radians(10)), d[2]])
        g2 = add(g, mul(d, 5.0))
        k = gap / 3.0 / math.cos(math.radians(angle))
        air = Road(self, name + "_air", start, road.heading, width=road.width)
        air.surface = False
        air.points = [start, lip, g, g2]
        air.handles = [
            (mul(up_dir, -4.0 / 3), mul(up_dir, 4.0 / 3)),
            (mul(up_dir, -4.0 / 3), mul(up_dir, k)),
            (mul(land_dir, -gap / 3.0), mul(d, 5.0 / 3)),
            (mul(d, -5.0 / 3), mul(d, 5.0 / 3)),
        ]
        self.roads.append(air)
        land = landing or Road(self, name + "_land", g, road.heading, width=road.width)
        if landing is None:
            self.roads.append(land)
        lenA = lambda: road.length()
        # The switch points are where the rider's root is when its hitbox first touches the
        # switch (1 + 0.7 before the switch's middle), so the root hardly jumps.
        sw = {"name": name, "road": road, "at": lambda: round(lenA() - 2.0, 3), "to": air,
              "point": {"road": air, "at": 0.3}, "requiredSpeed": required,
              "crashPoint": {"road": air, "at": 4.5}, "side": lane_side}
        self.switches.append(sw)
        self.events.append({"road": air, "at": 4.6, "action": "CloseUpCam"})
        self.events.append({"road": air, "at": 5.2, "action": "SlowMotion", "slowness": 2.0, "duration": 0.6, "recovery": 0.4})
        arc_end = lambda: round(air.at(2), 3)
        self.landing.append({"road": air, "at": lambda: round(air.at(2) + 0.3, 3)})
        self.switches.append({"name": name + " landing", "road": air, "at": lambda: round(air.at(2) + 2.7, 3),
                              "to": land, "point": {"road": land, "at": 1.0}})
        return land

    # --- forks: a branch leaves `road` on one side where it runs straight and joins it again
    # further on. `steps` is a list of (kind, amount) path steps of the branch between its
    # turn-out and its turn-back ("straight", length). Returns the branch and the distance
    # along `road` where the join is; `road` is extended straight past it (its mark
    # "<name> fork" is the fork's control point; the branch's `extent` the fork's length).
    def fork(self, road, name, side="left", out_angle=25.0, radius=20.0, run=20.0, after=8.0):
        sign = -1 if side == "left" else 1
        start = list(road.end)
        start_at_index = len(road.points) - 1
        h = road.heading
        b = Road(self, name, [start[0], start[1] + 0.03, start[2]], h, width=road.width)
        b.straight(4.0)
        b.turn(sign * out_angle, radius)
        b.straight(6.0)
        b.turn(-sign * out_angle, radius)
        b.mark("run")
        b.straight(run)
        b.mark("runEnd")
        b.turn(-sign * out_angle, radius)
        b.straight(6.0)
        b.turn(sign * out_angle, radius)
        b.straight(5.0)
        self.roads.append(b)
        d = heading_dir(h)
        extent = (b.end[0] - start[0]) * d[0] + (b.end[2] - start[2]) * d[2]
        road.straight(extent + after)
        fork_at = lambda: road.at(start_at_index)
        self.switches.append({"name": name + " split", "road": road, "at": lambda: round(fork_at() + 2.0, 3),
                              "to": b, "point": {"road": b, "at": 0.3}, "side": side})
        join = lambda: round(fork_at() + extent - 3.7, 3)
        self.switches.append({"name": name + " join", "road": b, "at": lambda: round(b.length() - 2.0, 3),
                              "to": road, "point": {"road": road, "at": join}})
        road.marks[name + " fork"] = start_at_index
        b.extent = extent
        return b

    # --- open forks: like fork(), but the level lays out the branch itself between
    # branch_out() and branch_in() (gates, jumps: the road returned by a jump goes on as the
    # branch). The main road runs straight meanwhile; branch_in() extends it past the join.
    def branch_out(self, road, name, side="left", out_angle=25.0, radius=20.0):
        sign = -1 if side == "left" else 1
        start = list(road.end)
        b = Road(self, name, [start[0], start[1] + 0.03, start[2]], road.heading, width=road.width)
        b.straight(4.0)
        b.turn(sign * out_angle, radius)
        b.straight(6.0)
        b.turn(-sign * out_angle, radius)
        self.roads.append(b)
        index = len(road.points) - 1
        b.fork = {"main": road, "index": index, "start": start, "side": side, "sign": sign,
                  "out_angle": out_angle, "radius": radius}
        self.switches.append({"name": name + " split", "road": road, "at": lambda: round(road.at(index) + 2.0, 3),
                              "to": b, "point": {"road": b, "at": 0.3}, "side": side})
        road.marks[name + " fork"] = index
        return b

    def branch_in(self, first, last, after=8.0):
        """`first` is the road branch_out() gave, `last` the road the branch ends on."""
        f = first.fork
        main, sign = f["main"], f["sign"]
        last.turn(-sign * f["out_angle"], f["radius"])
        last.straight(6.0)
        last.turn(sign * f["out_angle"], f["radius"])
        last.straight(5.0)
        d = heading_dir(main.heading)
        start = f["start"]
        extent = (last.end[0] - start[0]) * d[0] + (last.end[2] - start[2]) * d[2]
        main.straight(extent + after)
        fork_at = lambda: main.at(f["index"])
        join = lambda: round(fork_at() + extent - 3.7, 3)
        self.switches.append({"name": first.name + " join", "road": last, "at": lambda: round(last.length() - 2.0, 3),
                              "to": main, "point": {"road": main, "at": join}})
        first.extent = extent
        return extent

    def json(self):
        def v(x): return x() if callable(x) else x
        def place(p):
            out = {}
            for k, x in p.items():
                if isinstance(x, dict): out[k] = place(x)
                else: out[k] = x.name if isinstance(x, Road) else v(x)
            return out
        out = {"description": self.description, "firstRoad": self.first.name,
               "roads": [r.json() for r in self.roads]}
        if self.gates: out["gates"] = [place(g) for g in self.gates]
        if self.switches:
            sws = []
            for s in self.switches:
                o = {}
                for k, x in s.items():
                    if isinstance(x, dict): o[k] = place(x)
                    elif isinstance(x, Road): o[k] = x.name
                    else: o[k] = v(x)
                    if isinstance(o[k], float): o[k] = round(o[k], 3)
                if o.get("side") == "full": del o["side"]
                sws.append(o)
            out["switches"] = sws
        if self.landing: out["landingTriggers"] = [place(x) for x in self.landing]
        if self.coins: out["coins"] = [place(c) for c in self.coins]
        if self.keys: out["keys"] = [place(k) for k in self.keys]
        if self.events: out["events"] = [place(e) for e in self.events]
        if self.finisher: out["finisher"] = place(self.finisher)
        fin = self.finisher
        out["cameras"] = {
            "start": {"follow": "rider", "offset": [0, 2.2, -4.5], "lookAt": "riderBody", "lookOffset": [0, 1, 2], "fov": 50},
            "ride": {"follow": "rider", "offset": [0, 5.5, -9], "damping": [0.2, 0.4, 0.2], "lookAt": "riderBody",
                     "lookOffset": [0, 1, 6], "fov": 60},
            "finisher": {"place": {"road": fin["road"].name, "at": round(fin["road"].length() - 14, 3), "lane": 7, "height": 3},
                         "lookAt": "riderBody", "lookOffset": [0, 1, 0], "fov": 55},
            "won": {"follow": "rider", "offset": [3.5, 2.2, 5], "lookAt": "riderBody", "lookOffset": [0, 1, 0], "fov": 50},
            "failed": {"follow": "pelvis", "space": "heading", "offset": [0, 6, -9], "damping": [0.6, 0.6, 0.6],
                       "lookAt": "pelvis", "fov": 60},
            "closeUp": {"follow": "rider", "offset": [2.5, 1.2, -3], "lookAt": "riderBody", "lookOffset": [0, 0.8, 1], "fov": 45},
            "captures": [
                {"follow": "rider", "offset": [6, 2, 0], "lookAt": "riderBody", "fov": 55},
                {"follow": "pelvis", "space": "heading", "offset": [0, 4, -8], "damping": [0.5, 0.5, 0.5],
                 "lookAt": "pelvis", "fov": 60},
            ],
        }
        if self.display: out["display"] = place(self.display)
        return out

    def write(self, folder):
        with open(f"{folder}/{self.name}.json", "w") as f:
            json.dump(self.json(), f, indent=2)
            f.write("\n")
