| The dictionary game as a version-0 game.
        .equ    GAME_VERSION, 0
        .include "words_v0.inc"
        .include "words/words.s"
