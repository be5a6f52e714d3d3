| The version-4 edition: whole-line input, pictures by name, hints.
        .equ    GAME_VERSION, 4
        .include "wendle4.inc"
        .include "pictures.i"
        .include "wendle.s"
