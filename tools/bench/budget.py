#!/usr/bin/env python3
"""Prints the budget report: each figure, from the benchmarks' results and from timed runs of
the game in a window, against its goal.

Usage: tools/bench/budget.py RESULTS SWITCHBACK [--runs N]

RESULTS is a folder of bench_*.json files (Google Benchmark's --benchmark_out); SWITCHBACK the
game, started N times (default 3) in a window (on an Xvfb display of its own when there is no
display) to time its start-up and measure its memory. Figures of the game's frames are CPU
time of the main thread (the game's own work: without building the frame for the renderer,
which the benchmark times apart and reports as its manual time); figures of frames drawn in a window are real time (the software
renderer draws on threads of its own). Where a figure comes from several runs, the report
shows the median and the spread.
"""
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

FRAME = 1e6 / 60  # microseconds of a 60 Hz frame

# Goals: a ride holds 60 frames a second on a phone or a software renderer; the game's own
# work leaves most of the frame to drawing.
GOALS = {
    "logic": 1000.0,        # us: a ride frame, the game alone
    "build": 1000.0,        # us: building a ride frame for the renderer
    "hud": 500.0,           # us: the in-game display's share of a frame
    "buttons": 1000.0,      # us: a frame of twelve animated buttons and four counters
    "load": 50.0,           # ms: loading a level (behind a half-second fade)
    "first": 1000.0,        # ms: start to the first frame shown, a whole picture
    "interactive": 1500.0,  # ms: start to the first frame a tap is taken in
    "memory": 200.0,        # MB: resident at most
    "allocs": 0.0,          # heap allocations in a steady frame
    "ratio": 1.5,           # a long or dense level's frame against the first level's
    "fps": 60.0,            # frames a second of a ride in the window, at the step chosen
}


def load_results(folder):
    """(name -> benchmark records, name -> why it didn't run), over every bench_*.json."""
    out, errors = {}, {}
    for name in sorted(os.listdir(folder)):
        if not (name.startswith("bench_") and name.endswith(".json")):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for b in json.load(f).get("benchmarks", []):
                if b.get("error_occurred"):
                    errors[b["name"]] = b.get("error_message", "")
                elif b.get("run_type", "iteration") == "iteration":
                    out.setdefault(b["name"], []).append(b)
    return out, errors


def micros(record, clock):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[record.get("time_unit", "ns")]
    return record[clock] * scale


def figure(results, name, clock="cpu_time"):
    """Median and spread (min, max) in microseconds of the runs of a benchmark, or None."""
    runs = [micros(r, clock) for r in results.get(name, [])]
    if not runs:
        return None
    return statistics.median(runs), min(runs), max(runs)


def counter(results, name, key):
    values = [r[key] for r in results.get(name, []) if key in r]
    return max(values) if values else None


class Display:
    """A display for the game: the one there is, or an Xvfb of its own."""

    def __enter__(self):
        self.server = None
        self.env = dict(os.environ)
        if self.env.get("DISPLAY"):
            return self
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                       pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        self.env["DISPLAY"] = ":" + number
        return self

    def __exit__(self, *_):
        if self.server:
            self.server.terminate()
            self.server.wait()


def run_game(game, env, args):
    """(log text, peak resident MB) of one run of the game with `args` in a fresh data folder."""
    with tempfile.TemporaryDirectory(prefix="sb-budget-") as work:
        log = os.path.join(work, "log.txt")
        child = subprocess.Popen([game, "--data-dir", os.path.join(work, "data"), "--log", log] + args, env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(child.pid, 0)
        with open(log, encoding="utf-8", errors="replace") as f:
            return f.read(), usage.ru_maxrss / 1024.0


def millis(log, what):
    m = re.search(what + r" (\d+) ms after start", log)
    return float(m.group(1)) if m else None


def spread(values, unit, digits=1):
    values = [v for v in values if v is not None]
    if not values:
        return "not measured", None
    med = statistics.median(values)
    text = f"{med:.{digits}f} {unit}"
    if len(values) > 1:
        text += f" ({min(values):.{digits}f} to {max(values):.{digits}f}, {len(values)} runs)"
    return text, med


def main():
    args = sys.argv[1:]
    runs = 3
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    (results, errors), game = load_results(args[0]), args[1]
    rows = []

    def row(label, text, value, goal, unit, lower=True):
        if value is None:
            rows.append((label, text, f"{goal:g} {unit}", "-"))
            return
        ok = value <= goal if lower else value >= goal
        rows.append((label, text, f"{'<=' if lower else '>='} {goal:g} {unit}", "ok" if ok else "OVER" if lower else "UNDER"))

    def timed(label, name, goal_key, clock="cpu_time", unit="us", scale=1.0):
        f = figure(results, name, clock)
        if not f:
            row(label, "not measured", None, GOALS[goal_key], unit)
            return
        med, low, high = (v * scale for v in f)
        text = f"{med:.1f} {unit}" + (f" ({low:.1f} to {high:.1f})" if high > low else "")
        row(label, text, med, GOALS[goal_key], unit)

    timed("ride frame, the game alone (no bot)", "BM_RideNormal/0/iterations:120/manual_time", "logic", "real_time")
    timed("ride frame built for the renderer", "BM_BuildRideFrame/iterations:600", "build")
    hud_on, hud_off = figure(results, "BM_HUDFrameMidRide/1/iterations:600"), figure(results, "BM_HUDFrameMidRide/0/iterations:600")
    if hud_on and hud_off:
        share = hud_on[0] - hud_off[0]
        row("interface frame: the in-game display's share", f"{share:.1f} us", share, GOALS["hud"], "us")
    else:
        row("interface frame: the in-game display's share", "not measured", None, GOALS["hud"], "us")
    timed("interface frame: 12 animated buttons, 4 counters", "BM_FrameWithButtonsAndCounters", "buttons")
    timed("level load", "BM_LevelLoad", "load", unit="ms", scale=1e-3)

    # Every benchmark that counts a steady frame's allocations, each named where it has any.
    allocs = {n: counter(results, n, "allocs/frame") for n in results}
    allocs = {n: a for n, a in allocs.items() if a is not None}
    worst = max(allocs.values()) if allocs else None
    text = "not measured" if worst is None else f"{worst:.3g} (worst of {len(allocs)} benchmarks)"
    row("allocations per steady frame", text, worst, GOALS["allocs"], "")
    for name, a in sorted(allocs.items(), key=lambda item: -item[1]):
        if a > GOALS["allocs"]:
            row(f"  allocations per frame in {name}", f"{a:.3g}", a, GOALS["allocs"], "")

    for level in ("Long", "Dense"):
        for mode, clock, what in ((0, "real_time", "the game alone"), (1, "cpu_time", "built for the renderer"),
                                  (2, "real_time", "in a window")):
            suffix = "/manual_time" if mode == 0 else ""
            normal = figure(results, f"BM_RideNormal/{mode}/iterations:120{suffix}", clock)
            other = figure(results, f"BM_Ride{level}/{mode}/iterations:120{suffix}", clock)
            label = f"{'16x longer' if level == 'Long' else 'dense'} level's frame / first level's, {what}"
            if normal and other:
                ratio = other[0] / normal[0]
                row(label, f"{ratio:.2f}x ({other[0]:.0f} / {normal[0]:.0f} us)", ratio, GOALS["ratio"], "x")
            else:
                row(label, "not measured", None, GOALS["ratio"], "x")

    for step in range(0, 8):
        f = figure(results, f"BM_RideWindowAtQuality/{step}/iterations:120", "real_time")
        if f:
            fps = 1e6 / f[0]
            row(f"window ride, unpaced, quality step {step}", f"{fps:.1f} fps ({f[0] / 1000:.1f} ms a frame)", fps, GOALS["fps"], "fps", lower=False)

    paced = results.get("BM_RideWindowPaced/iterations:240", [])
    if paced:
        rates = [r["fps"] for r in paced if "fps" in r]
        text, value = spread(rates, "fps")
        steps = sorted({int(r["step"]) for r in paced if "step" in r})
        row("window ride, paced at 60, the game choosing its quality", f"{text}, at step {' '.join(map(str, steps))}", value,
            GOALS["fps"], "fps", lower=False)

    firsts, interactives, memories, fps = [], [], [], []
    with Display() as display:
        for _ in range(runs):
            log, _ = run_game(game, display.env, ["--frames", "240"])
            firsts.append(millis(log, "First frame shown"))
            interactives.append(millis(log, "First interactive frame shown"))
        log, memory = run_game(game, display.env, ["--autoplay", "--levels", "1"])
        memories.append(memory)
        m = re.search(r"Window \d+x\d+: \d+ frames, ([\d.]+) fps", log)
        fps.append(float(m.group(1)) if m else None)
        steps = re.findall(r"Quality step (\d)", log)
    text, value = spread(firsts, "ms", 0)
    row("start to the first frame shown (whole process, window)", text, value, GOALS["first"], "ms")
    text, value = spread(interactives, "ms", 0)
    row("start to the first interactive frame (whole process, window)", text, value, GOALS["interactive"], "ms")
    text, value = spread(memories, "MB", 0)
    row("resident memory at most (a level in a window)", text, value, GOALS["memory"], "MB")
    text, value = spread(fps, "fps")
    row("a whole session in a window (menu, a level, its end), paced", text + (f", steps {' '.join(steps)}" if steps else ""),
        value, GOALS["fps"], "fps", lower=False)

    width = max(len(r[0]) for r in rows)
    valw = max(len(r[1]) for r in rows)
    goalw = max(len(r[2]) for r in rows)
    print("== budget")
    with open("/proc/loadavg", encoding="utf-8") as f:
        print(f"load average when the report ended: {f.read().split()[0]} on {os.cpu_count()} cores")
    for label, text, goal, verdict in rows:
        print(f"{label:<{width}}  {text:<{valw}}  {goal:<{goalw}}  {verdict}")
    for name, why in sorted(errors.items()):
        print(f"not run: {name}: {why}")
    print("no peer engine is installed here: no figure is compared with one")


if __name__ == "__main__":
    main()
