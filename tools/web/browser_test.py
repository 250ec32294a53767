#!/usr/bin/env python3
"""The web build in headless Chromium: it loads and draws at the device's pixels, a finger
starts a ride, the bot wins level 1 (its real pointer events), the picture shows sky, road
and rider, and a reload still has the progress. Prints the figures (sizes, first frame,
frame times). Exit 0 when it passed or was skipped (no Chromium here), 1 when it failed."""
import argparse
import gzip
import json
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import png  # noqa: E402
import serve  # noqa: E402

# A small phone in portrait (CSS pixels) at pixel ratio 2: quick enough for a software GPU.
WIDTH, HEIGHT, SCALE = 216, 384, 2.0
LOAD_SECONDS = 60
RIDE_SECONDS = 240


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Game:
    """The page and the game's state as --state-json gives it."""

    def __init__(self, browser, base):
        self.browser, self.base = browser, base

    def open(self, query="", ready=lambda s: s["game"].get("state") == "InMenu", what="menu after loading"):
        self.browser.navigate(self.base + "index.html" + query)
        return self.wait(lambda s: s["frameCount"] > 5 and ready(s), LOAD_SECONDS, what)

    def state(self):
        try:
            return self.browser.evaluate(
                "typeof Module != 'undefined' && Module.calledRun ? Module.gameState() : null")
        except cdp.BrowserError:
            return None  # between two pages

    def wait(self, test, seconds, what):
        deadline = time.time() + seconds
        state = None
        while time.time() < deadline:
            state = self.state()
            if state and test(state):
                return state
            time.sleep(0.2)
        console = "\n  ".join(self.browser.console[-15:])
        raise Failure(f"no {what} in {seconds} s; last state: {json.dumps(state)[:600]}\n  console:\n  {console}")


def is_sky(c):
    return c[2] >= c[0] and c[2] >= c[1] and c[2] > 120


def is_road(c):
    return max(c) < 140 and max(c) - min(c) < 30  # grey asphalt, lit by day or by the night fog


def is_warm(c):  # helmet, skin, bike: colours neither road nor sky has
    return c[0] == max(c) and c[0] - c[2] > 60


def share(image, box, test):
    width, height, rows = image
    x0, x1, y0, y1 = box
    hits = total = 0
    for y in range(int(y0 * height), int(y1 * height)):
        row = rows[y]
        for x in range(int(x0 * width), int(x1 * width)):
            total += 1
            hits += test(row[3 * x:3 * x + 3])
    return hits / total if total else 0.0


def check_picture(data):
    image = png.read_png(data)
    check(image[0] == int(WIDTH * SCALE) and image[1] == int(HEIGHT * SCALE),
          f"the picture is {image[0]}x{image[1]}, not the device's pixels")
    sky = share(image, (0.0, 1.0, 0.0, 0.1), is_sky)
    road = share(image, (0.3, 0.7, 0.82, 0.95), is_road)
    rider = share(image, (0.2, 0.6, 0.55, 0.8), is_warm)
    check(sky > 0.6, f"the sky fills the top ({sky:.2f} of it is sky)")
    check(road > 0.8, f"the road runs through the lower middle ({road:.2f} of it is road)")
    check(rider > 0.005, f"the rider in front of the camera ({rider:.3f} warm pixels)")


def tap_button(browser, game, wanted, what):
    """A finger taps the first usable button the game reports whose name starts with one of
    `wanted` (its rect is in reference units, 1080 x 1920, origin at the bottom left)."""
    def find(s):
        return next((b for b in s["ui"]["buttons"] if b["usable"] and b["name"].startswith(wanted)), None)

    # A popup scales in: the button is tapped once it stands still.
    last = [None]

    def settled(s):
        button = find(s)
        steady = button is not None and button["rect"] == last[0]
        last[0] = button["rect"] if button else None
        return steady

    state = game.wait(settled, 20, what)
    button = find(state)
    r = button["rect"]
    x = (r["x"] + 0.5 * r["width"]) / 1080.0 * WIDTH
    y = HEIGHT - (r["y"] + 0.5 * r["height"]) / 1920.0 * HEIGHT
    browser.touch("touchStart", [(x, y)])
    time.sleep(0.1)
    browser.touch("touchEnd", [])


def touch_starts_a_ride(browser, game):
    canvas = browser.evaluate("(() => { const c = document.getElementById('canvas');"
                              " return [c.width, c.height, c.clientWidth, c.clientHeight, devicePixelRatio]; })()")
    check(canvas[0] == round(canvas[2] * canvas[4]) and canvas[1] == round(canvas[3] * canvas[4]),
          f"the canvas's buffer {canvas[0]}x{canvas[1]} is its CSS size {canvas[2]}x{canvas[3]} "
          f"times the pixel ratio {canvas[4]}")
    # A first day opens the daily gift over the menu: the finger claims it, then plays.
    if game.state()["ui"].get("popup"):
        tap_button(browser, game, ("Claim",), "claim button of the daily gift")
        game.wait(lambda s: not s["ui"].get("popup"), 20, "daily gift closed after the claim")
    tap_button(browser, game, ("StartButton",), "start button of the menu")
    state = game.wait(lambda s: s["game"]["state"] == "InGame", 20, "ride after a touch")
    x, y = WIDTH / 2, HEIGHT * 0.6
    browser.touch("touchStart", [(x, y)])
    for step in range(1, 6):
        time.sleep(0.05)
        browser.touch("touchMove", [(x + 8 * step, y)])
    browser.touch("touchEnd", [])
    game.wait(lambda s: (s["game"].get("rider") or {}).get("normalizedPosition", 0) > 0.0, 20,
              "rider moving after the touch")
    return state


def ride_to_the_end(browser, game, shot_path):
    """The bot plays level 1; a picture of the ride; frame figures over the ride."""
    riding = game.open("?autoplay&levels=1", lambda s: s["game"]["state"] == "InGame", "ride started by the bot")
    check(riding["saved"]["levelProgression"] == 0, "level 1 is still to win")
    time.sleep(2.0)
    check_picture_state = game.state()
    picture = browser.screenshot()
    if shot_path:
        with open(shot_path, "wb") as f:
            f.write(picture)
    check(check_picture_state["game"]["state"] == "InGame" and not check_picture_state["game"]["rider"]["crashed"],
          "the rider is riding when the picture is taken")
    check_picture(picture)
    end = game.wait(lambda s: s["web"]["ended"], RIDE_SECONDS, "end of level 1")
    check(end["saved"]["levelProgression"] == 1, f"level 1 won (progression {end['saved']['levelProgression']})")
    synced = game.browser.evaluate("(() => { const s = Module.dataSync; return !s.running && s.requested > 0"
                                   " && s.synced == s.requested && s.failed == 0; })()")
    deadline = time.time() + 20
    while not synced and time.time() < deadline:
        time.sleep(0.2)
        synced = game.browser.evaluate("(() => { const s = Module.dataSync; return !s.running"
                                       " && s.requested > 0 && s.synced == s.requested; })()")
    check(synced, "the saved files reached IndexedDB: " + json.dumps(browser.evaluate("Module.dataSync")))
    frames = end["web"]["framesShown"] - riding["web"]["framesShown"]
    interval = end["web"]["frameIntervalTotalMs"] - riding["web"]["frameIntervalTotalMs"]
    work = end["web"]["frameWorkTotalMs"] - riding["web"]["frameWorkTotalMs"]
    return {"rideFrames": frames, "rideFrameIntervalMs": interval / max(frames, 1),
            "rideFrameWorkMs": work / max(frames, 1), "slowestFrameWorkMs": end["web"]["slowestFrameWorkMs"]}


def sizes(page):
    out = {}
    for name in ("switchback.wasm", "switchback.data", "switchback.js", "index.html"):
        with open(os.path.join(page, name), "rb") as f:
            data = f.read()
        out[name] = (len(data), len(gzip.compress(data, 9)))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", required=True, help="the built page folder (build-web/page)")
    parser.add_argument("--screenshot", help="where to save the ride's picture")
    parser.add_argument("--log", help="Chromium's own output")
    args = parser.parse_args()

    chromium = cdp.find_chromium()
    if not chromium:
        print("web test skipped: no chromium on PATH")
        return 0
    server = serve.make_server(args.page, "127.0.0.1", 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    log = open(args.log or os.devnull, "w")
    try:
        browser = cdp.Browser(chromium, WIDTH, HEIGHT, SCALE, log=log)
    except (cdp.BrowserError, OSError) as e:
        print(f"web test skipped: Chromium can't start here: {e}")
        server.shutdown()
        return 0
    figures = {}
    try:
        with browser:
            game = Game(browser, base)
            started = game.open()
            figures["firstFrameMs"] = started["web"]["firstFrameMs"]
            check(started["saved"]["levelProgression"] == 0, "a fresh profile starts at level 1")
            touch_starts_a_ride(browser, game)
            figures["sound"] = "started by the touch" if game.state()["web"]["sound"] else "not available here"
            check(figures["sound"] != "not available here" or "Web Audio" in " ".join(browser.console),
                  "the touch started the sound, or the page said why not")
            figures.update(ride_to_the_end(browser, game, args.screenshot))
            # A reload: the progress came back from IndexedDB.
            back = game.open()
            check(back["saved"]["levelProgression"] == 1,
                  f"after a reload the progress is kept (progression {back['saved']['levelProgression']})")
    except (Failure, cdp.BrowserError) as e:
        print(f"web test FAILED: {e}")
        return 1
    finally:
        server.shutdown()
    for name, (raw, packed) in sizes(args.page).items():
        print(f"web: {name}: {raw / 1024:.0f} KiB, {packed / 1024:.0f} KiB gzipped")
    print("web: first frame {firstFrameMs:.0f} ms after the page started; during the ride {rideFrames} frames, "
          "{rideFrameIntervalMs:.1f} ms apart, {rideFrameWorkMs:.1f} ms of work each (slowest {slowestFrameWorkMs:.1f});"
          " sound {sound}".format(**figures))
    print("web test passed: loaded, touch started a ride, level 1 won, progress kept after a reload")
    return 0


if __name__ == "__main__":
    sys.exit(main())
