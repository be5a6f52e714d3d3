| The version-4 edition of the library's test game.
        .equ    GAME_VERSION, 4
        .include "libtest4.inc"
        .include "libtest.s"
