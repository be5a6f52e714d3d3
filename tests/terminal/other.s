| other.s -- the game opened second: game_code.s with the strings of other.txt.
        .include "other.inc"
        .include "game_code.s"
