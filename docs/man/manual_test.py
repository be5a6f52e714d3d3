#!/usr/bin/env python3
"""Checks manual.py: what it refuses in a source, how text becomes roff, and
that a help text reaches the header byte for byte."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manual  # noqa: E402


def page(*lines):
    return ["@page demo 1 a demo\n"] + [line + "\n" for line in lines]


class SourceErrors(unittest.TestCase):
    CASES = [
        ("a tab", page("@section a", "\tindented"), "tabs are not allowed"),
        ("an unknown directive", page("@sektion a"), "unknown directive"),
        ("text before the page", ["loose text\n", "@page demo 1 a demo\n"], "before the first directive"),
        ("no page", ["@section a\n"], "must be @page"),
        ("a help name in lower case", page("@help usage"), "identifier in capitals"),
        ("a help text given twice", page("@help USAGE", "a", "@help USAGE", "b"), "given twice"),
        ("a section without a title", page("@section"), "needs a title"),
    ]

    def test_refused(self):
        for name, lines, message in self.CASES:
            with self.subTest(name):
                with self.assertRaises(manual.SourceError) as caught:
                    manual.parse(lines, "demo.txt")
                self.assertIn(message, str(caught.exception))


class Rendering(unittest.TestCase):
    # (name, body lines, roff lines that must appear in order)
    CASES = [
        ("an option with its value", ["  --saves DIR  the saves folder"],
         [".TP", "\\fB\\-\\-saves\\fR \\fIDIR\\fR", "the saves folder"]),
        ("a description continued on the next line",
         ["  -o, --output FILE   the file", "                      to write"],
         [".TP", "\\fB\\-o\\fR, \\fB\\-\\-output\\fR \\fIFILE\\fR", "the file", "to write"]),
        ("a term alone, its description below", ["  GAME.gfx", "      the pictures"],
         [".TP", "\\fIGAME.gfx\\fR", "the pictures"]),
        ("a synopsis keeps its lines", ["usage: demo [-x]", "       demo --y"],
         [".nf", "demo [\\-x]", "demo \\-\\-y", ".fi"]),
        ("running text after options starts a paragraph", ["  --x  a flag", "Plain text."],
         [".TP", "a flag", ".PP", "Plain text."]),
        ("a line starting with a dot is not a request", ["..and so on"], ["\\&..and so on"]),
        ("a backslash is printed", ["a \\ b"], ["a \\e b"]),
        ("an example is shown as it stands", ["    demo  --x   game.omb"],
         [".RS 4", ".nf", "demo  \\-\\-x   game.omb", ".fi", ".RE"]),
    ]

    def test_roff(self):
        for name, body, expected in self.CASES:
            with self.subTest(name):
                out = manual.body_roff(body)
                position = 0
                for line in expected:
                    self.assertIn(line, out[position:], f"{line!r} missing (or out of order) in {out!r}")
                    position = out.index(line, position) + 1


class Header(unittest.TestCase):
    def test_help_text_round_trips(self):
        text = ['usage: demo "GAME"', "", "  --x  a \\ flag", "50% done"]
        items = manual.parse(page("@section synopsis", "@help DEMO_USAGE", *text, "@section more", "man only"),
                             "demo.txt")
        header = manual.header(items, "demo.txt")
        # The header's literal, compiled by Python's own reading of C escapes.
        literal = header.split("DEMO_USAGE[] =\n", 1)[1].split(";\n", 1)[0]
        pieces = [line.strip()[1:-1] for line in literal.splitlines()]
        decoded = "".join(piece.encode().decode("unicode_escape") for piece in pieces)
        self.assertEqual(decoded, "\n".join(text) + "\n")
        self.assertNotIn("man only", header)


if __name__ == "__main__":
    unittest.main()
