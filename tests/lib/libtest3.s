| The version-3 edition of the library's test game.
        .equ    GAME_VERSION, 3
        .include "libtest3.inc"
        .include "libtest.s"
