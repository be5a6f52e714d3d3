#!/usr/bin/env python3
"""Makes a program's man page and the C++ header with its --help texts from
one source, so that the two never disagree.

    manual.py SOURCE --version V --man OUT.1 --header OUT.h

The source is text with directives on lines of their own:

    @page NAME SECTION summary    the page's title line and its NAME section
    @section TITLE                a section of the page (.SH)
    @subsection TITLE             a subsection (.SS)
    @help IDENTIFIER              the lines up to the next directive are a help
                                  text: printed by the program as they stand,
                                  and part of the page where they stand
    @@ anything                   a comment

Lines outside a help text belong to the page alone. Both kinds are turned
into roff the same way: a line starting "usage: " and the indented lines
after it are a synopsis; an indented line "TERM  description" (two spaces
or more between) is a tagged paragraph, continued by lines indented deeper;
other lines indented four spaces or more are shown as they stand (options,
starting with "-", may be indented up to six); everything else is running text, with blank lines between paragraphs.
"""
import argparse
import re
import sys

TERM_LINE = re.compile(r"^( {1,6})(\S(?:\S| (?! ))*)(?: {2,}(\S.*))?$")
DIRECTIVE = re.compile(r"^@(page|section|subsection|help|@)(?: (.*))?$")


class SourceError(Exception):
    pass


def parse(lines, path):
    """The page as a list of (kind, argument, body lines)."""
    items = []
    for number, line in enumerate(lines, 1):
        line = line.rstrip("\n")
        if "\t" in line:
            raise SourceError(f"{path}:{number}: tabs are not allowed; indent with spaces")
        match = DIRECTIVE.match(line)
        if match:
            kind, argument = match.group(1), (match.group(2) or "").strip()
            if kind == "@":
                continue
            if kind == "help" and not re.fullmatch(r"[A-Z][A-Z0-9_]*", argument):
                raise SourceError(f"{path}:{number}: @help needs an identifier in capitals, not {argument!r}")
            if kind != "help" and not argument:
                raise SourceError(f"{path}:{number}: @{kind} needs a title")
            items.append((kind, argument, [], number))
        elif line.startswith("@"):
            raise SourceError(f"{path}:{number}: unknown directive {line.split()[0]!r}")
        elif not items:
            if line.strip():
                raise SourceError(f"{path}:{number}: text before the first directive")
        else:
            items[-1][2].append(line)
    for kind, argument, body, _ in items:
        while body and not body[-1].strip():
            body.pop()
        while body and not body[0].strip():
            body.pop(0)
    if not items or items[0][0] != "page":
        raise SourceError(f"{path}: the first directive must be @page")
    names = [argument for kind, argument, _, _ in items if kind == "help"]
    for name in names:
        if names.count(name) > 1:
            raise SourceError(f"{path}: help text {name} is given twice")
    return items


def escape(text):
    text = text.replace("\\", "\\e")
    # Hyphens of options print as minus signs, so they can be typed as seen.
    text = re.sub(r"(?<![\w-])-(?=[-\w])", r"\\-", text)
    text = re.sub(r"(?<=\\-)-", r"\\-", text)
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def term_roff(term):
    """Option names and commands in bold, the values they take in italics."""
    words = []
    for word in term.split(" "):
        tail = "," if word.endswith(",") else ""
        word = word[:-1] if tail else word
        if re.fullmatch(r"[A-Z][A-Z0-9_.]*(\.[a-z0-9]+)?|[A-Z]+\.\.\.", word) or word.startswith("["):
            words.append(f"\\fI{escape(word)}\\fR{tail}")
        else:
            words.append(f"\\fB{escape(word)}\\fR{tail}")
    return " ".join(words)


def body_roff(body):
    out = []
    state = None  # "text" in running text, "tagged" after a tagged paragraph
    i = 0

    def paragraph():
        if out and out[-1] not in (".PP",) and not out[-1].startswith((".SH", ".SS")):
            out.append(".PP")

    while i < len(body):
        line = body[i]
        if not line.strip():
            if state == "text":
                out.append(".PP")
            state = None if state == "text" else state
            i += 1
            continue
        if line.startswith("usage: "):
            paragraph()
            out.append(".nf")
            while i < len(body) and (body[i].startswith("usage: ") or
                                     (body[i].startswith("       ") and not body[i].lstrip().startswith("-"))):
                out.append(escape(body[i][7:]))
                i += 1
            out.append(".fi")
            state = "text"
            continue
        term = TERM_LINE.match(line)
        deeper = i + 1 < len(body) and len(body[i + 1]) - len(body[i + 1].lstrip()) > len(line) - len(line.lstrip())
        # Options may be indented up to six spaces (to line up after "-o, "); other
        # terms two at most, as four spaces make an example.
        if term and (term.group(2).startswith("-") or
                     (len(term.group(1)) < 4 and (term.group(3) or (deeper and body[i + 1].strip())))):
            indent = len(term.group(1))
            out.append(".TP")
            out.append(term_roff(term.group(2)))
            description = [term.group(3)] if term.group(3) else []
            i += 1
            while (i < len(body) and body[i].strip() and len(body[i]) - len(body[i].lstrip()) > indent
                   and not body[i].lstrip().startswith("-")):
                description.append(body[i].strip())
                i += 1
            out.extend(escape(d) for d in description)
            state = "tagged"
            continue
        if line.startswith("    "):
            paragraph()
            out.append(".RS 4")
            out.append(".nf")
            while i < len(body) and body[i].startswith("    "):
                out.append(escape(body[i][4:]))
                i += 1
            out.append(".fi")
            out.append(".RE")
            state = "text"
            continue
        if state == "tagged":
            out.append(".PP")
        out.append(escape(line.strip()))
        state = "text"
        i += 1
    while out and out[-1] == ".PP":
        out.pop()
    return out


def man_page(items, version):
    kind, argument, _, _ = items[0]
    parts = argument.split(" ", 2)
    if len(parts) < 3:
        raise SourceError("@page needs NAME SECTION summary")
    name, section, summary = parts
    out = [f'.TH {name.upper()} {section} "" "Ombrice {version}" "Ombrice manual"',
           ".SH NAME", f"{escape(name)} \\- {escape(summary)}"]
    for kind, argument, body, _ in items[1:]:
        if kind == "section":
            out.append(f'.SH "{argument.upper()}"')
        elif kind == "subsection":
            out.append(f'.SS "{argument}"')
        elif not out[-1].startswith((".SH", ".SS")):
            out.append(".PP")
        out.extend(body_roff(body))
    return "\n".join(out) + "\n"


def c_string(text):
    lines = text.split("\n")
    pieces = []
    for k, line in enumerate(lines):
        line = line.replace("\\", "\\\\").replace('"', '\\"')
        if k < len(lines) - 1:
            pieces.append(f'    "{line}\\n"')
        elif line:
            pieces.append(f'    "{line}"')
    return "\n".join(pieces) if pieces else '    ""'


def header(items, source_name):
    out = ["#pragma once", f"// Made from {source_name} by docs/man/manual.py; do not edit.", ""]
    for kind, argument, body, _ in items:
        if kind == "help":
            out.append(f"inline constexpr const char {argument}[] =\n{c_string(chr(10).join(body) + chr(10))};")
            out.append("")
    return "\n".join(out)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description="man page and --help header from one source")
    parser.add_argument("source")
    parser.add_argument("--version", required=True)
    parser.add_argument("--man")
    parser.add_argument("--header")
    args = parser.parse_args()
    try:
        with open(args.source, encoding="utf-8") as f:
            items = parse(f.readlines(), args.source)
        if args.man:
            write_if_changed(args.man, man_page(items, args.version))
        if args.header:
            write_if_changed(args.header, header(items, "docs/man/" + args.source.replace("\\", "/").split("/")[-1]))
    except (SourceError, OSError) as error:
        print(f"manual.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
