| The dictionary game as a version-4 game.
        .equ    GAME_VERSION, 4
        .include "words_v4.inc"
        .include "words/words.s"
