#!/usr/bin/env python3
"""The players' diagnostics for authors: --debug reports the core's faults
with the pc and the instruction word (and nothing without it), says when a
game runs a million instructions without asking for input, --trace writes
one line per instruction, and the plain player's debugger answers the lines
that begin with '#', which the game never sees.

    debug_player.py --player OMBRICE --games DIR
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

WORD = r"pc 0x[0-9A-F]{8}, word 0x%s: %s"
MULU = WORD % ("C2C0", "unimplemented instruction MULU")
OUTSIDE = WORD % ("1410", "Outside memory experience")

SESSION = "\n".join([
    "#break wait",          # at the game's first read: the game never sees it
    "x",                    # two characters for the game, then the breakpoint
    "registers",
    "step",
    "registers",
    "memory multiply 2",
    "disassemble multiply 1",
    "text STR_hello",
    "#nonsense",
    "continue",
    "",                     # an empty line: the game quits
]) + "\n"

# (name, arguments, standard input, exit status, [(stream, pattern, must match)]).
# {games} is the folder of the test games, {trace} a fresh file name.
CASES = [
    ("faults are silent without --debug", ["{games}/faults.omb"], "\n", 0,
     [("out", r"Hello\.", True), ("err", r"^$", True)]),
    ("--debug reports a multiply and a read outside memory", ["--debug", "{games}/faults.omb"], "\n", 0,
     [("out", r"Hello\.", True), ("err", r"^ombrice: " + MULU + r"\nombrice: " + OUTSIDE + r"\n$", True)]),
    ("a game that never asks for input is reported", ["--debug", "{games}/spin.omb"], "", 0,
     [("err", r"ombrice: 1000000 instructions have run since the game last asked for input; now at pc 0x", True),
      ("out", r"=> [0-9A-F]{8}  (addq\.l  #1,d0|bra\.s   0x)", True)]),
    ("a debugger session", ["--debug", "--symbols", "{games}/debug_faults.sym", "{games}/faults.omb"], SESSION, 0,
     [("out", r"breakpoint at 0x[0-9A-F]{8} \(wait\)\nwait:\n=> [0-9A-F]{8}  moveq   #0,d2", True),
      ("out", r"d0 [0-9A-F]{8}  d1 0000000A  d2 00000002", True),
      ("out", r"stepped\nread:\n=> [0-9A-F]{8}  service 0 +\| service 0: read character", True),
      ("out", r"stepped[\s\S]*d2 00000000", True),
      ("out", r"[0-9A-F]{8}  C2 C0 ", True),
      ("out", r"multiply:\n   [0-9A-F]{8}  dc\.w    0xC2C0    \| unsupported \(MULU\)", True),
      ("out", r'string \d+: "Hello\.', True),
      ("out", r"unknown debugger command 'nonsense'", True),
      ("err", MULU, True)]),
    ("a trace from a symbol, for a count", ["--trace", "{trace}", "--trace-count", "3", "--trace-from", "multiply",
                                             "--symbols", "{games}/debug_faults.sym", "{games}/faults.omb"], "\n", 0,
     [("trace", r"^multiply:\n[0-9A-F]{8}  C2C0  dc\.w    0xC2C0\n"
                r"[0-9A-F]{8}  207C  movea\.l #0xF00000,a0 +a0=00F00000\n"
                r"[0-9A-F]{8}  1410  move\.b  \(a0\),d2 +d2=[0-9A-F]{8}( [NZVC]=[01])*\n"
                r"\(the trace ends here: its count is reached\)\n$", True),
      ("err", r"^$", True)]),
    ("--trace-from names no symbol", ["--trace", "{trace}", "--trace-from", "nowhere", "--symbols",
                                      "{games}/debug_faults.sym", "{games}/faults.omb"], "", 1,
     [("err", r"^ombrice: --trace-from 'nowhere': no symbol \"nowhere\" in the --symbols file\n$", True)]),
    ("--trace-from without --trace", ["--trace-from", "0x10", "{games}/faults.omb"], "", 2,
     [("err", r"^ombrice: --trace-from needs --trace FILE\n", True)]),
    ("a symbols file that cannot be read", ["--debug", "--symbols", "{games}/missing.sym", "{games}/faults.omb"], "", 1,
     [("err", r"^ombrice: [^\n]*missing\.sym: cannot read: [^\n]+\n$", True)]),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--games", required=True)
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ, HOME=scratch, XDG_DATA_HOME=os.path.join(scratch, "data"))
        for name, arguments, typed, status, checks in CASES:
            trace = os.path.join(scratch, "trace.txt")
            if os.path.exists(trace):
                os.remove(trace)
            line = [a.format(games=args.games, trace=trace) for a in arguments]
            result = subprocess.run([args.player, "--plain", "--seed", "1"] + line, input=typed.encode(),
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60, env=env)
            streams = {"out": result.stdout.decode(errors="replace"), "err": result.stderr.decode(errors="replace")}
            if os.path.exists(trace):
                with open(trace) as f:
                    streams["trace"] = f.read()
            problems = []
            if result.returncode != status:
                problems.append(f"exit status {result.returncode}, expected {status}")
            for stream, pattern, wanted in checks:
                if bool(re.search(pattern, streams.get(stream, ""))) != wanted:
                    problems.append(f"{stream} {'does not match' if wanted else 'matches'} {pattern!r}:\n"
                                    f"{streams.get(stream, '(no file)')}")
            if problems:
                failures.append(f"{name}:\n  " + "\n  ".join(problems))
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
