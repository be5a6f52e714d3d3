#!/usr/bin/env python3
"""End-to-end test of ombrice.exe under Wine, on an Xvfb screen of its own.

Starts the test game from the command line in a fresh Wine prefix, then
checks by screenshot that the status bar and the game's text appear, types
commands with xdotool and looks for the answers, drags the window's frame
and sees a long paragraph wrapped anew, shows the test picture in its pane
beside the text and then, the pane turned off, in its floating window (its
colours and place), drags it, opens the About dialog and closes it with its
OK button, opens the Options menu by its Alt key, opens the help with F1 and
from the Help menu (and says so when the help is missing), checks that a
cancelled Open says nothing, pages back with the scroll bar, chooses a font
in the font dialog, turns on the diagnostics window, leaves with Ctrl+X,
reads the settings from Wine's registry file and starts again in the font
kept. With --saves-game, it then plays a version-4 game for the save box and
the automatic save kept on leaving. With --faults-game, it then starts a game
that goes wrong and counts the lines of the diagnostics window, which the
first run left turned on. With --demo, the demo's animated square must play
in the picture's pane.

The program runs from a folder of its own whose Windows path holds a space
and a backslash before a "t" (Z:\\tmp\\...\\ombrice program\\), as the
help's address must survive both. The browser is a stand-in that writes down
the address it is given.

    wine_test.py --exe build-win32/bin/ombrice.exe --game build/tests/win32/wintest.omb
                 [--saves-game build/tests/win32/wintest4.omb]
                 [--faults-game build/tests/debug/faults.omb]
                 [--demo build/games/wendle/wendle.omb --demo-pictures build/tests/terminal/animated.gfx]
                 [--out DIR]

The game's .gfx file is taken from beside the game. A screenshot of the game
with its picture in the pane (of the demo, when it is given) is written to
DIR/ombrice-wine.png.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen  # noqa: E402

SCREEN_SIZE = (1024, 768)
FIRST_GAMMA = 1.01  # what a newly created settings key holds
FIRST_POSITION = (50, 30)
DRAG = (40, 20)
PICTURE_SIZE = (64, 48)  # the test picture: four quadrants of 32 x 24
PANE_MARGIN = 4  # white around the picture in its pane
DIAGNOSTICS_SIZE = (560, 220)  # the diagnostics window, as the player makes it
ICON_BLUE = (32, 48, 112)  # the icon's background (resources/make_icon.py)
NARROWER = 340  # how far the resize test drags the window's right edge in
CHOSEN_FONT = ("Courier", 16)  # a face Wine always has, and a size well above the desktop's


def level(value, gamma):
    return min(int((value * 32) ** (1 / gamma)), 255)


FULL = level(7, FIRST_GAMMA)
RED, GREEN, BLUE, YELLOW = (FULL, 0, 0), (0, FULL, 0), (0, 0, FULL), (FULL, FULL, 0)


class Failure(Exception):
    pass


def wait_for(what, probe, timeout, interval=0.3):
    """Calls probe() until it gives something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out after %d s waiting for %s" % (timeout, what))
        time.sleep(interval)


class Session:
    def __init__(self, exe, game, out_dir):
        self.exe, self.game, self.out_dir = exe, game, out_dir
        self.work = tempfile.mkdtemp(prefix="ombrice-wine-")
        self.xvfb = None
        self.player = None
        self.env = dict(os.environ)
        self.passed, self.failed = 0, 0

    # -- the screen and Wine --------------------------------------------------

    def start_screen(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN_SIZE, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.display = ":" + number
        self.env.update({
            "DISPLAY": self.display,
            "WINEPREFIX": os.path.join(self.work, "prefix"),
            "WINEDEBUG": "-all",
            # No offer to install the .NET and HTML engines into the new prefix.
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
        })

    def fake_browser(self):
        """Puts a stand-in for the desktop's browser first on the PATH, where
        Wine's browser looks for it; it writes its arguments to a file."""
        folder = os.path.join(self.work, "browser")
        os.makedirs(folder)
        self.browser_log = os.path.join(self.work, "browser.log")
        program = os.path.join(folder, "xdg-open")
        with open(program, "w") as f:
            f.write('#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done >> \'%s\'\n' % self.browser_log)
        os.chmod(program, 0o755)
        self.env["PATH"] = folder + os.pathsep + self.env.get("PATH", "")

    def browser_urls(self):
        try:
            with open(self.browser_log) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def run(self, *command, timeout=60):
        return subprocess.run(list(command), env=self.env, timeout=timeout, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)

    def start_wine(self):
        # Wine's first start in a prefix is slow: make the prefix before timing anything.
        self.run("wineboot", "-i", timeout=300)
        self.run("wineserver", "-w", timeout=120)

    def windows_path(self, path):
        return self.run("winepath", "-w", path).stdout.strip()

    def start_player(self, game=None, options=()):
        """Starts the program on a game (the test game unless another is named), after `options`."""
        # The program with its help beside it, as it is shipped.
        program = os.path.join(self.work, "ombrice program")
        if not os.path.isdir(program):
            os.makedirs(program)
            for name in (self.exe, os.path.join(os.path.dirname(self.exe), "ombrice.htm")):
                shutil.copy(name, program)
            self.exe = os.path.join(program, os.path.basename(self.exe))
            self.help_file = os.path.join(program, "ombrice.htm")
        # A folder with a space: the command line then holds the path in quotes.
        games = os.path.join(self.work, "my games")
        os.makedirs(games, exist_ok=True)
        base = os.path.splitext(game or self.game)[0]
        for extension in (".omb", ".gfx"):
            if os.path.exists(base + extension):
                shutil.copy(base + extension, games)
        game = self.windows_path(os.path.join(games, os.path.basename(base) + ".omb"))
        # Wine's own desktop draws the frames and keeps the focus without a window manager.
        self.player = subprocess.Popen(
            ["wine", "explorer", "/desktop=ombtest,%dx%d" % SCREEN_SIZE, self.exe, *options, game],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The first start in a fresh prefix builds the prefix first, which can take minutes on a busy machine.
        desktop = wait_for("Wine's desktop window", lambda: self.run(
            "xdotool", "search", "--name", "Wine desktop").stdout.split(), 300)
        self.desktop = desktop[0]

    def saves_folder(self, stem):
        """The folder the player keeps a game's saves in, in the prefix's
        application data (the game's stem and a hash of it), or None."""
        found = glob.glob(os.path.join(self.env["WINEPREFIX"], "drive_c", "users", "*", "AppData", "Roaming",
                                       "Ombrice", "Saves", stem + "-*"))
        return found[0] if found else None

    def player_running(self):
        """Whether ombrice.exe still runs in this test's Wine prefix (others may run elsewhere)."""
        ours = ("WINEPREFIX=" + self.env["WINEPREFIX"]).encode()
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    program = f.read().split(b"\0")[0]
                with open("/proc/%s/environ" % pid, "rb") as f:
                    environment = f.read().split(b"\0")
            except OSError:
                continue
            if program.lower().endswith(b"ombrice.exe") and ours in environment:
                return True
        return False

    def shot(self):
        return screen.capture(self.display, self.env)

    def x_window(self, title):
        """The X window that Wine made for a window of this title, or None."""
        found = self.run("xdotool", "search", "--name", "^%s$" % re.escape(title)).stdout.split()
        return found[0] if found else None

    def keys(self, *names):
        self.run("xdotool", "windowfocus", "--sync", self.desktop)
        self.run("xdotool", "key", "--delay", "80", *names)

    def type(self, text):
        self.run("xdotool", "windowfocus", "--sync", self.desktop)
        self.run("xdotool", "type", "--delay", "60", text)

    def stop(self):
        if self.player is not None:
            self.run("wineserver", "-k")
            try:
                self.player.wait(30)
            except subprocess.TimeoutExpired:
                self.player.kill()
        if self.xvfb is not None:
            self.xvfb.terminate()
            self.xvfb.wait(10)
        shutil.rmtree(self.work, ignore_errors=True)

    def check(self, name, step):
        try:
            detail = step()
            print("ok      %s%s" % (name, ": " + detail if detail else ""))
            self.passed += 1
            return True
        except Failure as failure:
            print("FAILED  %s: %s" % (name, failure))
            self.failed += 1
            self.keep_screen("failed-%d.png" % self.failed)
            return False

    def keep_screen(self, name):
        """The screen as it is, for whoever reads a failure."""
        try:
            os.makedirs(self.out_dir, exist_ok=True)
            self.shot().save_png(os.path.join(self.out_dir, name))
            print("        screen saved as %s" % os.path.join(self.out_dir, name))
        except (OSError, subprocess.SubprocessError, ValueError):
            pass


# -- reading the console from a screenshot --------------------------------------

def status_bar(shot):
    """The status row: the first rows with a long run of black, as tall as a
    text row (its text breaks the black, but not much of it). Gives (left, top,
    right, bottom) or None."""
    top = None
    for y in range(shot.height):
        black = shot.columns_of(y, (0, 0, 0))
        if top is None and len(black) >= 300:
            top, left, right = y, black[0], black[-1] + 1
        elif top is not None and len(black) < (right - left) // 2:
            return (left, top, right, y)
    return None


def bright_columns(shot, area):
    left, top, right, bottom = area
    return sorted({x for y in range(top, bottom) for x, p in enumerate(shot.row(y, left, right), left) if min(p) > 200})


def typed_blue(p):
    """The dark blue of the player's commands, well short of the picture's blue."""
    return p[0] < 60 and p[1] < 60 and 120 <= p[2] <= 190


def dark_extent(shot, area):
    """Leftmost and rightmost columns of dark (text) pixels in an area, or None.
    A column dark from top to bottom is the caret, which blinks, and is left out."""
    left, top, right, bottom = area
    counts = {}
    for y in range(top, bottom):
        for x, p in enumerate(shot.row(y, left, right), left):
            if max(p) < 110 or typed_blue(p):  # text; not the picture's colours
                counts[x] = counts.get(x, 0) + 1
    columns = [x for x, n in counts.items() if n < bottom - top]
    return (min(columns), max(columns)) if columns else None


class Console:
    """The text rows below the status bar, as the screenshot shows them."""

    def __init__(self, bar):
        self.left, self.top, self.right, self.bar_bottom = bar
        self.line_height = self.bar_bottom - self.top

    def row_area(self, j):
        top = self.top + j * self.line_height
        return (self.left, top, self.right, top + self.line_height)

    def text_rows(self, shot, rows=20):
        """Rows holding text, with the width of their text."""
        found = {}
        for j in range(1, rows):
            extent = dark_extent(shot, self.row_area(j))
            if extent and extent[1] - extent[0] > 8:
                found[j] = extent[1] - extent[0]
        return found


def colour_box(shot, colour, area):
    return shot.box_of(colour, area=area)


def frame_right(shot, bar):
    """The main window's right frame: the last column before the desktop, on a row below the status bar."""
    y = bar[1] + 200
    desktop = shot.pixel(shot.width - 2, shot.height - 2)
    for x in range(bar[2], shot.width):
        if shot.pixel(x, y) == desktop:
            return x - 1, y
    raise Failure("no desktop to the right of the main window")


def drag(session, start, end, steps=6):
    session.run("xdotool", "mousemove", str(start[0]), str(start[1]))
    session.run("xdotool", "mousedown", "1")
    for step in range(1, steps + 1):
        session.run("xdotool", "mousemove", str(start[0] + (end[0] - start[0]) * step // steps),
                    str(start[1] + (end[1] - start[1]) * step // steps))
        time.sleep(0.1)
    session.run("xdotool", "mouseup", "1")


def settled(probe):
    """probe() when two calls in a row agree (the screen has stopped changing), else None."""
    first = probe()
    return first if first and first == probe() else None


# -- the test ------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--saves-game", help="the version-4 game of the save box and resume checks")
    parser.add_argument("--faults-game", help="a game that goes wrong before its first input")
    parser.add_argument("--demo", help="the demo's version-4 edition, for an animated picture in its pane")
    parser.add_argument("--demo-pictures", help="the picture file to play the demo with (a long animation)")
    parser.add_argument("--out", default=".")
    args = parser.parse_args()
    for tool in ("Xvfb", "wine", "wineboot", "wineserver", "winepath", "xdotool", "xwd"):
        if shutil.which(tool) is None:
            print("wine_test: %s is missing (see scripts/install-deps)" % tool)
            return 2

    session = Session(os.path.abspath(args.exe), os.path.abspath(args.game), os.path.abspath(args.out))
    state = {}
    started = time.monotonic()
    try:
        session.start_screen()
        session.fake_browser()
        session.start_wine()
        session.start_player()

        def status_and_text():
            bar = wait_for("the status bar", lambda: status_bar(session.shot()), 90)
            console = Console(bar)
            state["console"] = console
            shot = wait_for("the welcome text", lambda: (lambda s: s if len(console.text_rows(s)) >= 2 else None)(
                session.shot()), 30)
            rows = console.text_rows(shot)
            if sorted(rows)[:2] != [1, 2]:
                raise Failure("the welcome text is not on the first two rows: rows %s" % sorted(rows))
            # The status line: the place at the left, the score at the right, a gap between.
            columns = bright_columns(shot, bar)
            if not columns:
                raise Failure("the status bar holds no text")
            width = bar[2] - bar[0]
            if columns[0] - bar[0] > 12 or bar[2] - columns[-1] > 12:
                raise Failure("the status text does not reach both ends: columns %d to %d of %d..%d"
                              % (columns[0], columns[-1], bar[0], bar[2]))
            if any(bar[0] + width // 3 < x < bar[0] + 2 * width // 3 for x in columns):
                raise Failure("the middle of the status bar is not empty")
            state["welcome"] = (rows[1], rows[2])
            return "bar %dx%d at (%d, %d), text rows %s" % (width, bar[3] - bar[1], bar[0], bar[1], sorted(rows))

        if not session.check("status bar and welcome text", status_and_text):
            raise Failure("the game did not come up")
        console = state["console"]

        def command_and_answer():
            before = console.text_rows(session.shot())
            prompt_row = max(before) + 2  # a blank line, then the prompt's row
            # The game answers by the first letter: "ookl" would say nothing happens.
            session.type("ook")
            session.keys("Home")
            session.type("l")

            def typed_width():
                # Settled: two screenshots in a row show the same width.
                first = console.text_rows(session.shot()).get(prompt_row)
                second = console.text_rows(session.shot()).get(prompt_row)
                return first if first and first == second else None

            typed = wait_for("the typed command", typed_width, 20)
            session.keys("Return")
            expected = set(before) | {prompt_row, prompt_row + 1, prompt_row + 2}
            rows = wait_for("the answer", lambda: (lambda r: r if set(r) == expected else None)(
                console.text_rows(session.shot())), 20)
            # The answer's first line is longer than its second, and both longer than "look".
            if not rows[prompt_row + 1] > rows[prompt_row + 2] > rows[prompt_row] == typed:
                raise Failure("the rows are not the answer's: widths %s" % rows)
            state["next_row"] = prompt_row + 3
            return "rows %s" % sorted(rows)

        session.check("a typed command and its answer", command_and_answer)

        def resize_rewraps():
            # The long paragraph, then the window made narrower and wide again by its right frame.
            session.type("w")
            session.keys("Return")
            rows_now = lambda: console.text_rows(session.shot(), rows=40)  # noqa: E731
            wide = wait_for("the long paragraph", lambda: (lambda r: r if r and len(r) >= 8 else None)(
                settled(rows_now)), 20)
            edge = frame_right(session.shot(), (console.left, console.top, console.right, console.bar_bottom))
            drag(session, edge, (edge[0] - NARROWER, edge[1]))

            def narrow_console():
                bar = status_bar(session.shot())
                return Console(bar) if bar and abs(bar[2] - (console.right - NARROWER)) <= 4 else None

            narrow = wait_for("the console laid out narrower", narrow_console, 20)
            narrow_rows = wait_for("the text wrapped anew", lambda: settled(
                lambda: narrow.text_rows(session.shot(), rows=40)), 20)
            if len(narrow_rows) <= len(wide):
                raise Failure("%d rows of text at the narrower width, %d before" % (len(narrow_rows), len(wide)))
            if max(narrow_rows.values()) > narrow.right - narrow.left:
                raise Failure("a row is wider than the narrower window")
            drag(session, (edge[0] - NARROWER, edge[1]), edge)
            wait_for("the console as wide as before", lambda: status_bar(session.shot()) == (
                console.left, console.top, console.right, console.bar_bottom), 20)
            again = wait_for("the text wrapped back",
                             lambda: (lambda r: r if r == wide else None)(settled(rows_now)), 20)
            state["next_row"] = max(again) + 1
            return "%d rows of text, %d when %d pixels narrower" % (len(wide), len(narrow_rows), NARROWER)

        session.check("a resize re-wraps the text", resize_rewraps)

        def picture_in_its_pane():
            session.type("picture")
            session.keys("Return")
            whole = (0, 0, SCREEN_SIZE[0], SCREEN_SIZE[1])
            wait_for("the picture", lambda: colour_box(session.shot(), RED, whole)[0], 20)
            time.sleep(1)
            shot = session.shot()
            boxes = {}
            for name, colour in (("red", RED), ("green", GREEN), ("blue", BLUE), ("yellow", YELLOW)):
                box, count = colour_box(shot, colour, whole)
                if box is None or count != (box[2] - box[0]) * (box[3] - box[1]):
                    raise Failure("the %s quarter is %s with %d pixels: something is drawn over it"
                                  % (name, box, count))
                boxes[name] = box
            width, height = boxes["red"][2] - boxes["red"][0], boxes["red"][3] - boxes["red"][1]
            scale = width // (PICTURE_SIZE[0] // 2)
            if scale < 2 or (width, height) != (scale * PICTURE_SIZE[0] // 2, scale * PICTURE_SIZE[1] // 2):
                raise Failure("a quarter is %dx%d, not the picture enlarged by a whole factor" % (width, height))
            if any((b[2] - b[0], b[3] - b[1]) != (width, height) for b in boxes.values()):
                raise Failure("the quarters differ in size: %s" % boxes)
            picture = (boxes["red"][0], boxes["red"][1], boxes["yellow"][2], boxes["yellow"][3])
            bar = wait_for("the status bar beside the picture", lambda: status_bar(session.shot()), 10)
            # The text area starts at the status bar: right of the picture or below it, never over it.
            if not (bar[0] >= picture[2] or bar[1] >= picture[3]):
                raise Failure("the text area at %s overlaps the picture at %s" % (bar, picture))
            rows = Console(bar).text_rows(shot, rows=40)
            if len(rows) < 8:
                raise Failure("only rows %s of text beside the picture" % sorted(rows))
            state["pane_shot"] = shot
            # The picture gone, the text has the window again; shown, the pane is back.
            original = (console.left, console.top, console.right, console.bar_bottom)
            session.type("hide")
            session.keys("Return")
            wait_for("the text to have the window once the picture goes",
                     lambda: status_bar(session.shot()) == original, 20)
            session.type("picture")
            session.keys("Return")
            wait_for("the pane back with the picture", lambda: status_bar(session.shot()) == bar, 20)
            state["next_row"] += 6  # three commands and their answers
            where = "beside" if bar[0] >= picture[2] else "above"
            return "%dx%d picture %s the text (bar at %s), %d rows of text" % (
                2 * width, 2 * height, "left of" if where == "beside" else "above", bar[:2], len(rows))

        session.check("the picture's pane does not cover the text", picture_in_its_pane)

        def floating_window_setting():
            session.keys("alt+o", "p")
            original = (console.left, console.top, console.right, console.bar_bottom)
            wait_for("the text to have the window again", lambda: status_bar(session.shot()) == original, 20)
            return None

        session.check("Options, Picture in a pane turned off gives the text the window", floating_window_setting)

        def picture_shown():
            session.type("picture")
            session.keys("Return")
            area = (console.left, console.top, console.right, console.top + 400)
            wait_for("the picture", lambda: colour_box(session.shot(), RED, area)[0], 20)
            shot = session.shot()
            state["picture_shot"] = shot
            quarter = (PICTURE_SIZE[0] // 2, PICTURE_SIZE[1] // 2)
            boxes = {}
            for name, colour in (("red", RED), ("green", GREEN), ("blue", BLUE), ("yellow", YELLOW)):
                box, count = colour_box(shot, colour, area)
                if box is None or (box[2] - box[0], box[3] - box[1]) != quarter or count != quarter[0] * quarter[1]:
                    raise Failure("the %s quarter is %s (%d pixels), not %dx%d" % (name, box, count, *quarter))
                boxes[name] = box
            x, y = boxes["red"][0], boxes["red"][1]
            places = {"green": (x + quarter[0], y), "blue": (x, y + quarter[1]), "yellow": (x + quarter[0], y + quarter[1])}
            for name, (px, py) in places.items():
                if boxes[name][:2] != (px, py):
                    raise Failure("the %s quarter is at %s, not %s" % (name, boxes[name][:2], (px, py)))
            # The window (its border one pixel wide) stands at the first-run position in the text area.
            where = (x - 1 - console.left, y - 1 - console.top)
            if where != FIRST_POSITION:
                raise Failure("the picture window is at %s of the text area, not %s" % (where, FIRST_POSITION))
            state["picture"] = (x, y)
            return "%dx%d picture at %s, colour level %d" % (*PICTURE_SIZE, where, FULL)

        shown = session.check("the picture and its colours", picture_shown)

        def picture_dragged():
            x, y = state["picture"]
            session.run("xdotool", "mousemove", str(x + 20), str(y + 20))
            session.run("xdotool", "mousedown", "1")
            for step in range(1, 5):
                session.run("xdotool", "mousemove", str(x + 20 + DRAG[0] * step // 4), str(y + 20 + DRAG[1] * step // 4))
                time.sleep(0.1)
            session.run("xdotool", "mouseup", "1")
            area = (console.left, console.top, console.right, console.top + 400)
            moved = (x + DRAG[0], y + DRAG[1])
            wait_for("the picture at its new place",
                     lambda: (colour_box(session.shot(), RED, area)[0] or (0, 0))[:2] == moved, 10)
            return "moved by %s" % (DRAG,)

        dragged = shown and session.check("dragging the picture window", picture_dragged)

        def about_dialog():
            # Wine's desktop does not always raise a dialog's X window above the
            # main window's, so the dialog is looked at in its own window.
            session.keys("alt+f", "a")
            dialog = wait_for("the About dialog", lambda: session.x_window("About Ombrice"), 20)

            def large_icon():
                box, _ = screen.capture(session.display, session.env, dialog).box_of(ICON_BLUE)
                return box if box and box[2] - box[0] >= 30 and box[3] - box[1] >= 30 else None

            box = wait_for("the icon in the About dialog", large_icon, 20)
            # Space presses the button that has the focus: the OK button, the dialog's one control.
            session.keys("space")
            try:
                wait_for("the About dialog's OK button to close it", lambda: not session.x_window("About Ombrice"), 10)
            finally:
                if session.x_window("About Ombrice"):
                    session.keys("Escape")
            return "icon %dx%d at (%d, %d) of the dialog" % (box[2] - box[0], box[3] - box[1], box[0], box[1])

        session.check("About dialog opens and closes with its OK button", about_dialog)

        def options_by_alt_key():
            # Set Font opens the desktop's font dialog; Escape leaves the font as it was.
            session.keys("alt+o", "f")
            wait_for("Alt+O, F to open the font dialog", lambda: session.x_window("Font"), 10)
            session.keys("Escape")
            wait_for("the dialog to close", lambda: not session.x_window("Font"), 20)
            return None

        session.check("Alt+O opens the Options menu", options_by_alt_key)

        def help_opens(keys):
            def step():
                before = len(session.browser_urls())
                session.keys(*keys)
                urls = wait_for("the browser to be given the help", lambda: session.browser_urls()[before:], 30)
                url = urls[0]
                parts = urllib.parse.urlsplit(url)
                path = urllib.parse.unquote(parts.path)
                if parts.scheme != "file" or parts.netloc or os.path.realpath(path) != os.path.realpath(session.help_file):
                    raise Failure("the browser was given %r, not the address of %s" % (url, session.help_file))
                return url
            return step

        session.check("F1 opens the help", help_opens(["F1"]))
        session.check("Help, Contents opens the help", help_opens(["alt+h", "c"]))

        def help_missing():
            os.remove(session.help_file)
            session.keys("F1")
            wait_for('the box captioned "Help" that says the help is missing', lambda: session.x_window("Help"), 20)
            session.keys("Return")
            wait_for("the box to close", lambda: not session.x_window("Help"), 20)
            return None

        session.check("F1 says so when the help is missing", help_missing)

        def open_cancelled():
            session.keys("ctrl+o")
            wait_for("the Open dialog", lambda: session.x_window("Open"), 20)
            session.keys("Escape")
            wait_for("the Open dialog to close", lambda: not session.x_window("Open"), 20)
            # A cancel is no failure: no box says so, and the game goes on.
            time.sleep(2)
            if session.x_window("Oh"):
                session.keys("Return")
                raise Failure('the cancelled Open showed the "open failed!" box')
            session.type("xyz")
            session.keys("Return")
            row = state.get("next_row", 0) + 3  # after "picture", its answer and the prompt
            wait_for("the game to answer after the cancelled Open",
                     lambda: row in console.text_rows(session.shot(), rows=row + 2), 20)
            return None

        session.check("a cancelled Open leaves the game running", open_cancelled)

        def scroll_bar_reads_back():
            for _ in range(12):
                session.type("look")
                session.keys("Return")
            bar = (console.left, console.top, console.right, console.bar_bottom)
            top_rows = lambda: (lambda r: (r.get(1), r.get(2)))(console.text_rows(session.shot(), rows=4))  # noqa: E731
            wait_for("the welcome to scroll away", lambda: (lambda t: t[0] and t != state["welcome"])(
                settled(top_rows)), 30)
            # The bar's trough just below its up arrow: each click is a page back.
            trough = (bar[2] + 8, bar[1] + 30)
            for _ in range(8):
                session.run("xdotool", "mousemove", str(trough[0]), str(trough[1]), "click", "1")
                time.sleep(0.3)
            wait_for("the welcome back at the top", lambda: settled(top_rows) == state["welcome"], 10)
            return None

        session.check("the scroll bar scrolls back to the first text", scroll_bar_reads_back)

        def font_chosen():
            session.keys("alt+o", "f")
            dialog = wait_for("the font dialog", lambda: session.x_window("Font"), 20)
            session.run("xdotool", "windowfocus", "--sync", dialog)
            session.run("xdotool", "type", "--delay", "60", CHOSEN_FONT[0])
            session.run("xdotool", "key", "--delay", "80", "Tab", "Tab")
            session.run("xdotool", "type", "--delay", "60", str(CHOSEN_FONT[1]))
            session.run("xdotool", "key", "Return")
            wait_for("the font dialog to close", lambda: not session.x_window("Font"), 20)
            taller = wait_for("the console in the larger font", lambda: (lambda b: b if b and b[3] - b[1] >= 2 * (
                console.bar_bottom - console.top) - 4 else None)(status_bar(session.shot())), 20)
            state["font_bar"] = taller
            return "rows %d pixels high, %d before" % (taller[3] - taller[1], console.bar_bottom - console.top)

        font = session.check("Options, Set Font lays the console out in the chosen font", font_chosen)

        def diagnostics_shown():
            # Checked, the diagnostics window opens, and the setting is kept at exit.
            session.keys("alt+o", "d")
            wait_for("the diagnostics window", lambda: session.x_window("Ombrice diagnostics"), 20)
            return None

        shown = session.check("Options, Show diagnostics opens the diagnostics window", diagnostics_shown)

        if "pane_shot" in state:
            os.makedirs(session.out_dir, exist_ok=True)
            state["pane_shot"].save_png(os.path.join(session.out_dir, "ombrice-wine.png"))

        def exit_and_settings():
            session.keys("ctrl+x")
            wait_for("the player to exit", lambda: not session.player_running(), 30)
            # The registry reaches its file when the Wine server ends.
            session.run("wineserver", "-k")
            session.run("wineserver", "-w", timeout=60)
            values = registry_values(os.path.join(session.env["WINEPREFIX"], "user.reg"), r"software\\varrick\\ombrice")
            left, top = FIRST_POSITION
            if dragged:
                left, top = left + DRAG[0], top + DRAG[1]
            expected = {
                "gfxpositionleft": "dword:%08x" % left,
                "gfxpositiontop": "dword:%08x" % top,
                "gfxgamma": "hex:29,5c,8f,c2,f5,28,f0,3f",  # 1.01
                "animation": "dword:00000001",  # pictures play unless turned off
                "diagnostics": "dword:%08x" % (1 if shown else 0),
                "picturepane": "dword:00000000",  # turned off above
            }
            if font:
                expected.update({"fontface": '"%s"' % CHOSEN_FONT[0], "fontsize": "dword:%08x" % CHOSEN_FONT[1]})
            if values != expected:
                raise Failure("the settings are %s, not %s" % (values, expected))
            return ", ".join("%s=%s" % item for item in sorted(values.items()))

        session.check("Ctrl+X exits and the settings are stored", exit_and_settings)

        def font_kept():
            session.start_player()
            # The first run was left in progress: started again, the game sends its status line.
            wait_for('the "Resume game" question', lambda: session.x_window("Resume game"), 60)
            session.keys("alt+s")
            wait_for("the question to close", lambda: not session.x_window("Resume game"), 20)
            bar = wait_for("the status bar in the font kept", lambda: status_bar(session.shot()), 90)
            session.keys("ctrl+x")
            wait_for("the player to exit", lambda: not session.player_running(), 30)
            height, chosen = bar[3] - bar[1], state["font_bar"][3] - state["font_bar"][1]
            if height != chosen:
                raise Failure("the status row is %d pixels high, not %d" % (height, chosen))
            return None

        if font:
            session.check("the font chosen is used at the next start", font_kept)
        if args.saves_game:
            saves_and_resume(session, os.path.abspath(args.saves_game))
        if args.faults_game and shown:
            session.check("the diagnostics window lists a faulty game's two reports",
                          lambda: faults_reported(session, os.path.abspath(args.faults_game)))
        if args.demo and args.demo_pictures:
            session.check("an animated picture plays in its pane, the text right below it, and is back on Resume",
                          lambda: animation_in_pane(session, os.path.abspath(args.demo),
                                                    os.path.abspath(args.demo_pictures)))
    except Failure as failure:
        print("FAILED  %s" % failure)
        session.failed += 1
    finally:
        session.stop()
    print("took %d s" % (time.monotonic() - started))
    print("wine: %d passed, %d failed" % (session.passed, session.failed))
    return 0 if session.failed == 0 else 1


def saves_and_resume(session, game):
    """The save box of a game that passes no name (its default name, the list
    of saves, the question before one is replaced, Escape), then the automatic
    save kept on leaving: offered at the next start of the same game only,
    "Resume" goes on from it and "Start again" starts afresh."""
    stem = os.path.splitext(os.path.basename(game))[0]

    def running():
        wait_for("the game's window", lambda: session.x_window("Ombrice1.0"), 60)
        time.sleep(2)  # the game's first text, and any question at its start

    def leave():
        session.keys("ctrl+x")
        wait_for("the player to exit", lambda: not session.player_running(), 30)

    def save_file(name):
        folder = session.saves_folder(stem)
        try:
            with open(os.path.join(folder, name), "rb") as f:
                return f.read()
        except (OSError, TypeError):
            return None

    def command(text):
        session.type(text)
        session.keys("Return")

    def save_box(*keys):
        command("s")
        wait_for('the "Save game" box', lambda: session.x_window("Save game"), 20)
        session.keys(*keys)

    def replaced(answer):
        wait_for("the question before a save is replaced", lambda: session.x_window("Replace saved game"), 20)
        session.keys(answer)
        wait_for("the question to close", lambda: not session.x_window("Replace saved game"), 20)

    def first_start():
        if not glob.glob(os.path.join(session.saves_folder("wintest") or "/none", ".autosave")):
            raise Failure("the first game left no automatic save behind")
        session.start_player(game)
        running()
        if session.x_window("Resume game"):
            raise Failure("resuming was offered for a game never played, from another game's automatic save")
        return None

    if not session.check("no resume offered for another game's automatic save", first_start):
        return

    def no_status_bar():
        if status_bar(session.shot()) is not None:
            raise Failure("a game that sends no status line shows a bar for it")
        return None

    session.check("a game without a status line has no status bar", no_status_bar)

    def default_name():
        save_box("Return")
        wait_for("the box to close", lambda: not session.x_window("Save game"), 20)
        wait_for("the save under the offered name %r" % stem, lambda: save_file(stem) == b"\0\0", 20)
        return "saved as %r" % stem

    session.check("the save box offers the game's name", default_name)

    def replace_asks():
        command("k")
        save_box("Return")  # the name offered now: the one just used
        replaced("n")
        if not session.x_window("Save game"):
            raise Failure('"No" to replacing closed the save box')
        session.keys("Escape")
        wait_for("the box to close", lambda: not session.x_window("Save game"), 20)
        time.sleep(2)
        for caption in ("Error", "Oh"):
            if session.x_window(caption):
                session.keys("Return")
                raise Failure("Escape in the save box showed a box captioned %r" % caption)
        if save_file(stem) != b"\0\0":
            raise Failure("the save was replaced though the player said no")
        return None

    session.check("replacing a save asks first; No and Escape keep it", replace_asks)

    def listed():
        with open(os.path.join(session.saves_folder(stem), "alpha"), "wb") as f:
            f.write(b"zz")
        save_box("Up", "Up", "Up", "Return")  # the list's first save
        replaced("y")
        wait_for("the listed save replaced", lambda: save_file("alpha") == b"K\0", 20)
        return None

    session.check("the save box lists the game's saves", listed)

    def resumed(answer, expected):
        def step():
            leave()
            session.start_player(game)
            wait_for('the "Resume game" question', lambda: session.x_window("Resume game"), 60)
            session.keys(answer)
            wait_for("the question to close", lambda: not session.x_window("Resume game"), 20)
            time.sleep(1)
            save_box("Return")
            replaced("y")
            wait_for("the game's state in its save", lambda: save_file(stem) == expected, 20)
            return None
        return step

    session.check("leaving keeps the game: Resume goes on from it", resumed("Return", b"K\0"))
    session.check('"Start again" starts the game afresh', resumed("alt+s", b"\0\0"))

    def transcripts():
        leave()
        log = os.path.join(session.work, "log.txt")
        story = os.path.join(session.work, "story.txt")
        session.start_player(game, ["--transcript", session.windows_path(log)])
        wait_for('the "Resume game" question', lambda: session.x_window("Resume game"), 60)
        session.keys("alt+s")
        wait_for("the question to close", lambda: not session.x_window("Resume game"), 20)
        time.sleep(1)
        command("look")
        time.sleep(1)
        session.keys("alt+f", "t")
        wait_for('the "Save transcript" box', lambda: session.x_window("Save transcript"), 20)
        session.type(session.windows_path(story))
        session.keys("Return")
        wait_for("the saved story", lambda: os.path.exists(story), 20)
        with open(story, encoding="utf-8") as f:
            saved = f.read()
        if saved != "Saves test.\n\n>look\nNothing happens.\n>\n":
            raise Failure("the saved story is %r" % saved)
        leave()
        with open(log, encoding="utf-8") as f:
            logged = f.read()
        if logged != saved:
            raise Failure("the --transcript file holds %r" % logged)
        return None

    session.check("File, Save transcript and --transcript write the story", transcripts)
    leave()


def faults_reported(session, game):
    """The setting kept on from the first run, a game that goes wrong twice
    before its first input lists two lines in the diagnostics window."""
    session.start_player(game)
    wait_for("the diagnostics window", lambda: session.x_window("Ombrice diagnostics"), 60)
    # The main window leaves no room under it: the diagnostics window is at the
    # screen's foot, at the main window's left. Its text area, less the frame,
    # the title and the scroll bar:
    width, height = DIAGNOSTICS_SIZE
    area = (8, SCREEN_SIZE[1] - height + 24, width - 28, SCREEN_SIZE[1] - 8)

    def text_lines():
        shot = session.shot()
        dark = [any(max(p) < 110 for p in shot.row(y, area[0], area[2])) for y in range(area[1], area[3])]
        return sum(1 for k, d in enumerate(dark) if d and (k == 0 or not dark[k - 1]))

    wait_for("the reports in the diagnostics window", text_lines, 20)
    time.sleep(1)  # any more lines
    lines = text_lines()
    session.keys("ctrl+x")
    wait_for("the player to exit", lambda: not session.player_running(), 30)
    if lines != 2:
        raise Failure("the diagnostics window shows %d lines, not 2" % lines)
    return None


def changed_box(first, second, area=None):
    """The box (left, top, right, bottom) of the pixels of an area that differ between two shots, and how
    many columns differ; the caret blinks in a column or two, a picture that plays changes many."""
    left, top, right, bottom = area or (0, 0, first.width, first.height)
    columns, rows = set(), []
    for y in range(top, bottom):
        a, b = first.row_bytes(y), second.row_bytes(y)
        differ = [x for x in range(left, right) if a[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]] if a != b else []
        if differ:
            rows.append(y)
            columns.update(differ)
    if not columns:
        return None, 0
    return (min(columns), rows[0], max(columns) + 1, rows[-1] + 1), len(columns)


WHITE = (255, 255, 255)


def text_below_picture(shot, moving):
    """For a picture whose part `moving` plays: how far below the picture's foot the first text pixel of
    the console is, or None when no text is below it (the pane is beside the text). The picture ends at
    the first row across the moving part that is white, the pane's margin; the console's width is the
    white run of that row."""
    left, top, right, bottom = moving
    foot = next((y for y in range(bottom, shot.height) if all(p == WHITE for p in shot.row(y, left, right))), None)
    if foot is None:
        return None
    row = shot.row(foot)
    client_left = next(x for x in range(left, -1, -1) if x == 0 or row[x - 1] != WHITE)
    client_right = next(x for x in range(left, shot.width + 1) if x == shot.width or row[x] != WHITE)
    for y in range(foot, shot.height):
        if any(max(p) < 110 for p in shot.row(y, client_left, client_right)):
            return y - foot
    return None


def animation_in_pane(session, demo, pictures):
    """The demo's market square, whose fountain plays for a while, changes by
    itself in the pane: the pane keeps the animation's ticks going. The demo
    sends no status line, so its text starts right below the pane, with no row
    kept for a bar. Left with Ctrl+X and resumed, it shows its picture again
    at once, before the game shows one."""
    folder = os.path.join(session.work, "demo")
    os.makedirs(folder, exist_ok=True)
    shutil.copy(demo, os.path.join(folder, "demo.omb"))
    shutil.copy(pictures, os.path.join(folder, "demo.gfx"))
    # The settings the earlier runs changed back as a newcomer has them: the
    # picture in its pane, no diagnostics window, the desktop's font.
    for name, value in (("PicturePane", 1), ("Diagnostics", 0), ("FontSize", 0)):
        session.run("wine", "reg", "add", r"HKCU\software\varrick\ombrice", "/v", name, "/t", "REG_DWORD",
                    "/d", str(value), "/f")
    session.start_player(os.path.join(folder, "demo.omb"))
    wait_for("the game's window", lambda: session.x_window("Ombrice1.0"), 60)
    time.sleep(3)
    for command in ("east", "north"):
        session.type(command)
        session.keys("Return")
    time.sleep(2)

    def playing(within=None):
        first = session.shot()
        time.sleep(0.5)
        second = session.shot()
        box, columns = changed_box(first, second, within)
        return (box, second) if columns >= 8 else None

    try:
        moving, shot = wait_for("the picture changing by itself", playing, 15, interval=0)
        # The README's picture of this player: the demo with its picture above the text.
        os.makedirs(session.out_dir, exist_ok=True)
        shot.save_png(os.path.join(session.out_dir, "ombrice-wine.png"))
        # The text under the pane: its first row starts right below the picture's margin (and the small
        # gap above a letter's top), with no empty status row between. The rows shown are the same at
        # every run, and the top one holds text.
        gap = text_below_picture(shot, moving)
        if gap is None:
            raise Failure("no text below the picture of %s" % (moving,))
        if gap > PANE_MARGIN + 8:
            raise Failure("the text starts %d pixels below the picture: a row is kept for a status line the game "
                          "never sent" % gap)
    finally:
        session.keys("ctrl+x")
        wait_for("the player to exit", lambda: not session.player_running(), 30)

    session.start_player(os.path.join(folder, "demo.omb"))
    try:
        wait_for('the "Resume game" question', lambda: session.x_window("Resume game"), 60)
        session.keys("Return")
        wait_for("the question to close", lambda: not session.x_window("Resume game"), 20)
        # No command typed: the picture kept with the game is back in its pane, playing.
        wait_for("the resumed game's picture playing in its pane", lambda: playing(moving), 15, interval=0)
    finally:
        session.keys("ctrl+x")
        wait_for("the player to exit", lambda: not session.player_running(), 30)
    return "the text %d pixels below the picture" % gap


def registry_values(path, key):
    """The values of one key in a Wine registry file, names in lower case."""
    values, inside = {}, False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                inside = line[1:line.index("]")].lower().replace("\\\\", "\\") == key.lower().replace("\\\\", "\\")
            elif inside:
                match = re.match(r'"([^"]+)"=(.*)', line)
                if match:
                    values[match.group(1).lower()] = match.group(2)
    return values


if __name__ == "__main__":
    sys.exit(main())
