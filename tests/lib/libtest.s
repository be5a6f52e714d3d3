| libtest.s -- the library's test game: a hall, a garden and a dark
| cellar behind a locked door, with a dark vault below it that no one
| reaches without light, and things for every rule of the library.
| libtest4.s and libtest3.s set GAME_VERSION and include it.
        .equ    CARRY_LIMIT, 4
        .equ    MAX_SCORE, 10
        .equ    DARK_BLOCKS, 1
        .include "library.i"
        .equ    PLAYER_START, O_HALL

        LIBRARY_START
        LIBRARY_STATE
        LIBRARY_OBJECTS
        room    HALL, STR_hall, STR_hall_desc, exits=hall_exits
        room    GARDEN, STR_garden, STR_garden_desc, exits=garden_exits, before=garden_before
        room    CELLAR, STR_cellar, STR_cellar_desc, exits=cellar_exits, attr=DARK
        room    VAULT, STR_vault, STR_vault_desc, exits=vault_exits, attr=DARK
        door    DOOR, NOUNS_DOOR, STR_door, NO_TEXT, O_HALL, O_CELLAR, attr=LOCKABLE, status=S_LOCKED, key=O_IRON_KEY
        object  LAMP, noun=NOUNS_LAMP, name=STR_lamp, desc=STR_lamp_desc, parent=O_HALL, status=S_LIT
        object  IRON_KEY, noun=NOUNS_KEY_IRON, name=STR_iron_key, parent=O_HALL, attr=AN
        object  TABLE, noun=NOUNS_TABLE, name=STR_table, parent=O_HALL, attr=SUPPORTER+SCENERY
        object  BRASS_KEY, noun=NOUNS_KEY_BRASS, name=STR_brass_key, parent=O_TABLE
        object  BOX, noun=NOUNS_BOX, name=STR_box, parent=O_HALL, attr=CONTAINER+OPENABLE
        object  COIN, noun=NOUNS_COIN, name=STR_coin, parent=O_BOX
        object  CHEST, noun=NOUNS_CHEST, name=STR_chest, parent=O_HALL, attr=CONTAINER+OPENABLE+LOCKABLE+FIXED+AN, status=S_LOCKED, key=O_BRASS_KEY, capacity=1
        object  STATUE, noun=NOUNS_STATUE, name=STR_statue, desc=STR_statue_desc, parent=O_GARDEN, before=statue_before
        object  PAINTING, noun=NOUNS_PAINTING, name=STR_painting, desc=STR_painting_desc, parent=O_HALL, attr=SCENERY
        object  PEBBLES, noun=NOUNS_PEBBLES, name=STR_pebbles, parent=O_GARDEN, attr=PLURAL
        object  ANNA, noun=NOUNS_ANNA, name=STR_anna, desc=STR_anna_desc, parent=O_GARDEN, attr=PROPER+FEMALE+FIXED
        object  BENCH, noun=NOUNS_BENCH, name=STR_bench, parent=O_GARDEN, attr=SUPPORTER+SCENERY, before=bench_before
        object  GEM, noun=NOUNS_GEM, name=STR_gem, parent=O_CELLAR, initial=STR_gem_initial, after=gem_after
        LIBRARY_STATE_END

hall_exits:
        exits   n=O_DOOR, w=O_GARDEN, e=BLOCKED+STR_brambles
garden_exits:
        exits   e=O_HALL
cellar_exits:
        exits   s=O_DOOR, u=O_DOOR, d=O_VAULT
vault_exits:
        exits   u=O_CELLAR

        .equ    A_JUMP, A_GAME
        .equ    A_DIAL, A_GAME+1
        .equ    A_ASK, A_GAME+2
game_grammar:
        grammar VERBS_JUMP, A_JUMP
        grammar VERBS_DIAL, A_DIAL, T_NUMBER
        grammar VERBS_ASK, A_ASK, T_NOUN, T_PREP+PREPOSITIONS_ABOUT, T_TOPIC
        grammar_end
game_actions:
        game_action A_JUMP, do_jump
        game_action A_DIAL, do_dial
        game_action A_ASK, do_ask
        game_action A_WAIT, do_wait     | the game's own WAIT
        .word   0xFFFF

do_jump:
        cmpi.w  #O_GARDEN,lib_location
        beq     dj_well
        say     jump
        rts
dj_well:
        say     jump_well
        moveq   #2,d0
        jmp     lib_end_game

do_dial:
        lea     lib_fills,a0
        move.w  #F_NUMBER,(a0)
        move.w  lib_parsed_number,2(a0)
        move.w  #STR_dialled,d0
        jmp     lib_say

do_wait:
        say     ticks
        rts

| ASK ANNA ABOUT anything: the topic is never read.
do_ask:
        move.w  lib_noun,d1
        move.w  #STR_shrugs,d0
        jmp     lib_subject

| The garden has its own answer to waiting, before any verb's.
garden_before:
        cmp.w   #A_WAIT,d0
        bne     gb_go_on
        say     birds
        moveq   #HANDLED,d0
        rts
gb_go_on:
        moveq   #CONTINUE,d0
        rts

statue_before:
        cmp.w   #A_TAKE,d0
        bne     sb_go_on
        say     statue_heavy
        moveq   #HANDLED,d0
        rts
sb_go_on:
        moveq   #CONTINUE,d0
        rts

| The bench refuses what is put on it: the hook of a second noun.
bench_before:
        cmp.w   #A_PUT_ON,d0
        bne     bb_go_on
        say     bench_wet
        moveq   #HANDLED,d0
        rts
bb_go_on:
        moveq   #CONTINUE,d0
        rts

| Taking the gem wins the game, after the library's "Taken.".
gem_after:
        cmp.w   #A_TAKE,d0
        bne     ga_go_on
        say     lib_taken
        moveq   #10,d0
        jsr     lib_award
        moveq   #1,d0
        jsr     lib_end_game
        moveq   #HANDLED,d0
        rts
ga_go_on:
        moveq   #CONTINUE,d0
        rts

        .include "library.s"
