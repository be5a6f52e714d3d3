#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The seeds are small, well-formed inputs of the kinds the tests build: a game
of every version with a decode table, a dictionary and a short program that
reaches the common traps; a hint tree with menus and lists; saved games; the
games' hint outlines, dictionary and strings sources, and settings files.
Each target's data is framed as its source file says: pieces are a 16-bit
little-endian length followed by that many bytes.

Given the folder where the build puts the test games (build/tests/games),
it also turns each game, with its picture and hint files, into seeds, and
plays it the commands of the transcripts in tests/games that name it.

Run it again after changing the framing of a target; the fuzzer keeps its own
findings in whatever corpus folder it is given.
"""
import glob
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def service_numbers():
    """The service numbers by name, from the include the build writes
    (build/include/services.i, or the file OMBRICE_SERVICES names)."""
    path = os.environ.get("OMBRICE_SERVICES") or os.path.join(HERE, "..", "build", "include", "services.i")
    if not os.path.exists(path):
        sys.exit(f"make_corpus.py: {path}: not found; build first, or name services.i in OMBRICE_SERVICES")
    numbers = {}
    with open(path, encoding="utf-8") as include:
        for line in include:
            fields = line.split("|")[0].split()
            if len(fields) == 3 and fields[0] == ".equ":
                numbers[fields[1].rstrip(",")] = int(fields[2], 0)
    return numbers


SERVICES = service_numbers()


def trap(name):
    return 0xA000 + SERVICES[name]


def piece(data):
    return struct.pack("<H", len(data)) + bytes(data)


def be16(v):
    return struct.pack(">H", v & 0xFFFF)


def be32(v):
    return struct.pack(">I", v & 0xFFFFFFFF)


def le16(v):
    return struct.pack("<H", v & 0xFFFF)


# --- game files -------------------------------------------------------------

ALPHABET = "\0 abcdefghijklmnopqrstuvwxyz.,@\n"  # 32 leaves: a tree 5 bits deep


def decode_table_and_codes():
    """A complete binary tree over ALPHABET: 31 inner nodes, leaves 0x80|char."""
    branch0 = [0] * 128
    branch1 = [0] * 128
    codes = {}
    # Inner nodes 0..30 in heap order; node i has children 2i+1, 2i+2.
    for node in range(31):
        kids = []
        for child in (2 * node + 1, 2 * node + 2):
            if child < 31:
                kids.append(child)
            else:
                kids.append(0x80 | ord(ALPHABET[child - 31]))
        branch0[node], branch1[node] = kids
    # The code of each leaf: the path from the root, bit 0 first.
    for leaf in range(32):
        heap = leaf + 31
        bits = []
        while heap > 0:
            parent = (heap - 1) // 2
            bits.append(0 if heap == 2 * parent + 1 else 1)
            heap = parent
        codes[ALPHABET[leaf]] = list(reversed(bits))
    return bytes(branch0 + branch1), codes


def encode_string(text, codes):
    bits = []
    for ch in text + "\0":
        bits += codes[ch]
    out = bytearray((len(bits) + 7) // 8)
    for i, bit in enumerate(bits):
        if bit:
            out[i // 8] |= 1 << (i % 8)  # lowest bit first
    return bytes(out)


def text_banks():
    table, codes = decode_table_and_codes()
    strings = ["", "you are in a small room. a lamp is here.\n", "taken.\n", "score @ points.\n"]
    bank1 = bytearray()
    offsets = []
    for s in strings:
        offsets.append(len(bank1))
        bank1 += encode_string(s, codes)
    # The table lives in bank 2: branches, then the first bank-2 string number
    # (none) in the slot of string 0, which always starts the text; then the
    # offsets of strings 1 on.
    bank2 = table + be16(0) + b"".join(be16(o) for o in offsets[1:])
    return bytes(bank1), bytes(bank2)


def program(version):
    """A loop that prints, reads input, looks a word up and calls a subroutine."""
    read = trap("LINE_INPUT") if version >= 4 else trap("READ_CHAR")
    words = [
        0x7001,          # 00 moveq #1,d0
        trap("PRINT_TEXT"),  # 02 print compressed string 1
        0x43F8, 0x00C0,  # 04 lea $00c0.w,a1: the line buffer
        read,            # 08 line input (version 4) or read a character
        0x41F8, 0x00D0,  # 0a lea $00d0.w,a0
        0x7203,          # 0e moveq #3,d1
        0x51C9, 0xFFFE,  # 10 dbra d1,*
        0x4EB8, 0x0020,  # 14 jsr $0020.w
        trap("PRINT_CHAR"),  # 18 print character d1
        0x60E4,          # 1a bra.s $0000
        0x4E71, 0x4E71,  # 1c nop nop
        0x7206,          # 20 moveq #6,d1
        trap("RANDOM_BELOW"),  # 22 random below
        0x2001,          # 24 move.l d1,d0
        0xD081,          # 26 add.l d1,d0
        trap("RANDOM_BYTE"),  # 28 random byte
        0x7070 if version >= 4 else 0x7000,  # 2a moveq: the picture (the name at $70, or number 0)
        0x7201,          # 2c moveq #1,d1: mode 1
        trap("SHOW_PICTURE"),  # 2e show picture
        0x4E75,          # 30 rts
    ]
    code = bytearray(b"".join(be16(w) for w in words))
    code += bytes(0x100 - len(code))
    code[0x70:0x75] = b"room\0"
    code[0x80:0x86] = b"save1\0"
    return bytes(code)


DICTIONARY = b"loo\xeb" + b"tak\xe5" + b"\x82" + b"lam\xf0" + b"\x81"


def game_file(version, code=None, dictionary=DICTIONARY, undo_size=0x40, checkpoint=0x08):
    code = program(version) if code is None else code
    bank1, bank2 = text_banks()
    header = (b"OmGa" + bytes(4) + be32(42) + bytes(1) + bytes([version]) + be32(len(code)) +
              be32(len(bank1)) + be32(len(bank2)) + be32(len(dictionary)) + be32(len(bank1)) +
              be32(undo_size) + be32(checkpoint))
    assert len(header) == 42
    return header + code + bank1 + bank2 + dictionary


# --- service calls ----------------------------------------------------------

def call(number, regs=(), flags=0):
    out = bytes([number, flags, len(regs)])
    for reg, value in regs:
        out += bytes([reg]) + be32(value)
    return out


D = lambda n: n
A = lambda n: 8 + n


def service_script(version):
    calls = [
        call(222), call(225, [(A(1), 0xC0)]), call(0), call(227, [(D(1), 0), (D(6), 0)]),
        call(228, [(A(7), 0xFF00)]), call(229, [(A(7), 0xFF00)]), call(230, [(A(7), 0xFF00)]),
        call(231), call(232), call(233, [(A(0), 0xD0), (A(1), 0)]),
        call(234, [(A(1), 4), (D(1), 0)]), call(235, [(A(1), 1), (D(1), 0x41)]),
        call(236, [(A(1), 2)]), call(240, [(D(0), 1), (D(1), 1)]),
        call(241, [(A(1), 0x80), (D(0), 2)]), call(242, [(D(2), 5), (D(4), 2)]),
        call(243, [(D(1), ord("a"))]), call(244, [(A(0), 0x80), (A(1), 0), (D(1), 0x40)]),
        call(245, [(A(0), 0x80), (A(1), 0), (D(1), 0x40)]), call(246, [(D(1), 6)]),
        call(247), call(248, [(D(0), 1)]), call(248, [(D(0), 3)]), call(248, [], flags=1),
        call(249, [(D(0), 4)]), call(250, [(A(0), 0x40), (D(2), 0), (D(3), 0), (D(4), 3), (D(5), 1)]),
        call(251, [(A(1), 0), (D(2), 2)]), call(252, [(A(0), 0), (A(1), 0x80), (D(0), 1)]),
        call(253, [(A(0), 0x40), (A(3), 0x20), (A(5), 0x60), (A(6), 0x90), (D(6), 4), (D(7), 8)]),
        call(254, [(D(0), 3)]),
        call(255, [(A(6), 0xC0), (A(3), 0), (A(2), 0xE0), (A(5), 0xE8), (A(1), 0xF0), (A(0), 0xF8)]),
        call(223, [(D(0), 2), (D(5), 2484)]), call(223, [(D(0), 5), (D(2), 64900), (A(1), 0x90)]),
        call(238), call(237),
    ]
    # The first calls snapshot at the checkpoint so that the undo has something to restore.
    calls.insert(0, call(231, flags=4))
    calls.insert(3, call(0, flags=4))
    return b"".join(calls)


# --- hint files -------------------------------------------------------------

def hint_node(kind, texts, children, parent):
    out = le16(len(texts)) + le16(kind)
    for t in texts:
        raw = t.encode("latin-1") + b"\0"
        out += le16(len(raw)) + raw
    for c in children:
        out += le16(c)
    return out + le16(parent)


def hint_file():
    nodes = [
        hint_node(1, ["The lighthouse", "The cellar"], [1, 2], 0xFFFF),
        hint_node(2, ["Look at the lamp.", "Try the switch.", "It needs oil."], [], 0),
        hint_node(1, ["The door"], [3], 0),
        hint_node(2, ["The key is under the mat."], [], 2),
    ]
    return b"OmHt" + le16(len(nodes)) + b"".join(nodes)


# --- picture files ----------------------------------------------------------

def format1_file():
    """Two pictures: a tree-coded 8 x 4 picture and one whose root is a leaf."""
    palette = b"".join(be16(0x111 * (i % 8)) for i in range(16))

    def record(a, b, height, root, tree, stream):
        return (bytes(2) + be16(a) + be16(b) + be16(height) + bytes(20) + palette + be16(root) + bytes(4) +
                tree + stream)

    # The root, node 1: a 1 bit gives colour 3, a 0 bit goes to node 0;
    # node 0: a 1 bit gives a run of 2, a 0 bit colour 5.
    tree = bytes([0x80 | 18, 0x85, 0x83, 0])
    first = record(0, 8, 4, 1, tree, bytes([0x5A, 0xC3, 0x96, 0x69, 0xF0, 0x0F, 0xAA, 0x55]))
    second = record(10, 14, 6, 0x85, b"", b"")
    index_size = 8  # two entries
    p1 = 8 + index_size
    p2 = p1 + len(first)
    body = be32(p1) + be32(p2) + first + second
    return b"OmPi" + be32(8 + len(body)) + body


def planar(width, height, seed):
    row = 4 * ((width + 7) // 8)
    return bytes((seed * 37 + i * 11) & 0xFF for i in range(row * height))


def split32(v):
    return le16(v >> 16) + le16(v & 0xFFFF)


def block(width, height, animation):
    palette = b"".join(le16(0x123 + i) for i in range(16))
    image = planar(width, height, width)
    return (bytes(4) + palette + bytes(2) + split32(len(image)) + le16(width) + le16(height) + bytes(2) +
            image + animation)


def animation_section():
    frame = planar(8, 2, 3)
    # Its two bytes after the data differ from its width: no mask.
    frames = split32(len(frame)) + le16(8) + le16(2) + bytes(2) + frame + le16(0)
    masked = planar(8, 2, 5)
    # A second frame with a mask: its width and height repeated, then the mask
    # size and data; its last two bytes are the sequence count Q = 1.
    frames_with_mask = (split32(len(masked)) + le16(8) + le16(2) + bytes(2) + masked +
                        le16(8) + le16(2) + le16(2) + bytes([0xF0, 0x0F]) + le16(1))
    steps = le16(0) + le16(0) + le16(1) + bytes(2) + le16(4) + le16(1) + le16(2) + bytes(2)
    sequence = bytes(2) + le16(2) + steps
    script = bytes([1, 1, 1, 3, 2, 5, 5, 0, 4, 0, 4, 0, 0, 0, 3, 0])
    return bytes(2) + le16(2) + bytes(2) + frames + frames_with_mask + sequence + bytes(2) + script


def format2_file():
    blocks = [("room", block(16, 4, bytes([208, 94]))), ("anim", block(8, 2, animation_section())),
              ("catter", block(8, 2, animation_section())), ("gone", None)]
    directory_size = 16 * len(blocks)
    offset = 6 + directory_size
    directory = b""
    data = b""
    for name, body in blocks:
        entry_name = name.encode().ljust(6, b"\0")[:6]
        if body is None:
            directory += entry_name + bytes(2) + be32(0) + be32(0)
            continue
        directory += entry_name + bytes(2) + be32(offset + len(data)) + be32(len(body))
        data += body
    return b"OmP2" + be16(directory_size) + directory + data


# --- text sources -------------------------------------------------------------

def settings_text(values):
    """A settings file as the terminal player writes it when it closes."""
    lines = ["# Ombrice's settings, written when it closes.",
             "# Name=dword:8 hex digits, or Name=hex:bytes (least significant first)."]
    for name, value in sorted(values.items()):
        if isinstance(value, int):
            lines.append(f"{name}=dword:{value & 0xFFFFFFFF:08x}")
        else:
            lines.append(f"{name}=hex:" + ",".join(f"{b:02x}" for b in value))
    return ("\n".join(lines) + "\n").encode()


# A dictionary that reaches what the game sources leave out: escapes, section
# names in references, numbers for entries and adjective codes, shared nouns.
DICTIONARY_SOURCE = rb"""[section 0 verbs]
    look
    pick_up         # two typed words
    \#hash\:colon\s
[section 5 adjectives]
    brass
    small
[section 6 nouns]
    key: brass
    key: small 1
    lamp: adjectives:brass
    \x00zero
[section 11]
    lantern = lamp
    other_key = 6:1
    grab = verbs:pick_up
[section 20 last]
"""

# Joins without a space, escapes, an empty string and a tab-indented line.
STRINGS_SOURCE = rb"""# a comment line
welcome: Welcome to the sample.^
room:
    You are in a small room.
    A door leads north.^
joined: one\
    two \\ \s\x41\~
empty:
last:
""" + b"\tafter a tab\n"


def project_file(*parts):
    with open(os.path.join(HERE, "..", *parts), "rb") as f:
        return f.read()


def text_seeds():
    """The project's own outlines, dictionaries, strings and settings."""
    for game, hints in (("wendle", "wendle-hints.txt"), ("oneroom", "attic-hints.txt")):
        write("hint_outline", game, project_file("games", game, hints))
    for outline in ("lighthouse.txt", "mixed.txt"):
        write("hint_outline", os.path.splitext(outline)[0], project_file("tests", "hints", "outlines", outline))
    for game, stem in (("wendle", "wendle"), ("oneroom", "attic"), ("sample", "sample")):
        write("dictionary_source", game, project_file("games", game, stem + ".dict"))
        write("strings_source", game, project_file("games", game, stem + ".txt"))
    write("dictionary_source", "escapes", DICTIONARY_SOURCE)
    for game in ("cave", "other", "saver"):
        write("strings_source", game, project_file("tests", "terminal", game + ".txt"))
    write("strings_source", "joins", STRINGS_SOURCE)
    gamma = struct.pack("<d", 1.0)
    write("settings_file", "written", settings_text({"GfxGamma": gamma, "GfxPositionLeft": -10, "GfxPositionTop": 30}))
    write("settings_file", "edited", b"# kept by hand\r\n\r\n  GfxPositionTop = dword:0000001E  \r\n"
          b"GfxGamma=hex: 29, 5c,8f,c2,f5,28,f0,3f\r\nEmpty=hex:\r\n")


def code_seeds():
    """Game code for the kit's disassembler and checks: every high byte with
    low bytes that pick different rows, each followed by an extension word;
    and a version-4 program that asks for hints, its marker last."""
    words = b"".join(struct.pack(">HH", high << 8 | low, 0x1234)
                     for high in range(256) for low in (0x00, 0x3C, 0x48, 0x88, 0xC0, 0xC8, 0xFE))
    for version in (0, 2, 4):
        write("game_code", "every_row_v%d" % version, bytes([version]) + words)
    hints = bytes.fromhex("3a3c0136 7002 a0df 60fe") + b"bank\0cstart\0"
    write("game_code", "hint_marker", bytes([4]) + hints)


# --- writing ------------------------------------------------------------------

def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def transcript_commands(game_name):
    """The typed lines of every transcript in tests/games that plays `game_name`."""
    games_source = os.path.join(HERE, "..", "tests", "games")
    lines = []
    for path in sorted(glob.glob(os.path.join(games_source, "*", "*.rt"))):
        with open(path, encoding="utf-8") as f:
            text = f.read().splitlines()
        if not any(line.strip() == f"** game: {game_name}" for line in text):
            continue
        lines += [line[2:] for line in text if line.startswith("> ")]
    return lines


def format2_names(data):
    """The picture names in a format-2 directory, zero-terminated one after another."""
    size = struct.unpack(">H", data[4:6])[0]
    names = b""
    for at in range(6, 6 + size - 15, 16):
        names += data[at:at + 6].split(b"\0")[0] + b"\0"
    return names


def test_game_seeds(folder):
    for path in sorted(glob.glob(os.path.join(folder, "*.omb"))):
        stem = os.path.splitext(os.path.basename(path))[0]
        with open(path, "rb") as f:
            game = f.read()
        version = game[13]
        base = stem.split("_")[0]
        pictures = b""
        for candidate in (stem, base):
            gfx = os.path.join(folder, candidate + ".gfx")
            if os.path.exists(gfx):
                with open(gfx, "rb") as f:
                    pictures = f.read()
                break
        commands = transcript_commands(os.path.basename(path))
        typed = "".join(c + "\n" for c in commands).encode("latin-1", "replace")
        keys = b"".join(c.encode("latin-1", "replace") + bytes([0xF0]) for c in commands)
        write("game_run", f"test_{stem}", piece(game) + piece(pictures) + typed)
        write("save_restore", f"test_{stem}", piece(game) + piece(bytes(64)) + be16(0) + be16(0) + be16(0) + keys)
        if pictures[:4] == b"OmPi" and version < 4:
            write("pic_format1", f"test_{stem}", bytes([version]) + piece(pictures) + bytes(range(8)))
        elif pictures[:4] == b"OmP2" and version >= 4:
            names = format2_names(pictures)
            offsets = [0] + [i + 1 for i, b in enumerate(names[:-1]) if b == 0]
            operations = b"".join(bytes([0, o, 1, 15, 2, 0]) for o in offsets[:40])
            write("pic_format2", f"test_{stem}", piece(names) + piece(pictures) + operations)
        hints = os.path.join(folder, base + ".hnt")
        if os.path.exists(hints):
            with open(hints, "rb") as f:
                write("hint_menu", f"test_{base}", piece(f.read()) + b"1\n1\nN\nN\nP\n2\n1\nN\nP\nP\nE\n")


def main():
    typed = b"look\ntake lamp\n" + bytes([0]) + b"score\n"
    keys = b"look" + bytes([0xF0]) + b"#undo" + bytes([0xF0, 0xF2, 0xF0])
    for version in range(5):
        game = game_file(version)
        pictures = format2_file() if version == 4 else format1_file()
        write("game_run", f"v{version}", piece(game) + piece(pictures) + typed)
        write("game_services", f"v{version}", piece(game) + piece(typed) + service_script(version))
        saved = bytes(range(0x40))
        regs = be16(0x80) + be16(0) + be16(0x40)
        write("save_restore", f"v{version}", piece(game) + piece(saved) + regs + keys)
    write("save_restore", "short_file", piece(game_file(2)) + piece(bytes(10)) + be16(0x80) + be16(0x10) + be16(0x40))
    for version in range(4):
        write("pic_format1", f"v{version}", bytes([version]) + piece(format1_file()) + bytes([0, 1, 2, 0]))
    names = b"room\0anim\0catter\0gone\0nothere\0"
    operations = bytes([0, 0, 0, 5, 1, 15, 2, 0, 2, 1, 0x82, 0xFF, 3, 1, 0, 10, 1, 15, 0, 17, 0, 22, 1, 3])
    write("pic_format2", "pictures", piece(names) + piece(format2_file()) + operations)
    # The console: a window of 40 x 25 characters of about 6 pixels, and a narrow one.
    game_side = b"You are in a small room.\n" + bytes([0xF1]) + b"X" + bytes([0xF1, 9, 0xF1]) + b"9" + \
        bytes([0xF1, 10]) + b"> " + bytes([0xF2]) + b"a long line that will have to wrap somewhere " * 3 + \
        bytes([0xF0, 0xF2, 8, 8, 10, 0xF3, 0xF2, 0xF4, 0xFF, 0xF2])
    player = b"look" + bytes([0xF0, 0xF4]) + b"#undo" + bytes([0xF0, 0xF2, 0xF2, 0xF3, 0xF1, 0xF0]) + \
        bytes([0xF7, 20, 10, 0xF5, 0xF6, 0xF8, 0x01, 0x41]) + b"take lamp" + bytes([0xF0])
    write("console_input", "window", bytes([40, 25, 10, 6]) + piece(player) + game_side)
    write("console_input", "narrow", bytes([3, 4, 12, 8]) + piece(player) + game_side * 2)
    # A zero character, then backspaces past the line's start, then a flush.
    write("console_input", "erased", bytes([3, 10, 0, 0]) + piece(b"") + bytes([0, 0x9A, 0x10, 8, 8, 8, 0xF0]))
    write("game_run", "no_dictionary", piece(game_file(3, dictionary=b"")) + piece(b"") + typed)
    write("hint_menu", "tree", piece(hint_file()) + b"1\nN\nN\n\n2\n1\nP\nP\n12\nx\nE\n")
    write("hint_menu", "stop", piece(hint_file()) + b"2\n1\n\x01")
    text_seeds()
    code_seeds()
    if len(sys.argv) > 1:
        test_game_seeds(sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
