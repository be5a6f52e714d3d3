| The dictionary game as a version-1 game.
        .equ    GAME_VERSION, 1
        .include "words_v1.inc"
        .include "words/words.s"
