#!/usr/bin/env python3
"""The plain player as a program: its command line, its answers to files it
cannot play, and the promises scripts rely on (the prompt is flushed before
a read, the transcript file, a failed output is not a success).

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


def run(player, args, stdin=b"", cwd=None, stdout=subprocess.PIPE):
    return subprocess.run([player, "--plain"] + args, input=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=30, cwd=cwd)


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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--player", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    player, game, scratch = os.path.abspath(args.player), os.path.abspath(args.game), os.path.abspath(args.scratch)
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    make_files(scratch, game)
    failures = check_cases(player, game, scratch)
    failures += check_prompt_flushed(player, game)
    failures += check_transcript(player, game, scratch)
    if os.path.exists("/dev/full"):
        failures += check_output_failure(player, game)
    for failure in failures:
        print("FAIL " + failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
