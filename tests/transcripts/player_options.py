#!/usr/bin/env python3
"""The plain player as a program: its command line, its answers to files it
cannot play, and the promises scripts rely on (the prompt is flushed before
a read, the transcript file, a failed output is not a success, saves go to
a folder of the user's and the game's, never to the current folder).

    player_options.py --player OMBRICE --game GAME.omb --scratch DIR
"""
import argparse
import os
import re
import select
import shutil
import subprocess
import sys
import time


# Every run has a home of its own in the scratch folder, so that no save
# reaches the real user's data folder.
HOME_ENV = {}


def run(player, args, stdin=b"", cwd=None, stdout=subprocess.PIPE, env=None):
    return subprocess.run([player, "--plain"] + args, input=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=30, cwd=cwd, env=env or HOME_ENV)


# (name, arguments, exit status, what stdout must match, what stderr must match).
# {game} is a playable game; the other files are made in the scratch folder.
USAGE = r"usage: ombrice --plain"
CASES = [
    ("an unknown option prints the usage", ["--bogus", "{game}"], 2, r"^$", r"unknown option '--bogus'\n" + USAGE),
    ("an option without its value", ["{game}", "--seed"], 2, r"^$", r"--seed needs a number\n" + USAGE),
    ("a seed that is no number", ["--seed", "ten", "{game}"], 2, r"^$", USAGE),
    ("a negative width", ["--width", "-3", "{game}"], 2, r"^$", USAGE),
    ("a folder option without its value", ["{game}", "--saves"], 2, r"^$", r"--saves needs a folder\n" + USAGE),
    ("no game", [], 2, r"^$", r"no game given\n" + USAGE),
    ("two games", ["{game}", "{game}"], 2, r"^$", USAGE),
    ("--help", ["--help"], 0, r"usage:[\s\S]*--pictures DIR", r"^$"),
    ("--version", ["--version"], 0, r"^ombrice \S+", r"^$"),
    ("a missing game file", ["missing.omb"], 1, r"^$", r"^missing\.omb: cannot open: [^\n]+\n$"),
    ("a file that is no game", ["text.omb"], 1, r"^$", r"^text\.omb: not a game file \(magic is not OmGa\)\n$"),
    ("a file shorter than the header", ["short.omb"], 1, r"^$",
     r"^short\.omb: not a game file \(shorter than its 42-byte header\)\n$"),
    ("a game cut short", ["cut.omb"], 1, r"^$", r"^cut\.omb: truncated: [a-z0-9 ]+ needs \d+ bytes, \d+ remain\n$"),
    ("a folder named as the game", ["folder.omb"], 1, r"^$", r"^folder\.omb: [^\n]+\n$"),
    ("a transcript that cannot be opened", ["--transcript", "no/such/folder/t.txt", "{game}"], 1, r"^$",
     r"^no/such/folder/t\.txt: [^\n]+\n$"),
]


def make_files(scratch, game):
    with open(os.path.join(scratch, "text.omb"), "w") as f:
        f.write("This is a text file, not a game.\n" * 4)
    with open(os.path.join(scratch, "short.omb"), "wb") as f:
        f.write(b"OmGa\0\0\0\0\0\0\0\x2a")
    with open(game, "rb") as f:
        whole = f.read()
    with open(os.path.join(scratch, "cut.omb"), "wb") as f:
        f.write(whole[:len(whole) // 2])
    os.makedirs(os.path.join(scratch, "folder.omb"))


def check_cases(player, game, scratch):
    failures = []
    for name, args, status, out_pattern, err_pattern in CASES:
        result = run(player, [a.replace("{game}", game) for a in args], cwd=scratch)
        out, err = result.stdout.decode(errors="replace"), result.stderr.decode(errors="replace")
        problems = []
        if result.returncode != status:
            problems.append(f"exit status {result.returncode}, not {status}")
        if not re.search(out_pattern, out):
            problems.append(f"stdout {out!r} does not match {out_pattern!r}")
        if not re.search(err_pattern, err):
            problems.append(f"stderr {err!r} does not match {err_pattern!r}")
        if problems:
            failures.append(f"{name}: " + "; ".join(problems))
    return failures


def check_prompt_flushed(player, game):
    # A script waits for the prompt before it types: the prompt must reach a
    # pipe before the player blocks on its input.
    process = subprocess.Popen([player, "--plain", game], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    seen, deadline = b"", time.monotonic() + 10
    while not seen.endswith(b"\n>") and time.monotonic() < deadline:
        ready, _, _ = select.select([process.stdout], [], [], 0.2)
        if ready:
            data = os.read(process.stdout.fileno(), 4096)
            if not data:
                break
            seen += data
    process.stdin.close()
    process.wait(timeout=10)
    process.stdout.close()
    process.stderr.close()
    if not seen.endswith(b"\n>"):
        return [f"the prompt did not arrive before the first read; got {seen!r}"]
    if process.returncode != 0:
        return [f"end of input gave exit status {process.returncode}"]
    return []


def check_transcript(player, game, scratch):
    path = os.path.join(scratch, "transcript.txt")
    for command in (b"wait\n", b"look\n"):
        result = run(player, ["--transcript", path, game], stdin=command)
        if result.returncode != 0:
            return [f"--transcript: exit status {result.returncode}"]
    with open(path, encoding="utf-8") as f:
        text = f.read()
    expected = [r"^Turns test game\.", r"^>wait\nTime passes\.\nThe counter reads 1 now\.\n",
                r"^>look\nThe counter reads 0 now\.\n"]
    failures = [f"--transcript: {p!r} not in the file" for p in expected if not re.search(p, text, re.M)]
    if len(re.findall(r"^Turns test game\.", text, re.M)) != 2:
        failures.append("--transcript: the second run did not append to the first")
    return failures


def check_output_failure(player, game):
    # Output that never arrived is not a game played.
    with open("/dev/full", "wb") as full:
        result = run(player, [game], stdin=b"wait\n", stdout=full)
    if result.returncode != 1 or not result.stderr:
        return [f"writing to a full device gave exit status {result.returncode}, stderr {result.stderr!r}"]
    return []


def check_output_failure_stops(player, game):
    # Endless input into a player whose output fails: it must stop at once,
    # not read and play on unseen. SIGPIPE is ignored, as some shells do.
    failures = []
    for name, sink in (("a full device", ">/dev/full"), ("a closed pipe", "| true")):
        script = f'trap "" PIPE; yes wait | "{player}" --plain "{game}" {sink}; echo "status $?" >&2'
        if sink.startswith("|"):
            script = f'trap "" PIPE; (yes wait | "{player}" --plain "{game}"; echo "status $?" >&2) | true'
        try:
            result = subprocess.run(["sh", "-c", script], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                    timeout=20, env=HOME_ENV)
        except subprocess.TimeoutExpired:
            failures.append(f"output to {name}: the player ran on after its output failed")
            continue
        err = result.stderr.decode(errors="replace")
        if "could not be written" not in err or "status 1" not in err:
            failures.append(f"output to {name}: stderr {err!r}")
    return failures


def identity(game):
    # The stem and 8 hex digits of the 32-bit FNV-1a hash of the game's bytes.
    value = 2166136261
    with open(game, "rb") as f:
        for byte in f.read():
            value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return f"{os.path.splitext(os.path.basename(game))[0]}-{value:08x}"


def check_default_saves(player, game, scratch):
    # A game saving under "Makefile" must not replace the Makefile of the
    # folder the player was started from.
    failures = []
    work = os.path.join(scratch, "work")
    os.makedirs(work)
    with open(os.path.join(work, "Makefile"), "w") as f:
        f.write("all:\n")
    home = os.path.join(scratch, "home-of-saves")
    data = os.path.join(scratch, "data")
    folders = [("XDG_DATA_HOME", dict(HOME_ENV, HOME=home, XDG_DATA_HOME=data), os.path.join(data, "ombrice", "saves")),
               ("HOME", dict({k: v for k, v in HOME_ENV.items() if k != "XDG_DATA_HOME"}, HOME=home),
                os.path.join(home, ".local", "share", "ombrice", "saves"))]
    for name, env, root in folders:
        result = run(player, [game], stdin=b"take\nsave Makefile\nrestore Makefile\n", cwd=work, env=env)
        saved = os.path.join(root, identity(game), "Makefile")
        if b"Restored." not in result.stdout:
            failures.append(f"saves under {name}: save and restore failed: {result.stdout!r} {result.stderr!r}")
        if not os.path.isfile(saved):
            failures.append(f"saves under {name}: no save at {saved}")
        elif os.stat(os.path.dirname(saved)).st_mode & 0o777 != 0o700:
            failures.append(f"saves under {name}: the saves folder is open to others")
    with open(os.path.join(work, "Makefile")) as f:
        if f.read() != "all:\n" or os.listdir(work) != ["Makefile"]:
            failures.append("a save reached the folder the player was started from")
    # Two games of the same name but other contents never share their saves.
    other = os.path.join(scratch, "other", os.path.basename(game))
    os.makedirs(os.path.dirname(other))
    with open(game, "rb") as f:
        whole = f.read()
    with open(other, "wb") as f:
        f.write(whole + b"\0")
    env = dict(HOME_ENV, HOME=home, XDG_DATA_HOME=data)
    result = run(player, [other], stdin=b"restore Makefile\n", env=env)
    if b"Restored." in result.stdout:
        failures.append("another game restored this game's save")
    return failures


def check_fifo_companions(player, game, scratch):
    # A FIFO where the hint or picture file would be, or where a save would
    # be restored from, must not hang the player.
    failures = []
    folder = os.path.join(scratch, "fifo")
    os.makedirs(os.path.join(folder, "saves"))
    copy = os.path.join(folder, "turns.omb")
    shutil.copyfile(game, copy)
    os.mkfifo(os.path.join(folder, "turns.gfx"))
    os.mkfifo(os.path.join(folder, "saves", "trap"))
    try:
        result = run(player, ["--saves", os.path.join(folder, "saves"), "--pictures", os.path.join(folder, "shown"),
                              copy], stdin=b"show 1\nrestore trap\nwait\n")
    except subprocess.TimeoutExpired:
        return ["a FIFO beside the game or in the saves folder hung the player"]
    if result.returncode != 0 or b"Time passes." not in result.stdout or b"[Picture:" in result.stdout:
        failures.append(f"a FIFO beside the game: exit {result.returncode}, stdout {result.stdout!r}")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--player", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    player, game, scratch = os.path.abspath(args.player), os.path.abspath(args.game), os.path.abspath(args.scratch)
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    HOME_ENV.update(os.environ, HOME=os.path.join(scratch, "home"), XDG_DATA_HOME=os.path.join(scratch, "home-data"))
    make_files(scratch, game)
    failures = check_cases(player, game, scratch)
    failures += check_prompt_flushed(player, game)
    failures += check_transcript(player, game, scratch)
    if os.path.exists("/dev/full"):
        failures += check_output_failure(player, game)
        failures += check_output_failure_stops(player, game)
    failures += check_default_saves(player, game, scratch)
    failures += check_fifo_companions(player, game, scratch)
    for failure in failures:
        print("FAIL " + failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
