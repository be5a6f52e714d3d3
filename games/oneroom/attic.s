| attic.s -- The Attic, a game of one room on the game library: open the
| shutter, take the key, unlock the trapdoor. A version-4 game with a
| picture and hints, and the worked example of docs/authoring.md.
        .equ    GAME_VERSION, 4
        .equ    MAX_SCORE, 1
        .include "attic.inc"            | made by "ombtool symbols"
        .include "library.i"
        .equ    PLAYER_START, O_ATTIC

        LIBRARY_START
| Version 4 names a picture by the address of its name, passed in one
| byte: the names come first in memory.
pic_attic:      .asciz  "attic"

| Everything a turn changes: undo, saves and restarts put it back.
        LIBRARY_STATE
        LIBRARY_OBJECTS
        room    ATTIC, STR_attic, STR_attic_desc
        object  SHUTTER, noun=NOUNS_SHUTTER, name=STR_shutter, parent=O_ATTIC, attr=SCENERY+OPENABLE, after=shutter_after
        object  TRAPDOOR, noun=NOUNS_TRAPDOOR, name=STR_trapdoor, parent=O_ATTIC, attr=SCENERY+OPENABLE+LOCKABLE, status=S_LOCKED, before=trapdoor_before
        object  KEY, noun=NOUNS_KEY, name=STR_key, initial=STR_key_on_sill, attr=AN
        LIBRARY_STATE_END

| UNLOCK TRAPDOOR alone is enough: the trapdoor's hook asks for no key.
game_grammar:
        grammar VERBS_UNLOCK, A_UNLOCK, T_NOUN
        grammar_end
game_actions:
        .word   0xFFFF

game_start:
        move.b  #pic_attic-_start,d0
        moveq   #1,d1                   | 1: show it
        service SHOW_PICTURE
        rts

| Opening the shutter lets the light in and shows the key on the sill.
shutter_after:
        cmp.w   #A_OPEN,d0
        bne     sa_go_on
        move.w  #O_KEY,d0
        move.w  #O_ATTIC,d1
        jsr     lib_move
        move.w  #O_SHUTTER,d0
        jsr     lib_obj
        move.w  #STR_light_sill,OBJ_INITIAL(a0)
        say     shutter_opens
        moveq   #HANDLED,d0
        rts
sa_go_on:
        moveq   #CONTINUE,d0
        rts

| Opening or unlocking the trapdoor with the key in hand ends the game.
trapdoor_before:
        cmp.w   #A_OPEN,d0
        beq     tb_try
        cmp.w   #A_UNLOCK,d0
        bne     tb_go_on
tb_try:
        move.w  #O_KEY,d0
        jsr     lib_held
        beq     tb_won
        say     locked
        moveq   #HANDLED,d0
        rts
tb_won:
        say     win
        addq.w  #1,lib_score
        moveq   #1,d0
        jsr     lib_end_game
        moveq   #HANDLED,d0
        rts
tb_go_on:
        moveq   #CONTINUE,d0
        rts

        .include "library.s"
