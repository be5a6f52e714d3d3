#!/usr/bin/env python3
"""Runs transcript tests against the plain player.

A test file holds settings, then tests:

    ** game: path/to/game.omb          (relative to the test file)
    ** interpreter: ombrice --plain --seed 1
    * name of a test
    first lines that the opening text must contain
    > a typed command
    a line the answer must contain
    !a line the answer must not contain
    /a regular expression the answer must match

Each test starts the game afresh and types its commands. The answer to a
command is the text between its prompt and the next prompt, a prompt being a
">" at the start of a line. Each check is a substring test on that text.
"""
import argparse
import os
import re
import shlex
import subprocess
import sys


class Test:
    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.steps = [(None, [])]  # (command, checks); the first is the opening text


def parse(path):
    settings, tests = {}, []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if line.startswith("** "):
                key, _, value = line[3:].partition(":")
                settings[key.strip()] = value.strip()
            elif line.startswith("* "):
                tests.append(Test(line[2:].strip(), number))
            elif not tests or not line.strip() or line.startswith("#"):
                continue
            elif line.startswith(">"):
                tests[-1].steps.append((line[1:].lstrip(" "), []))
            else:
                tests[-1].steps[-1][1].append((number, line))
    return settings, tests


def answers(output):
    # The opening text, then one answer per prompt.
    return re.split(r"(?m)^>", output)


def check(text, check_line):
    if check_line.startswith("!"):
        return check_line[1:] not in text
    if check_line.startswith("/"):
        return re.search(check_line[1:], text, re.M) is not None
    return check_line in text


def run_test(test, settings, base, interpreter_override, timeout):
    interpreter = shlex.split(interpreter_override or settings.get("interpreter", "ombrice --plain"))
    game = os.path.join(base, settings["game"])
    extra = shlex.split(settings.get("options", ""))
    typed = "".join(command + "\n" for command, _ in test.steps[1:])
    result = subprocess.run(interpreter + extra + [game], input=typed.encode("latin-1"),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=timeout, cwd=settings.get("cwd") or None)
    output = result.stdout.decode("utf-8", "replace")
    chunks = answers(output)
    failures = []
    for index, (command, checks) in enumerate(test.steps):
        text = chunks[index] if index < len(chunks) else ""
        for number, check_line in checks:
            if not check(text, check_line):
                where = "opening text" if command is None else f"> {command}"
                failures.append(f"  line {number}: {check_line!r} failed after {where}; got:\n"
                                + "".join(f"    | {l}\n" for l in text.splitlines()))
    if result.returncode != 0:
        failures.append(f"  exit status {result.returncode}; stderr: {result.stderr.decode(errors='replace')}")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file", help="transcript test file")
    parser.add_argument("--interpreter", help="command that runs the player (overrides ** interpreter)")
    parser.add_argument("--game", help="game file (overrides ** game)")
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("-v", "--verbose", action="store_true")
    args = parser.parse_args()
    settings, tests = parse(args.file)
    if args.game:
        settings["game"] = os.path.abspath(args.game)
    if "game" not in settings:
        print(f"{args.file}: no '** game:' line", file=sys.stderr)
        return 2
    base = os.path.dirname(os.path.abspath(args.file))
    failed = 0
    for test in tests:
        failures = run_test(test, settings, base, args.interpreter, args.timeout)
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
