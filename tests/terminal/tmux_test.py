#!/usr/bin/env python3
"""Plays the terminal player in tmux, as a person would, and reads the screen.

Each scenario starts `ombrice` in a detached 80 x 24 tmux session with HOME
and XDG_CONFIG_HOME in a fresh folder, types with send-keys and polls
capture-pane until the expected text shows (or a time-out fails the test with
the screen). What ombrice writes to standard error must be empty: a sanitizer
build reports there.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TIMEOUT = 20.0  # seconds; sanitizer builds are slow
HALF_BLOCK = "\u2580"


class Failure(Exception):
    pass


class Session:
    """One tmux server and session running one command."""

    def __init__(self, name, command, folder, width=80, height=24, colour_term=""):
        self.socket = f"ombrice-test-{os.getpid()}-{name}"
        self.folder = folder
        self.status_file = os.path.join(folder, "exit-status")
        self.error_file = os.path.join(folder, "stderr.log")
        env_args = []
        for key, value in (("HOME", folder), ("XDG_CONFIG_HOME", os.path.join(folder, "config")),
                           ("XDG_DATA_HOME", os.path.join(folder, "data")),
                           ("LC_ALL", "C.UTF-8"), ("COLORTERM", colour_term)):
            env_args += ["-e", f"{key}={value}"]
        script = f'{command} 2>"{self.error_file}"; echo $? >"{self.status_file}"'
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", str(width), "-y", str(height), "-s", "play",
                  *env_args, "-c", folder, "sh", "-c", script)

    def tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-u", "-L", self.socket, *args], check=check, capture_output=True,
                              text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))

    def screen(self, escapes=False):
        result = self.tmux("capture-pane", "-p", *(["-e"] if escapes else []), "-t", "play", check=False)
        return result.stdout.split("\n")[:-1] if result.returncode == 0 else []

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "play", *keys)

    def type(self, text):
        self.tmux("send-keys", "-t", "play", "-l", text)

    def mouse(self, button, col, row):
        """A mouse report as the terminal sends it (X10 encoding): 0 press, 3 release, 32 a move with the button held."""
        self.tmux("send-keys", "-t", "play", "-H", *(f"{b:02x}" for b in (27, 91, 77, 32 + button, 33 + col, 33 + row)))

    def wait(self, what, condition, timeout=TIMEOUT):
        """Polls the screen until condition(screen) holds; returns the screen."""
        until = time.monotonic() + timeout
        while True:
            screen = self.screen()
            if screen and condition(screen):
                return screen
            if time.monotonic() > until:
                raise Failure(f"waiting for {what}; the screen was:\n" + "\n".join(screen) + self.errors())
            time.sleep(0.05)

    def wait_text(self, text, timeout=TIMEOUT):
        return self.wait(repr(text), lambda s: any(text in line for line in s), timeout)

    def exited(self, timeout=TIMEOUT):
        until = time.monotonic() + timeout
        while time.monotonic() < until:
            if os.path.exists(self.status_file):
                with open(self.status_file) as f:
                    status = f.read().strip()
                if status:
                    return int(status)
            time.sleep(0.05)
        raise Failure("ombrice did not leave; the screen was:\n" + "\n".join(self.screen()) + self.errors())

    def errors(self):
        if not os.path.exists(self.error_file):
            return ""
        with open(self.error_file, errors="replace") as f:
            text = f.read()
        return "\nstandard error:\n" + text if text else ""

    def leave(self):
        """Ctrl+X; ombrice must leave with status 0 and nothing on standard error."""
        self.keys("C-x")
        status = self.exited()
        if status != 0 or self.errors():
            raise Failure(f"ombrice left with status {status}" + self.errors())

    def close(self):
        self.tmux("kill-server", check=False)


def settings(folder):
    path = os.path.join(folder, "config", "ombrice", "settings")
    values = {}
    with open(path) as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                name, _, value = line.strip().partition("=")
                values[name] = value
    return values


def picture_corner(screen):
    """Row and column of the picture's top-left half block, or None."""
    for row, line in enumerate(screen):
        col = line.find(HALF_BLOCK)
        if col >= 0:
            return row, col
    return None


def status_row(screen):
    """The status row: the top row, or the first below the picture's pane."""
    return next((line for line in screen if HALF_BLOCK not in line), "")


def choose_option(s, item, key):
    """F10, then the item of the Options menu by its key letter."""
    s.keys("F10")
    s.wait("the menu", lambda screen: any("Open..." in l and "Ctrl-O" in l for l in screen))
    s.keys("Right")
    s.wait("the options", lambda screen: any(item in l for l in screen))
    s.keys(key)
    s.wait("the menu closed", lambda screen: not any(item in l for l in screen))


def float_the_picture(s):
    """The picture floats over the text instead of taking its pane."""
    choose_option(s, "Picture window", "p")


def row_after(screen, text):
    for row, line in enumerate(screen[:-1]):
        if line.startswith(text):
            return screen[row + 1]
    return None


def last_row_after(screen, text):
    for row in range(len(screen) - 2, -1, -1):
        if screen[row] == text:
            return screen[row + 1]
    return None


def box_whole(screen, caption):
    """Whether the box with this caption is drawn whole: its top edge, both sides of every row, its bottom edge."""
    for top, line in enumerate(screen):
        left = line.find("\u250c\u2500 " + caption + " ")
        if left < 0:
            continue
        right = line.find("\u2510", left)
        if right < 0:
            return False
        for row in screen[top + 1:]:
            if row[left:left + 1] == "\u2514" and row[right:right + 1] == "\u2518":
                return True
            if row[left:left + 1] != "\u2502" or row[right:right + 1] != "\u2502":
                return False
    return False


def write_not_a_game(folder):
    path = os.path.join(folder, "notes.omb")
    with open(path, "w") as f:
        f.write("These are notes, not a game: a few lines of them.\n" * 3)
    return path


def expect(condition, message, session):
    if not condition:
        raise Failure(message + "; the screen was:\n" + "\n".join(session.screen()))


def play_a_session(args, folder):
    cave = os.path.join(args.games, "cave.omb")
    other = os.path.join(args.games, "other.omb")
    s = Session("play", f'"{args.ombrice}" "{cave}"', folder)
    try:
        # The status row, the opening text and the prompt; the picture floated over the text.
        s.wait("the status row", lambda s: status_row(s).startswith("THE CAVE") and
               status_row(s).rstrip().endswith("TURNS 0"))
        float_the_picture(s)
        s.wait("the picture", lambda s: picture_corner(s) == (1, 6) and s[0].startswith("THE CAVE"))

        # Moved with the keys, then with the mouse; hidden and shown again where it was left.
        s.keys("S-Right", "S-Right", "S-Right", "S-Down")
        s.wait("the picture moved", lambda s: picture_corner(s) == (2, 9))
        # Dragged with the mouse: pressed inside it, moved two columns and a row.
        s.mouse(0, 12, 4)
        s.mouse(32, 13, 4)
        s.mouse(32, 14, 5)
        s.mouse(3, 14, 5)
        s.wait("the picture dragged", lambda s: picture_corner(s) == (3, 11))
        s.keys("F2")
        s.wait("the picture hidden", lambda s: picture_corner(s) is None)
        s.keys("F2")
        s.wait("the picture back", lambda s: picture_corner(s) == (3, 11))
        s.keys("F2")
        s.wait("the picture hidden", lambda s: picture_corner(s) is None)
        s.wait_text("Welcome to the cave.")

        # A command and its answer on the next row; the status row follows the turns.
        s.type("look")
        s.wait_text(">look")
        s.keys("Enter")
        screen = s.wait("the answer", lambda s: (row_after(s, ">look") or "").startswith("You are in a small cave."))
        s.wait("one turn", lambda s: s[0].rstrip().endswith("TURNS 1"))

        # Thirty lines fill the 23 text rows: held, marked, released by a key.
        s.type("many")
        s.keys("Enter")
        screen = s.wait("a held page", lambda s: "[more]" in s[0] and any(l.startswith("Line 23.") for l in s))
        expect(not any(l.startswith("Line 24.") for l in screen), "output went on past a full page", s)
        s.keys("Space")
        s.wait("the rest", lambda s: any(l.startswith("Line 30.") for l in s) and "[more]" not in s[0])
        # Polled: the prompt may come a moment after the last line.
        s.wait("the prompt after the rest", lambda s: s[-1].startswith(">") or any(l == ">" for l in s))

        # Up recalls the lines entered, newest first; Enter sends the recalled line.
        s.keys("Up")
        s.wait("many recalled", lambda s: any(l == ">many" for l in s[-3:]))
        s.keys("Up")
        s.wait("look recalled", lambda s: any(l == ">look" for l in s[-3:]))
        s.keys("Enter")
        s.wait("three turns", lambda s: s[0].rstrip().endswith("TURNS 3"))

        # Undo takes the last turn back, and its count with it.
        s.type("#undo")
        s.keys("Enter")
        s.wait_text("[Previous turn undone.]")
        s.wait("two turns", lambda s: s[0].rstrip().endswith("TURNS 2"))

        # Typed Latin-1 shows as UTF-8 in the input row.
        s.type("caf\u00e9")
        s.wait("the typed accent", lambda s: any(l == ">caf\u00e9" for l in s[-3:]))
        for _ in range(4):
            s.keys("BSpace")
        s.wait("the typing erased", lambda s: s[-1] == ">" or any(l == ">" for l in s[-2:]))

        # Ctrl+O: the file prompt, then the other game in place of this one.
        s.keys("C-o")
        s.wait_text("The game file to open:")
        s.keys("C-u")
        s.type(other)
        s.keys("Enter")
        s.wait_text("This is the other game.")
        s.wait("the other status", lambda s: s[0].startswith("THE OTHER PLACE"))

        # Ctrl+X leaves at once; the settings keep where the picture was left.
        s.keys("C-x")
        status = s.exited()
        expect(status == 0, f"ombrice left with status {status}", s)
        errors = s.errors()
        if errors:
            raise Failure("ombrice wrote to standard error" + errors)
        values = settings(folder)
        # 50 + 5 columns of 8 pixels, 30 + 2 rows of 16.
        if values.get("GfxPositionLeft") != "dword:0000005a" or values.get("GfxPositionTop") != "dword:0000003e":
            raise Failure(f"the settings hold {values}")
        if values.get("GfxGamma") != "hex:29,5c,8f,c2,f5,28,f0,3f":
            raise Failure(f"the first run's gamma is not 1.01: {values}")
        if values.get("PicturePane") != "dword:00000000":
            raise Failure(f"the floating picture was not kept: {values}")
    finally:
        s.close()


def unreadable_settings(args, folder):
    # A value that makes no sense, and a FIFO (which would hold a player that
    # waited on it for ever), are both told and replaced by the defaults.
    for kind in ("bad value", "fifo"):
        scenario_folder = os.path.join(folder, kind.replace(" ", "-"))
        os.makedirs(scenario_folder)
        unreadable_settings_of(args, scenario_folder, kind)


def unreadable_settings_of(args, folder, kind):
    config = os.path.join(folder, "config", "ombrice")
    os.makedirs(config)
    if kind == "fifo":
        os.mkfifo(os.path.join(config, "settings"))
    else:
        with open(os.path.join(config, "settings"), "w") as f:
            f.write("GfxPositionLeft = far away\n")
    s = Session("settings", f'"{args.ombrice}" "{os.path.join(args.games, "cave.omb")}"', folder)
    try:
        s.wait_text("The settings file could not be read")
        s.keys("Enter")
        s.wait("the report closed", lambda s: not any("could not be read" in l for l in s))
        # The defaults: the picture in its pane, centred over the status row.
        s.wait("the picture", lambda s: picture_corner(s) == (0, 22) and s[9].startswith("THE CAVE"))
        s.keys("C-x")
        expect(s.exited() == 0, "ombrice did not leave cleanly", s)
        if s.errors():
            raise Failure("ombrice wrote to standard error" + s.errors())
        values = settings(folder)
        if values.get("GfxPositionLeft") != "dword:00000032" or values.get("PicturePane") != "dword:00000001":
            raise Failure(f"the settings were not written afresh: {values}")
    finally:
        s.close()


def no_more_and_resizing(args, folder):
    s = Session("nomore", f'"{args.ombrice}" --no-more "{os.path.join(args.games, "other.omb")}"', folder)
    try:
        s.wait_text("This is the other game.")
        s.type("many")
        s.keys("Enter")
        screen = s.wait("all thirty lines", lambda s: any(l.startswith("Line 30.") for l in s))
        expect("[more]" not in screen[0], "output was held with --no-more", s)

        # A narrower terminal: the status row is laid out again for its width.
        s.tmux("resize-window", "-t", "play", "-x", "60", "-y", "20")
        screen = s.wait("the narrower status row",
                        lambda s: len(s) == 20 and s[0].rstrip().endswith("TURNS 1") and len(s[0].rstrip()) == 59)
        s.type("look")
        s.keys("Enter")
        s.wait_text("You are somewhere else.")
        # Three lines sent at once: each is answered in turn, none merged into another.
        s.type("i\rscore\rz\r")
        screen = s.wait("the three answers", lambda s: (last_row_after(s, ">z") or "").startswith("You typed: z."))
        expect((last_row_after(screen, ">i") or "").startswith("You typed: i.") and
               (last_row_after(screen, ">score") or "").startswith("You typed: score."),
               "the lines sent at once were not answered one by one", s)
        # Ctrl+X leaves from inside a dialog too.
        s.keys("F1")
        s.wait_text("Ombrice help")
        s.keys("C-x")
        expect(s.exited() == 0, "ombrice did not leave cleanly", s)
        if s.errors():
            raise Failure("ombrice wrote to standard error" + s.errors())
    finally:
        s.close()


def scrollback_and_rewrapping(args, folder):
    s = Session("scroll", f'"{args.ombrice}" --no-more "{os.path.join(args.games, "other.omb")}"', folder)
    try:
        s.wait_text("This is the other game.")
        s.type("many")
        s.keys("Enter")
        s.wait("all thirty lines", lambda s: any(l.startswith("Line 30.") for l in s) and
               not any(l.startswith("This is the other game.") for l in s))

        # PageUp brings back what scrolled away and says so; PageDown returns.
        s.keys("PPage")
        screen = s.wait("the text that scrolled away",
                        lambda s: any(l.startswith("This is the other game.") for l in s) and
                        any(l.startswith("Line 1.") for l in s))
        expect("[earlier text" in screen[0] and not any(l.startswith("Line 30.") for l in screen),
               "the view did not move back a page", s)
        s.keys("NPage")
        s.wait("the newest text again", lambda s: any(l.startswith("Line 30.") for l in s) and "[earlier" not in s[0])
        # Shift+PageUp too, and any other key comes back, typing as usual.
        s.keys("S-PPage")
        s.wait("Shift+PageUp", lambda s: "[earlier text" in s[0] and not any(l.startswith("Line 30.") for l in s))
        s.type("x")
        s.wait("the typed key back at the newest", lambda s: "[earlier" not in s[0] and
               any(l.startswith("Line 30.") for l in s) and any(l == ">x" for l in s[-3:]))
        s.keys("BSpace")
        # One notch of the wheel: three rows back.
        s.mouse(64, 10, 10)
        s.wait("the wheel", lambda s: "[earlier text" in s[0] and any(l.startswith("Line 28.") for l in s[-2:]))
        s.mouse(65, 10, 10)
        s.wait("the wheel back", lambda s: "[earlier" not in s[0] and any(l.startswith("Line 30.") for l in s))

        # A long answer fills one row of 80 columns; at 40 the earlier text is wrapped again.
        command = "a long command that runs on so that its answer must wrap"
        s.type(command)
        s.keys("Enter")
        answer = f"You typed: {command}."
        s.wait("the answer on one row", lambda s: any(l.startswith(answer) for l in s))
        s.tmux("resize-window", "-t", "play", "-x", "40", "-y", "24")
        screen = s.wait("the answer wrapped at 40 columns",
                        lambda s: (row_after(s, "You typed: a long command that runs") or "").startswith(
                            "on so that its answer must wrap."))
        expect(any(l.startswith("Line 30.") for l in screen), "the earlier lines went", s)
        s.tmux("resize-window", "-t", "play", "-x", "80", "-y", "24")
        s.wait("the answer on one row again", lambda s: any(l.startswith(answer) for l in s))
        s.leave()
    finally:
        s.close()


def the_picture_pane(args, folder):
    """The picture in a pane of its own above the status row: the text below it is held a page at a time in the
    rows it really has, and the newest rows always show; the pane goes when the terminal is too small for it and
    the text, and when the picture is hidden; the setting floats the picture over the text instead, and is kept."""
    cave = os.path.join(args.games, "cave.omb")
    s = Session("pane", f'"{args.ombrice}" "{cave}"', folder)

    def pane_shown(screen):
        # The cave's 64 x 32 picture at 80 x 24: 36 x 9 cells, centred, the status row under them.
        return (len(screen) == 24 and all(line[22:58] == HALF_BLOCK * 36 and not line[:22].strip()
                                          for line in screen[:9]) and screen[9].startswith("THE CAVE"))

    try:
        s.wait("the pane", pane_shown)
        # Thirty lines: the 14 rows below the pane fill, from the first line on, and are held.
        s.type("many")
        s.keys("Enter")
        screen = s.wait("a held page", lambda s: "[more]" in s[9] and any(l.startswith("Line 14.") for l in s))
        expect(pane_shown(screen) and screen[10].startswith("Line 1.") and screen[23].startswith("Line 14."),
               "the held page is not the 14 rows below the pane", s)
        s.keys("Space")
        s.wait("the second page", lambda s: "[more]" in s[9] and s[23].startswith("Line 28."))
        s.keys("Space")
        # The newest text at the bottom, below the pane, with the prompt under it.
        screen = s.wait("the rest", lambda s: s[22].startswith("Line 30.") and s[23] == ">")
        expect(pane_shown(screen) and "[more]" not in screen[9], "the pane or the status row changed", s)
        s.type("i\rscore\rz\r")
        screen = s.wait("three answers", lambda s: s[22].startswith("You typed: z.") and s[23] == ">")
        expect(pane_shown(screen), "the answers ran under the pane", s)

        # Too small for a picture and text: no pane, the text has the screen; it comes back as the terminal grows.
        s.tmux("resize-window", "-t", "play", "-x", "60", "-y", "9")
        screen = s.wait("no pane", lambda s: len(s) == 9 and picture_corner(s) is None and
                        s[0].startswith("THE CAVE") and s[8] == ">")
        expect(screen[7].startswith("You typed: z."), "the newest text is not above the prompt", s)
        s.tmux("resize-window", "-t", "play", "-x", "80", "-y", "24")
        s.wait("the pane again", lambda s: pane_shown(s) and s[23] == ">")

        # Hidden, the text has the screen; shown again, the pane is back.
        s.keys("F2")
        s.wait("the picture hidden", lambda s: picture_corner(s) is None and s[0].startswith("THE CAVE"))
        s.keys("F2")
        s.wait("the picture back", pane_shown)

        # Floating: over the text at its window's place, the status row at the top.
        float_the_picture(s)
        s.wait("the picture floating", lambda s: picture_corner(s) == (1, 6) and s[0].startswith("THE CAVE"))
        s.leave()
        expect(settings(folder).get("PicturePane") == "dword:00000000", "the setting was not kept", s)
    finally:
        s.close()
    # The next start floats it at once.
    s = Session("floating", f'"{args.ombrice}" --no-resume "{cave}"', folder)
    try:
        s.wait("the picture floating", lambda s: picture_corner(s) == (1, 6) and s[0].startswith("THE CAVE"))
        s.leave()
    finally:
        s.close()


def true_colour_and_closing_the_terminal(args, folder):
    s = Session("close", f'"{args.ombrice}" "{os.path.join(args.games, "cave.omb")}"', folder,
                colour_term="truecolor")
    try:
        s.wait("the picture's pane", lambda s: picture_corner(s) == (0, 22))
        s.wait("the pane in 24-bit colour", lambda _: "48;2;61;121;212m" in "".join(s.screen(escapes=True)))
        float_the_picture(s)
        s.wait("the picture", lambda s: picture_corner(s) == (1, 6))
        # The sky's blue, (64, 128, 224) at gamma 1.01, in 24-bit colour.
        expect("48;2;61;121;212m" in "".join(s.screen(escapes=True)), "the picture is not in 24-bit colour", s)
        # A dialog over the picture stays whole; the picture comes back whole after it.
        s.keys("F1")
        # Polled, not one capture: a busy machine may catch the dialog half drawn.
        def help_whole(screen):
            tops = [row for row, line in enumerate(screen) if "Ombrice help" in line]
            return bool(tops) and all(HALF_BLOCK not in line[1:79] for line in screen[tops[0]:tops[0] + 5])
        s.wait("the help drawn whole over the picture", help_whole)
        s.keys("Escape")
        s.wait("the whole picture", lambda s: all(line[6:50] == HALF_BLOCK * 44 for line in s[1:12]))
        s.keys("S-Right")
        s.wait("the picture moved", lambda s: picture_corner(s) == (1, 7))
    finally:
        # The terminal goes away under the player (SIGHUP): the settings are kept all the same.
        s.close()
    until = time.monotonic() + TIMEOUT
    path = os.path.join(folder, "config", "ombrice", "settings")
    while not os.path.exists(path) and time.monotonic() < until:
        time.sleep(0.05)
    if not os.path.exists(path) or settings(folder).get("GfxPositionLeft") != "dword:0000003a":
        raise Failure("the settings were not kept when the terminal closed")


def saving_asks_for_a_name(args, folder):
    saves = os.path.join(folder, "saves")
    s = Session("save", f'"{args.ombrice}" --saves "{saves}" "{os.path.join(args.games, "saver.omb")}"', folder)

    def command(text, answer):
        s.type(text)
        s.keys("Enter")
        s.wait(repr(answer), lambda screen: (last_row_after(screen, ">" + text) or "").startswith(answer))

    try:
        s.wait_text("A game that asks where to save.")
        command("count", "The count is 1.")
        # The game thread asks; the UI thread puts the question and hands the answer back.
        s.type("save")
        s.keys("Enter")
        s.wait_text("Save as:")
        s.wait_text("There are no saves yet.")
        s.type("slot")
        s.keys("Enter")
        s.wait("the save", lambda screen: (last_row_after(screen, ">save") or "").startswith("Saved."))
        with open(os.path.join(saves, "slot"), "rb") as f:
            expect(f.read() == b"\0\1", "the save does not hold the count", s)
        command("count", "The count is 2.")
        s.type("restore")
        s.keys("Enter")
        s.wait_text("Restore from:")
        s.type("slot")
        s.keys("Enter")
        s.wait("the restore", lambda screen: (last_row_after(screen, ">restore") or "").startswith("Restored."))
        command("count", "The count is 2.")
        # The box lists the saves; Tab completes one, and replacing it is asked first.
        s.type("save")
        s.keys("Enter")
        s.wait_text("Tab, Up, Down: the saves")
        s.type("s")
        s.keys("Tab")
        s.keys("Enter")
        s.wait_text("There is a save called slot.")
        s.keys("Enter")
        s.wait("the second save", lambda screen: (last_row_after(screen, ">save") or "").startswith("Saved."))
        with open(os.path.join(saves, "slot"), "rb") as f:
            expect(f.read() == b"\0\2", "the replaced save does not hold the new count", s)
        s.type("restore")
        s.keys("Enter")
        s.wait_text("Restore from:")
        s.keys("Down")
        s.keys("Enter")
        s.wait("the restore of the picked save",
               lambda screen: (last_row_after(screen, ">restore") or "").startswith("Restored."))
        # Esc gives no name: the game is told the save failed.
        s.type("save")
        s.keys("Enter")
        s.wait_text("Save as:")
        s.keys("Escape")
        s.wait("the refusal", lambda screen: (last_row_after(screen, ">save") or "").startswith("That did not work."))
        s.keys("C-x")
        expect(s.exited() == 0, "ombrice did not leave cleanly", s)
        if s.errors():
            raise Failure("ombrice wrote to standard error" + s.errors())
    finally:
        s.close()


def field_row(screen, question):
    """The row of the box's field, under its question; None while the box is not there."""
    for row, line in enumerate(screen[:-1]):
        if question in line:
            return row + 1
    return None


def field_text(screen, question):
    row = field_row(screen, question)
    if row is None or screen[row].count("\u2502") < 2:
        return None
    return screen[row].split("\u2502")[1].strip()


def the_save_box_offers_a_name(args, folder):
    """A save's box offers a name, selected: at first the game's own, then the name last saved. Enter saves
    under it; a character or Backspace replaces it; End and Left keep it to be edited. The restore box
    offers none."""
    saves = os.path.join(folder, "saves")
    s = Session("offer", f'"{args.ombrice}" --saves "{saves}" "{os.path.join(args.games, "saver.omb")}"', folder)
    # What is typed into the box ("t:" text, else a key), the name offered, the name saved.
    cases = [([], "saver", "saver"),
             (["t:x"], "saver", "x"),
             (["End", "t:2"], "x", "x2"),
             (["Left", "t:y"], "x2", "xy2"),
             (["BSpace", "t:b"], "xy2", "b"),
             (["Enter"], "b", "b")]  # the name is there: Enter is asked for twice
    try:
        s.wait_text("A game that asks where to save.")
        for typed, offered, saved in cases:
            s.type("save")
            s.keys("Enter")
            s.wait(f"{offered!r} offered", lambda screen: field_text(screen, "Save as:") == offered)
            row = field_row(s.screen(), "Save as:")
            expect("\033[7m" + offered in s.screen(escapes=True)[row], f"{offered!r} is not shown selected", s)
            for key in typed:
                if key.startswith("t:"):
                    s.type(key[2:])
                else:
                    s.keys(key)
            s.keys("Enter")
            s.wait(f"the save as {saved!r}",
                   lambda screen: (last_row_after(screen, ">save") or "").startswith("Saved."))
            expect(os.path.isfile(os.path.join(saves, saved)), f"nothing was saved as {saved!r}", s)
        expect(sorted(os.listdir(saves)) == ["b", "saver", "x", "x2", "xy2"],
               f"the saves are {sorted(os.listdir(saves))}", s)
        s.type("restore")
        s.keys("Enter")
        s.wait_text("Restore from:")
        s.wait("the saves listed", lambda screen: any("b  saver  x  x2  xy2" in l for l in screen))
        expect(field_text(s.screen(), "Restore from:") == "", "the restore box offers a name", s)
        s.keys("Escape")
        s.wait("the refusal",
               lambda screen: (last_row_after(screen, ">restore") or "").startswith("That did not work."))
        s.leave()
    finally:
        s.close()


def command_line_refusals(args, folder):
    """Wrong command lines and games that cannot be opened, in the terminal and in the plain player alike:
    one line that says what is wrong (then the usage, for a wrong option), and the exit status."""
    passwd_copy = os.path.join(folder, "passwd")
    shutil.copy("/etc/passwd", passwd_copy)
    cases = [
        (["--frob"], "ombrice: unknown option '--frob'", 2, True),
        (["--frob", os.path.join(args.games, "cave.omb")], "ombrice: unknown option '--frob'", 2, True),
        (["--saves"], "ombrice: --saves needs a folder", 2, True),
        ([passwd_copy], f"{passwd_copy}: not a game file (magic is not OmGa)", 1, False),
        ([folder], f"{folder}: cannot read: Is a directory", 1, False),
        ([os.path.join(folder, "missing.omb")], f"{os.path.join(folder, 'missing.omb')}: cannot open: No such file or directory", 1, False),
    ]
    for arguments, first_line, status, usage in cases:
        for mode in ("terminal", "plain", "--plain"):
            line = [args.ombrice] + (["--plain"] if mode == "--plain" else []) + arguments
            if mode == "terminal":
                for leftover in ("exit-status", "stderr.log"):
                    if os.path.exists(os.path.join(folder, leftover)):
                        os.remove(os.path.join(folder, leftover))
                s = Session("refusal", " ".join(f'"{a}"' for a in line), folder)
                try:
                    got_status = s.exited()
                    with open(s.error_file) as f:
                        errors = f.read()
                finally:
                    s.close()
            else:
                result = subprocess.run(line, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
                got_status, errors = result.returncode, result.stderr
            lines = errors.splitlines()
            if got_status != status or not lines or lines[0] != first_line or (len(lines) > 1) != usage or \
                    (usage and not lines[1].startswith("usage: ombrice")):
                raise Failure(f"{mode} {arguments}: status {got_status}, standard error:\n{errors}")


def when_the_game_stops(args, folder):
    """A game that ends says so, and a game that cannot be opened says why; another can be opened after either."""
    other = os.path.join(args.games, "other.omb")
    not_a_game = write_not_a_game(folder)
    s = Session("stops", f'"{args.ombrice}" "{other}"', folder)
    try:
        s.wait_text("This is the other game.")
        s.type("quit")
        s.keys("Enter")
        s.wait_text("Goodbye.")
        s.wait("the note that the game has ended",
               lambda s: s[0].strip() == "The game has ended. Ctrl+O opens a game, Ctrl+X leaves.")

        s.keys("C-o")
        s.wait_text("The game file to open:")
        s.keys("C-u")
        s.type(not_a_game)
        s.keys("Enter")
        s.wait_text("Open failed")
        s.wait("the reason", lambda s: "not a game file (magic is not OmGa)" in " ".join(l.strip(" \u2502") for l in s))
        s.keys("Enter")
        s.wait("the note that no game is open",
               lambda s: s[0].strip() == "No game is open. Ctrl+O opens one, Ctrl+X leaves.")

        s.keys("C-o")
        s.wait_text("The game file to open:")
        s.keys("C-u")
        s.type(other)
        s.keys("Enter")
        s.wait("the game again", lambda s: s[0].startswith("THE OTHER PLACE"))
        s.leave()
    finally:
        s.close()


def bytes_that_are_not_utf8(args, folder):
    """A game whose file name is not UTF-8 opens; a typed byte that is not UTF-8 is dropped alone."""
    shutil.copy(os.path.join(args.games, "other.omb"), os.path.join(folder.encode(), b"g\xe9.omb"))
    s = Session("bytes", f'"{args.ombrice}" "$(printf \'g\\351.omb\')"', folder)
    try:
        s.wait_text("This is the other game.")
        s.type("si1")
        s.tmux("send-keys", "-t", "play", "-H", "e9")
        s.type("ab")
        s.keys("Enter")
        s.wait_text("You typed: si1ab.")
        s.leave()
    finally:
        s.close()


def open_from_the_menu(s, not_a_game):
    """F10, Open, a file that is not a game: each box drawn whole as it opens, the last "Open failed"."""
    s.keys("F10")
    s.wait("the menu", lambda screen: any("Open..." in l and "Ctrl-O" in l for l in screen))
    s.keys("Enter")
    s.wait("the file chooser", lambda screen: box_whole(screen, "Open"))
    s.keys("C-u")
    s.type(not_a_game)
    s.keys("Enter")
    s.wait("the open failed box", lambda screen: box_whole(screen, "Open failed"))


def every_dialog_is_drawn_when_it_opens(args, folder):
    """The help, the save box, the menu, the file chooser and the "Open failed" box, each drawn whole as it opens,
    with no key to draw the screen afresh; the help names a help file that is there."""
    not_a_game = write_not_a_game(folder)
    saves = os.path.join(folder, "saves")
    s = Session("dialogs", f'"{args.ombrice}" --saves "{saves}" "{os.path.join(args.games, "saver.omb")}"', folder)
    try:
        s.wait_text("A game that asks where to save.")
        s.keys("F1")
        s.wait("the help", lambda screen: box_whole(screen, "Ombrice help"))
        s.keys("End")
        screen = s.wait("the end of the help", lambda screen: any("The whole help" in l for l in screen))
        text = " ".join(l.strip(" \u2502") for l in screen)
        help_file = text.split("hints and pictures: ", 1)[1].split()[0] if "hints and pictures: " in text else ""
        expect(os.path.isfile(help_file), f"the help names {help_file!r}, which is not there", s)
        s.keys("Escape")
        s.wait("the help closed", lambda screen: not any("Ombrice help" in l for l in screen))

        # The game thread asks for the name: the box is drawn before the keys typed into it.
        s.type("save")
        s.keys("Enter")
        s.wait("the save box", lambda screen: box_whole(screen, "Save"))
        s.type("slot")
        s.wait("the name in the box", lambda screen: box_whole(screen, "Save") and any("slot" in l for l in screen))
        s.keys("Enter")
        s.wait("the save", lambda screen: (last_row_after(screen, ">save") or "").startswith("Saved."))

        open_from_the_menu(s, not_a_game)
        s.keys("Enter")
        s.leave()
    finally:
        s.close()


def an_animated_picture_plays(args, folder):
    """The demo's square (with a longer animation than its own) plays with no key pressed; the menu turns that off,
    and the setting is kept. Resumed, the game shows the square's picture again before it shows any."""
    game = os.path.join(folder, "demo.omb")
    shutil.copy(args.demo, game)
    shutil.copy(os.path.join(args.games, "animated.gfx"), os.path.join(folder, "demo.gfx"))
    s = Session("animation", f'"{args.ombrice}" "{game}"', folder, colour_term="truecolor")
    try:
        s.wait_text("Odile's Workshop")
        for command in ("east", "north"):
            s.type(command)
            s.keys("Enter")
        # In its pane: 30 x 9 cells, centred.
        s.wait("the square's picture", lambda screen: picture_corner(screen) == (0, 25))
        time.sleep(0.3)
        first = s.screen(escapes=True)
        s.wait("the picture changing by itself", lambda _: s.screen(escapes=True) != first, timeout=5)
        choose_option(s, "Animate pictures", "a")
        time.sleep(0.3)
        still = s.screen(escapes=True)
        time.sleep(1)
        expect(s.screen(escapes=True) == still, "the picture still moves with animation off", s)
        s.leave()
        expect(settings(folder).get("Animation") == "dword:00000000", "the setting off was not kept", s)
    finally:
        s.close()
    s = Session("animation-resumed", f'"{args.ombrice}" "{game}"', folder, colour_term="truecolor")
    try:
        s.wait_text("[ Resume ]")
        s.keys("Enter")
        s.wait("the square's picture again", lambda screen: picture_corner(screen) == (0, 25))
        s.leave()
    finally:
        s.close()


def a_failed_open_is_told_at_once(args, folder):
    """F10, Open, a file that is not a game: the "Open failed" box comes with no key pressed. The load fails on
    the game thread while the menu's command is still finishing; on one processor that is nearly always so."""
    not_a_game = write_not_a_game(folder)
    cpu = min(os.sched_getaffinity(0))
    s = Session("failed", f'taskset -c {cpu} "{args.ombrice}" "{os.path.join(args.games, "cave.omb")}"', folder)
    try:
        s.wait("the status row", lambda screen: status_row(screen).startswith("THE CAVE"))
        for _ in range(5):
            open_from_the_menu(s, not_a_game)
            s.keys("Enter")
            s.wait("the box closed", lambda screen: not any("Open failed" in l for l in screen))
        s.leave()
    finally:
        s.close()


def resuming_where_the_player_left(args, folder):
    cave = os.path.join(args.games, "cave.omb")
    other = os.path.join(args.games, "other.omb")

    def start(name, options=""):
        return Session(name, f'"{args.ombrice}" {options} "{cave}"', folder)

    def play_a_turn(s):
        s.wait("a fresh start", lambda s: status_row(s).rstrip().endswith("TURNS 0"))
        s.type("look")
        s.keys("Enter")
        s.wait("one turn", lambda s: status_row(s).rstrip().endswith("TURNS 1"))

    def fresh(s, what):
        screen = s.wait(what, lambda s: status_row(s).rstrip().endswith("TURNS 0") and any(l.startswith(">") for l in s))
        expect(not any("Resume" in l for l in screen), f"{what}: the question was asked", s)
        expect(not any(l.startswith("You are in a small cave.") for l in screen), f"{what}: the old text is back", s)

    # A turn played, then Ctrl+X: the next start asks, and Resume goes on from there.
    s = start("resume-first")
    try:
        play_a_turn(s)
        s.leave()
    finally:
        s.close()
    s = start("resume-again")
    try:
        s.wait_text("[ Resume ]")
        s.wait_text("[ Start again ]")
        s.keys("Enter")
        screen = s.wait("the game where it was", lambda s: status_row(s).rstrip().endswith("TURNS 1"))
        expect(any(l.startswith("You are in a small cave.") for l in screen), "the text of the last turn is gone", s)
        s.type("look")
        s.keys("Enter")
        s.wait("the second turn", lambda s: status_row(s).rstrip().endswith("TURNS 2"))
        # Another game is never offered this one's place.
        s.keys("C-o")
        s.wait_text("The game file to open:")
        s.keys("C-u")
        s.type(other)
        s.keys("Enter")
        screen = s.wait("the other game", lambda s: status_row(s).startswith("THE OTHER PLACE"))
        expect(not any("Resume" in l for l in screen), "the other game was offered the cave's place", s)
        s.leave()
    finally:
        s.close()

    # --no-resume starts afresh without asking.
    s = start("no-resume", "--no-resume")
    try:
        fresh(s, "--no-resume")
        play_a_turn(s)
    finally:
        # The terminal goes away (SIGHUP): the last turn is kept all the same.
        s.close()
    s = start("after-hang-up")
    try:
        s.wait_text("[ Resume ]")
        s.keys("Enter")
        s.wait("the place kept at the hang-up", lambda s: status_row(s).rstrip().endswith("TURNS 1"))
        s.type("look")
        s.keys("Enter")
        s.wait("two turns", lambda s: status_row(s).rstrip().endswith("TURNS 2"))
        shell = s.tmux("display-message", "-p", "-t", "play", "#{pane_pid}").stdout.strip()
        player = subprocess.run(["pgrep", "-P", shell], capture_output=True, text=True, check=True).stdout.split()
        os.kill(int(player[0]), signal.SIGTERM)
        expect(s.exited() == 0, "ombrice did not leave at SIGTERM with status 0", s)
    finally:
        s.close()
    s = start("after-sigterm")
    try:
        s.wait_text("[ Resume ]")
        s.type("r")
        s.wait("the place kept at SIGTERM", lambda s: status_row(s).rstrip().endswith("TURNS 2"))
        s.leave()
    finally:
        s.close()
    # Start again, picked with the arrows.
    s = start("start-again")
    try:
        s.wait_text("[ Resume ]")
        s.keys("Right", "Enter")
        fresh(s, "Start again")
        s.leave()
    finally:
        s.close()


def caret(session):
    """The cursor's row and column."""
    shown = session.tmux("display-message", "-p", "-t", "play", "#{cursor_y} #{cursor_x}").stdout.split()
    return tuple(int(n) for n in shown)


def typed_row(screen):
    """The newest row that begins with the prompt, as typed so far."""
    rows = [line.rstrip() for line in screen if line.startswith(">")]
    return rows[-1] if rows else ""


def editing_the_typed_line(args, folder):
    s = Session("edit", f'"{args.ombrice}" "{os.path.join(args.games, "cave.omb")}"', folder)
    try:
        s.wait("the picture's pane", lambda s: picture_corner(s) is not None and status_row(s).rstrip().endswith("TURNS 0"))
        s.keys("F2")
        s.wait("the pane gone", lambda s: s[0].rstrip().endswith("TURNS 0"))
        # A letter put in where the caret was moved back to.
        s.type("lok")
        s.keys("Left")
        s.wait("the caret on the k", lambda _: caret(s) == (3, 3))
        s.type("o")
        s.wait("the mended word", lambda s: typed_row(s) == ">look")
        expect(caret(s) == (3, 4), "the caret is not after the letter put in", s)
        s.keys("Enter")
        s.wait("the answer", lambda s: (row_after(s, ">look") or "").startswith("You are in a small cave."))
        # Home, a word put in front, Alt+F over it, Ctrl+K the rest; Ctrl+W takes a word back.
        s.type("cave")
        s.keys("Home")
        s.type("see ")
        s.keys("M-f", "C-k", "End")
        s.type(" now")
        s.keys("C-w", "C-w", "BSpace")
        s.type("x")
        s.wait("the edited line", lambda s: typed_row(s) == ">seex")
        s.keys("C-u")
        # A line wider than the screen scrolls within its row, its end and the caret in sight.
        s.type("".join(chr(ord("a") + k % 26) for k in range(100)))
        screen = s.wait("the end of a long line", lambda s: typed_row(s).endswith("uv"))
        expect(not typed_row(screen).startswith(">abc"), "the long line is not scrolled", s)
        s.keys("Home")
        s.wait("its start again", lambda s: typed_row(s).startswith(">abcdef"))
        s.leave()
    finally:
        s.close()


def plain_when_not_a_terminal(args, folder):
    result = subprocess.run([args.ombrice, os.path.join(args.games, "cave.omb")], input="look\n", text=True,
                            capture_output=True, cwd=folder, timeout=60)
    if result.returncode != 0 or "You are in a small cave." not in result.stdout or "\033" in result.stdout:
        raise Failure(f"the plain player did not answer: status {result.returncode}\n{result.stdout}{result.stderr}")


def commands_status_and_transcripts(args, folder):
    """Typed commands in bold after a prompt mark; a game without a status line has no bar, not even the last
    game's; the story saved with Ctrl+T and appended to the --transcript file."""
    cave = os.path.join(args.games, "cave.omb")
    log = os.path.join(folder, "log.txt")
    with open(log, "w") as f:
        f.write("earlier\n")
    s = Session("story", f'"{args.ombrice}" --transcript "{log}" "{cave}"', folder)
    try:
        # The cave's picture away first: the UI thread may still draw it while the game thread unloads it.
        s.wait("the cave's picture", lambda s: picture_corner(s) is not None)
        s.keys("F2")
        s.wait("the picture hidden", lambda s: picture_corner(s) is None)
        s.wait("the cave's status bar", lambda s: s[0].startswith("THE CAVE"))
        expect("\033[7m" in s.screen(escapes=True)[0], "the status row is not a bar", s)
        s.keys("C-o")
        s.wait_text("The game file to open:")
        s.keys("C-u")
        s.type(args.attic)
        s.keys("Enter")
        s.wait("the attic and its picture", lambda s: any(l.startswith("THE AT") for l in s) and picture_corner(s))
        s.keys("F2")  # the picture away, for the rows under it
        s.wait_text("A game of one room.")
        # The library's prompt is one character, which the typing takes the place of: it shows as the mark.
        # The status row stays, without a bar, for the terminal's own marks.
        s.wait("the prompt mark", lambda s: s[0].strip() == "" and any(l == ">" for l in s))
        expect("\033[7m" not in s.screen(escapes=True)[0], "the attic, which has no status line, shows a bar", s)
        s.type("look")
        s.wait("the typing after the mark", lambda s: any(l == ">look" for l in s))
        s.keys("Enter")
        s.wait("the answer", lambda s: (row_after(s, ">look") or "").startswith("Attic"))
        expect(any("\033[1mlook" in l for l in s.screen(escapes=True)), "the command is not in bold", s)

        s.keys("C-t")
        s.wait_text("The file to save the story in:")
        s.keys("Enter")
        s.wait_text("The story so far is in attic-transcript.txt.")
        s.keys("Enter")
        with open(os.path.join(folder, "attic-transcript.txt"), encoding="utf-8") as f:
            story = f.read()
        expect(story.startswith("Welcome to the cave.\n") and "\n> \nTHE ATTIC\nA game of one room.\n" in story and
               ">look\nAttic\nDust lies thick" in story and story.endswith(">\n"),
               f"the saved story is {story!r}", s)
        s.leave()
        with open(log, encoding="utf-8") as f:
            logged = f.read()
        expect(logged == "earlier\n" + story, f"the transcript holds {logged!r}", s)
    finally:
        s.close()


SCENARIOS = [play_a_session, unreadable_settings, no_more_and_resizing, scrollback_and_rewrapping,
             the_picture_pane, true_colour_and_closing_the_terminal,
             saving_asks_for_a_name, the_save_box_offers_a_name, plain_when_not_a_terminal, command_line_refusals,
             when_the_game_stops, bytes_that_are_not_utf8, every_dialog_is_drawn_when_it_opens,
             an_animated_picture_plays, a_failed_open_is_told_at_once,
             resuming_where_the_player_left, editing_the_typed_line, commands_status_and_transcripts]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--ombrice", required=True)
    parser.add_argument("--games", required=True, help="folder with cave.omb, cave.gfx, other.omb and saver.omb")
    parser.add_argument("--demo", required=True, help="the demo's version-4 edition, with its animated pictures")
    parser.add_argument("--attic", required=True, help="the game library's Attic, which sends no status line")
    parser.add_argument("--keep", action="store_true", help="keep the scenarios' folders")
    args = parser.parse_args()
    args.ombrice = os.path.abspath(args.ombrice)
    args.games = os.path.abspath(args.games)
    args.demo = os.path.abspath(args.demo)
    args.attic = os.path.abspath(args.attic)
    if shutil.which("tmux") is None:
        print("tmux is not installed")
        return 77
    failed = 0
    for scenario in SCENARIOS:
        folder = tempfile.mkdtemp(prefix=f"ombrice-{scenario.__name__}-")
        try:
            scenario(args, folder)
            print(f"ok   {scenario.__name__}")
        except (Failure, subprocess.SubprocessError, OSError) as error:
            failed += 1
            print(f"FAIL {scenario.__name__}: {error}")
        finally:
            if not args.keep:
                shutil.rmtree(folder, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
