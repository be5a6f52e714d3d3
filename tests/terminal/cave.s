| cave.s -- the first test game: game_code.s with the strings of cave.txt.
        .include "cave.inc"
        .include "game_code.s"
