#!/usr/bin/env python3
"""Runs transcript tests against the plain player.

A test file holds settings, then tests:

    ** game: path/to/game.omb          (relative to --games-dir, else to the test file)
    ** interpreter: ombrice --plain --seed 1
    ** options: --status               (added to the interpreter's arguments)
    * name of a test
    first lines that the opening text must contain
    > a typed command
    a line the answer must contain
    !a line the answer must not contain
    /a regular expression the answer must match
    !/a regular expression the answer must not match

Each test starts the game afresh and types its commands. The answer to a
command is the text between its prompt and the next prompt, a prompt being a
">" at the start of a line. Each check is a substring test on that text.
Lines starting with "#" are comments, as are blank lines.

Typing: one space after ">" is dropped, so ">  1" types " 1". In a command,
"\\n" types a line break and "\\\\" a backslash, for input that is answered
without a prompt of its own (blank lines skipped by a menu). A ">" with
nothing after it types an empty line.

Every output must be valid UTF-8 without control characters other than
newline and tab (which parts a status line), and the player must exit with status 0.

The interpreter is "** interpreter:", or --interpreter, or everything after
"--" on the command line. With --scratch DIR each test runs in DIR, emptied
before it, so saves and pictures of one test never reach another.
"""
import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys

SCRATCH_MARK = ".regtest-scratch"


class Test:
    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.steps = [(None, [])]  # (command, checks); the first is the opening text


def typed_text(command):
    out, i = [], 0
    while i < len(command):
        if command[i] == "\\" and i + 1 < len(command) and command[i + 1] in "n\\":
            out.append("\n" if command[i + 1] == "n" else "\\")
            i += 2
        else:
            out.append(command[i])
            i += 1
    return "".join(out)


def parse(path):
    settings, tests = {}, []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip("\r")
            if line.startswith("** "):
                key, _, value = line[3:].partition(":")
                settings[key.strip()] = value.strip()
            elif line.startswith("* "):
                tests.append(Test(line[2:].strip(), number))
            elif not tests or not line.strip() or line.startswith("#"):
                continue
            elif line.startswith(">"):
                command = line[2:] if line.startswith("> ") else line[1:]
                tests[-1].steps.append((typed_text(command), []))
            else:
                tests[-1].steps[-1][1].append((number, line))
    return settings, tests


def answers(output):
    # The opening text, then one answer per prompt.
    return re.split(r"(?m)^>", output)


def check(text, check_line):
    if check_line.startswith("!/"):
        return re.search(check_line[2:], text, re.M) is None
    if check_line.startswith("!"):
        return check_line[1:] not in text
    if check_line.startswith("/"):
        return re.search(check_line[1:], text, re.M) is not None
    return check_line in text


def output_faults(raw):
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        return [f"  the output is not valid UTF-8: {error}"]
    controls = sorted({f"0x{ord(c):02x}" for c in text if (ord(c) < 32 and c not in "\n\t") or 127 <= ord(c) < 160})
    return [f"  the output holds control characters: {', '.join(controls)}"] if controls else []


def fresh_scratch(path):
    if os.path.isdir(path):
        if os.listdir(path) and not os.path.exists(os.path.join(path, SCRATCH_MARK)):
            sys.exit(f"{path}: not a scratch folder made by this runner; refusing to empty it")
        shutil.rmtree(path)
    os.makedirs(path)
    open(os.path.join(path, SCRATCH_MARK), "w").close()


def run_test(test, settings, game, interpreter, scratch, timeout):
    extra = shlex.split(settings.get("options", ""))
    typed = "".join(command + "\n" for command, _ in test.steps[1:])
    if scratch:
        fresh_scratch(scratch)
    try:
        result = subprocess.run(interpreter + extra + [game], input=typed.encode("utf-8"),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=timeout, cwd=scratch or None)
    except subprocess.TimeoutExpired:
        return [f"  no end within {timeout} seconds"]
    failures = output_faults(result.stdout)
    chunks = answers(result.stdout.decode("utf-8", "replace"))
    for index, (command, checks) in enumerate(test.steps):
        text = chunks[index] if index < len(chunks) else ""
        for number, check_line in checks:
            if not check(text, check_line):
                where = "opening text" if command is None else f"> {command!r}"
                failures.append(f"  line {number}: {check_line!r} failed after {where}; got:\n"
                                + "".join(f"    | {l}\n" for l in text.splitlines()))
    if result.returncode != 0:
        failures.append(f"  exit status {result.returncode}; stderr: {result.stderr.decode(errors='replace')}")
    return failures


def main():
    argv = sys.argv[1:]
    command = []
    if "--" in argv:
        at = argv.index("--")
        argv, command = argv[:at], argv[at + 1:]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file", help="transcript test file")
    parser.add_argument("--interpreter", help="command that runs the player (overrides ** interpreter)")
    parser.add_argument("--game", help="game file (overrides ** game)")
    parser.add_argument("--games-dir", help="folder that ** game is relative to")
    parser.add_argument("--scratch", help="folder each test runs in, emptied before it")
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("-v", "--verbose", action="store_true")
    args = parser.parse_args(argv)
    settings, tests = parse(args.file)
    if args.game:
        game = os.path.abspath(args.game)
    elif "game" in settings:
        base = args.games_dir or os.path.dirname(os.path.abspath(args.file))
        game = os.path.abspath(os.path.join(base, settings["game"]))
    else:
        print(f"{args.file}: no '** game:' line", file=sys.stderr)
        return 2
    interpreter = command or shlex.split(args.interpreter or settings.get("interpreter", "ombrice --plain"))
    if os.sep in interpreter[0]:
        interpreter[0] = os.path.abspath(interpreter[0])  # the tests run in other folders
    scratch = os.path.abspath(args.scratch) if args.scratch else None
    if not tests:
        print(f"{args.file}: no tests", file=sys.stderr)
        return 2
    failed = 0
    for test in tests:
        failures = run_test(test, settings, game, interpreter, scratch, args.timeout)
        if failures:
            failed += 1
            print(f"FAIL {test.name} ({args.file}:{test.line})")
            print("\n".join(failures))
        elif args.verbose:
            print(f"ok   {test.name}")
    print(f"{len(tests) - failed} of {len(tests)} transcript tests passed in {args.file}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
