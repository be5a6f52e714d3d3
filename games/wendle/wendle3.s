| The version-3 edition: a status line, and pictures by number.
        .equ    GAME_VERSION, 3
        .include "wendle3.inc"
        .include "pictures.i"
        .include "wendle.s"
