| wendle.s -- Midnight at Wendle Cross, on the game library: its world and
| its rules. Assembled once per edition: wendle3.s and wendle4.s set
| GAME_VERSION and include the strings' and the pictures' symbols, then
| this file.
        .equ    MAX_SCORE, 50
        .equ    DARK_BLOCKS, 1          | in the tower, only a light shows the stair
        .equ    SAVE_MARK, 0x57433032   | "WC02": the first bytes of every saved game
        .include "library.i"
        .equ    PLAYER_START, O_WORKSHOP

| decor NAME, word: a thing only described, O_W_NAME, named by its word.
        .macro  decor id, word
        object  W_\id, noun=NOUNS_\id, name=STR_w_\word, parent=O_WORKSHOP, attr=SCENERY, before=decor_before
        .endm

        LIBRARY_START
| Version 4 asks for a picture by the address of its name, passed in one
| byte, so the names come first.
        PICTURE_NAMES
        .even

| ------------------------------------------------------------ state
        LIBRARY_STATE
progress:       .word   0               | one bit per U_ step scored
works:          .byte   0               | WORKS_ bits
cord_tied:      .byte   1
countdown:      .byte   0               | turns to midnight while the clock runs
strained:       .byte   0               | midnight came with the hammer still tied
bram:           .byte   BRAM_ASLEEP
can_full:       .byte   0

        LIBRARY_OBJECTS
| The rooms: OBJ_USER holds the picture shown there.
        room    WORKSHOP, STR_r_workshop, STR_d_workshop, exits=workshop_exits, user=PIC_SHOP
        room    LANE, STR_r_lane, STR_d_lane, exits=lane_exits, user=PIC_LANE
        room    SQUARE, STR_r_square, STR_d_square, exits=square_exits, user=PIC_SQUARE
        room    FOOT, STR_r_foot, STR_d_foot, exits=foot_exits, user=PIC_FOOT
        room    HALL, STR_r_hall, STR_d_hall, exits=hall_exits, attr=DARK, user=PIC_HALL
        room    LANDING, STR_r_landing, STR_d_landing, exits=landing_exits, attr=DARK, user=PIC_STAIR
        room    CLOCK, STR_r_clock, STR_d_clock, exits=clock_exits, attr=DARK, user=PIC_WORKS
        room    LOFT, STR_r_loft, STR_d_loft, exits=loft_exits, user=PIC_LOFT
        room    CANAL, STR_r_canal, STR_d_canal, exits=canal_exits, user=PIC_CANAL
        room    COTTAGE, STR_r_cottage, STR_d_cottage, exits=cottage_exits, user=PIC_LOCK
        room    BOATHOUSE, STR_r_boathouse, STR_d_boathouse, exits=boathouse_exits, user=PIC_BOATS
        door    DOOR, NOUNS_DOOR, STR_n_door, STR_x_door_locked, O_FOOT, O_HALL, attr=LOCKABLE+AN, status=S_LOCKED, key=O_IRON_KEY, before=door_before, after=door_after, initial=STR_door_shut
        object  NOTE, noun=NOUNS_NOTE, name=STR_n_note, desc=STR_x_note, parent=O_WORKSHOP
        object  LANTERN, noun=NOUNS_LANTERN, name=STR_n_lantern, desc=STR_x_lantern, parent=O_WORKSHOP
        object  MATCHES, noun=NOUNS_MATCHES, name=STR_n_matches, desc=STR_x_matches, parent=O_WORKSHOP
        object  CAN, noun=NOUNS_CAN, name=STR_n_can, desc=STR_x_can, parent=O_WORKSHOP, attr=AN
        object  BREAD, noun=NOUNS_BREAD, name=STR_n_bread, desc=STR_x_bread, parent=O_WORKSHOP, before=bread_before
        object  IRON_KEY, noun=NOUNS_KEY_IRON, name=STR_n_iron_key, desc=STR_x_iron_key, attr=AN
        object  HOOK, noun=NOUNS_HOOK, name=STR_n_hook, desc=STR_x_hook, parent=O_CANAL
        object  FOUNTAIN, noun=NOUNS_FOUNTAIN, name=STR_n_fountain, desc=STR_x_fountain_bob, parent=O_SQUARE, attr=CONTAINER+SCENERY, status=S_OPEN, before=fountain_before
        object  BOB, noun=NOUNS_BOB, name=STR_n_bob, desc=STR_x_bob, parent=O_FOUNTAIN, before=bob_before
        object  JACKDAW, noun=NOUNS_JACKDAW, name=STR_n_jackdaw, desc=STR_x_jackdaw, parent=O_LANDING, attr=SCENERY, initial=STR_jackdaw_here, before=jackdaw_before
        object  NEST, noun=NOUNS_NEST, name=STR_n_nest, desc=STR_x_nest, parent=O_LANDING, attr=CONTAINER+SCENERY, status=S_OPEN, before=nest_before
        object  WINDER, noun=NOUNS_KEY_BRASS, name=STR_n_winder, desc=STR_x_winder, before=winder_before, after=winder_after
        object  WORKS, noun=NOUNS_MECHANISM, name=STR_n_works, desc=STR_x_works_dry, parent=O_CLOCK, attr=SCENERY
        object  PENDULUM, noun=NOUNS_PENDULUM, name=STR_n_pendulum, desc=STR_x_pendulum_bare, parent=O_CLOCK, attr=SUPPORTER+SCENERY, before=pendulum_before
        object  BELL, noun=NOUNS_BELL, name=STR_n_bell, desc=STR_x_bell, parent=O_LOFT, attr=SCENERY
        object  CORD, noun=NOUNS_CORD, name=STR_n_cord, desc=STR_x_cord, parent=O_LOFT, attr=SCENERY, initial=STR_hammer_tied
        object  BRAM, noun=NOUNS_BRAM, name=STR_n_bram, desc=STR_x_bram_asleep, parent=O_COTTAGE, attr=SCENERY+PROPER+MALE, initial=STR_bram_asleep
        object  PUNT, noun=NOUNS_PUNT, name=STR_n_punt, desc=STR_x_punt, parent=O_CANAL, attr=SCENERY
        object  BARREL, noun=NOUNS_BARREL, name=STR_n_barrel, desc=STR_x_barrel, parent=O_BOATHOUSE, attr=SCENERY, before=barrel_before
        object  SELF, noun=NOUNS_ME, name=STR_n_me, desc=STR_x_me, parent=PLAYER, attr=SCENERY+PROPER
| Things that are only described: game_describe brings them wherever the
| player is, so that their words are understood everywhere.
        .equ    FIRST_DECOR, OBJECT_COUNT + 1
        decor   SHELVES, shelves
        decor   CLOCKS, clocks
        decor   SHAVINGS, shavings
        decor   WORKBENCH, workbench
        decor   WINDOW, window
        decor   HOUSES, houses
        decor   STALLS, stalls
        decor   SACKING, sacking
        decor   LANTERNS, lanterns
        decor   TOWER, tower
        decor   FACE, face
        decor   HANDS, hands
        decor   STAIR, stair
        decor   LADDER, ladder
        decor   ROPE, rope
        decor   WALLS, walls
        decor   SLOT, slot
        decor   FLOOR, floor
        decor   ARCHES, arches
        decor   ROOFS, roofs
        decor   CANAL, canal
        decor   WATER, water
        decor   MOON, moon
        decor   SKY, sky
        decor   RING, ring
        decor   COTTAGE, cottage
        decor   STOVE, stove
        decor   CHAIR, chair
        decor   KEYS, keys
        decor   HULLS, hulls
        decor   BOATHOUSE, boathouse
        decor   WORKSHOP, workshop
        decor   TOWN, town
        decor   BEAM, beam
        decor   STRAW, straw
        decor   LANE, lane
        decor   SQUARE, square
        .equ    LAST_DECOR, OBJECT_COUNT
        LIBRARY_STATE_END

| ------------------------------------------------------------ the map
workshop_exits: exits   e=O_LANE, out=O_LANE
lane_exits:     exits   n=O_SQUARE, e=O_CANAL, w=O_WORKSHOP, u=O_SQUARE, d=O_CANAL, in=O_WORKSHOP
square_exits:   exits   n=O_FOOT, s=O_LANE
foot_exits:     exits   n=O_DOOR, s=O_SQUARE, in=O_DOOR
hall_exits:     exits   s=O_DOOR, u=O_LANDING, out=O_DOOR
landing_exits:  exits   u=O_CLOCK, d=O_HALL
clock_exits:    exits   u=O_LOFT, d=O_LANDING
loft_exits:     exits   d=O_CLOCK
canal_exits:    exits   n=O_COTTAGE, e=O_BOATHOUSE, w=O_LANE, u=O_LANE, in=O_COTTAGE
cottage_exits:  exits   s=O_CANAL, out=O_CANAL
boathouse_exits: exits  w=O_CANAL, out=O_CANAL

| ------------------------------------------------------------ progress
| Each step of the story scores five points once.
        .equ    U_LANTERN, 0
        .equ    U_IRON_KEY, 1
        .equ    U_DOOR, 2
        .equ    U_BOB, 3
        .equ    U_WINDER, 4
        .equ    U_OIL, 5
        .equ    U_HUNG, 6
        .equ    U_CORD, 7
        .equ    U_WIND, 8
        .equ    U_MIDNIGHT, 9

        .equ    BRAM_ASLEEP, 0
        .equ    BRAM_AWAKE, 1
        .equ    BRAM_GAVE_KEY, 2

        .equ    WORKS_OILED, 0          | bits of works
        .equ    WORKS_BOB, 1
        .equ    WORKS_RUNNING, 2

        .equ    TICKS_TO_MIDNIGHT, 3    | turns from winding to the stroke of twelve

| award: the step D0.w scores its five points, the first time only.
award:
        move.w  progress,d1
        bset    d0,d1
        bne     aw_done
        move.w  d1,progress
        moveq   #5,d0
        jmp     lib_award
aw_done:
        rts

| ------------------------------------------------------------ grammar
        .equ    A_LIGHT, A_GAME
        .equ    A_EXTINGUISH, A_GAME+1
        .equ    A_FILL, A_GAME+2
        .equ    A_OIL, A_GAME+3
        .equ    A_GIVE, A_GAME+4
        .equ    A_FEED, A_GAME+5
        .equ    A_WAKE, A_GAME+6
        .equ    A_TALK, A_GAME+7
        .equ    A_UNTIE, A_GAME+8
        .equ    A_WIND, A_GAME+9
        .equ    A_FISH, A_GAME+10
        .equ    A_LISTEN, A_GAME+11
        .equ    A_RING, A_GAME+12
        .equ    A_CLIMB, A_GAME+13
        .equ    A_EAT, A_GAME+14
        .equ    A_DRINK, A_GAME+15
        .equ    A_ABOUT, A_GAME+17
        .equ    A_ATTACK, A_GAME+18
        .equ    A_USE, A_GAME+19
        .equ    A_TURN, A_GAME+20
        .equ    A_UNDO_HOW, A_GAME+21
        .equ    P_TO, T_PREP+PREPOSITIONS_TO
        .equ    P_WITH, T_PREP+PREPOSITIONS_WITH
        .equ    P_AT, T_PREP+PREPOSITIONS_AT
        .equ    P_ON, T_PREP+PREPOSITIONS_ON
        .equ    P_IN, T_PREP+PREPOSITIONS_IN
        .equ    P_ABOUT, T_PREP+PREPOSITIONS_ABOUT
game_grammar:
        grammar VERBS_READ, A_EXAMINE, T_NOUN
        grammar VERBS_TAKE, A_FISH, T_NOUN, P_WITH, T_NOUN
        grammar VERBS_FISH, A_FISH
        grammar VERBS_FISH, A_FISH, P_IN, T_NOUN
        grammar VERBS_FISH, A_FISH, P_WITH, T_NOUN
        grammar VERBS_UNLOCK, A_UNLOCK, T_NOUN
        grammar VERBS_LOCK, A_LOCK, T_NOUN
        grammar VERBS_LIGHT, A_LIGHT, T_NOUN
        grammar VERBS_LIGHT, A_LIGHT, T_NOUN, P_WITH, T_HELD
        grammar VERBS_EXTINGUISH, A_EXTINGUISH, T_NOUN
        grammar VERBS_FILL, A_FILL, T_NOUN
        grammar VERBS_FILL, A_FILL, T_NOUN, T_PREP+PREPOSITIONS_FROM, T_NOUN
        grammar VERBS_OIL, A_OIL, T_NOUN
        grammar VERBS_OIL, A_OIL, T_NOUN, P_WITH, T_HELD
        grammar VERBS_GIVE, A_GIVE, T_HELD, P_TO, T_NOUN
        grammar VERBS_GIVE, A_GIVE, T_HELD
        grammar VERBS_SHOW, A_GIVE, T_HELD, P_TO, T_NOUN
        grammar VERBS_FEED, A_FEED, T_NOUN, P_TO, T_NOUN
        grammar VERBS_FEED, A_FEED, T_NOUN, P_AT, T_NOUN
        grammar VERBS_FEED, A_FEED, T_NOUN
        grammar VERBS_WAKE, A_WAKE, T_NOUN
        grammar VERBS_TALK, A_TALK, P_TO, T_NOUN
        grammar VERBS_TALK, A_TALK, P_WITH, T_NOUN
        grammar VERBS_TALK, A_TALK, P_TO, T_NOUN, P_ABOUT, T_TOPIC
        grammar VERBS_TALK, A_TALK, P_WITH, T_NOUN, P_ABOUT, T_TOPIC
        grammar VERBS_TALK, A_TALK
        grammar VERBS_ASK, A_TALK, T_NOUN, T_PREP+PREPOSITIONS_FOR, T_TOPIC
        grammar VERBS_ASK, A_TALK, T_NOUN, P_ABOUT, T_TOPIC
        grammar VERBS_ASK, A_TALK, T_NOUN
        grammar VERBS_UNTIE, A_UNTIE, T_NOUN
        grammar VERBS_WIND, A_WIND, T_NOUN
        grammar VERBS_WIND, A_WIND
        grammar VERBS_TURN, A_TURN, T_NOUN
        grammar VERBS_TURN, A_TURN, T_NOUN, P_IN, T_NOUN
        grammar VERBS_USE, A_USE, T_NOUN
        grammar VERBS_USE, A_USE, T_NOUN, P_ON, T_NOUN
        grammar VERBS_USE, A_USE, T_NOUN, P_IN, T_NOUN
        grammar VERBS_LISTEN, A_LISTEN
        grammar VERBS_RING, A_RING, T_NOUN
        grammar VERBS_CLIMB, A_CLIMB
        grammar VERBS_CLIMB, A_CLIMB, T_NOUN
        grammar VERBS_CLIMB, A_GO, T_DIRECTION
        grammar VERBS_ENTER, A_GO, T_DIRECTION
        grammar VERBS_ENTER, A_ENTER
        grammar VERBS_ENTER, A_ENTER, T_NOUN    | ENTER COTTAGE: the way in, whatever is named
        grammar VERBS_EXIT, A_EXIT
        grammar VERBS_EAT, A_EAT, T_NOUN
        grammar VERBS_DRINK, A_DRINK, T_NOUN
        grammar VERBS_ATTACK, A_ATTACK, T_NOUN
        grammar VERBS_PUSH, A_SAY_NOTHING, T_NOUN
        grammar VERBS_SMELL, A_SMELL
        grammar VERBS_JUMP, A_JUMP
        grammar VERBS_SLEEP, A_SLEEP
        grammar VERBS_SWIM, A_SWIM
        grammar VERBS_KNOCK, A_KNOCK
        grammar VERBS_KNOCK, A_KNOCK, T_PREP+PREPOSITIONS_ON, T_NOUN
        grammar VERBS_KNOCK, A_KNOCK, T_NOUN
        grammar VERBS_ABOUT, A_ABOUT
        grammar VERBS_YES, A_YES
        grammar VERBS_NO, A_YES
        grammar VERBS_UNDO, A_UNDO_HOW
        grammar_end

        .equ    A_ENTER, A_GAME+22
        .equ    A_EXIT, A_GAME+23
        .equ    A_SAY_NOTHING, A_GAME+24
        .equ    A_SMELL, A_GAME+25
        .equ    A_JUMP, A_GAME+26
        .equ    A_SLEEP, A_GAME+27
        .equ    A_SWIM, A_GAME+28
        .equ    A_KNOCK, A_GAME+29
        .equ    A_YES, A_GAME+30

game_actions:
        game_action A_LIGHT, act_light
        game_action A_EXTINGUISH, act_extinguish
        game_action A_FILL, act_fill
        game_action A_OIL, act_oil
        game_action A_GIVE, act_give
        game_action A_FEED, act_feed
        game_action A_WAKE, act_wake
        game_action A_TALK, act_talk
        game_action A_UNTIE, act_untie
        game_action A_WIND, act_wind
        game_action A_FISH, fish_bob
        game_action A_LISTEN, act_listen
        game_action A_RING, act_ring
        game_action A_CLIMB, act_climb
        game_action A_EAT, act_eat
        game_action A_DRINK, act_drink
        game_action A_ABOUT, act_about, 1
        game_action A_ATTACK, act_attack
        game_action A_USE, act_use
        game_action A_TURN, act_turn
        game_action A_UNDO_HOW, act_undo_how, 1
        game_action A_ENTER, act_enter
        game_action A_EXIT, act_exit
        game_action A_SAY_NOTHING, act_nothing
        game_action A_SMELL, act_smell
        game_action A_JUMP, act_jump
        game_action A_SLEEP, act_sleep
        game_action A_SWIM, act_swim
        game_action A_KNOCK, act_knock
        game_action A_YES, act_yes, 1
        game_action A_HELP, act_wendle_help, 1
        game_action A_INVENTORY, act_inventory, 1     | the library's, taking no time
        game_action A_RESTART, act_wendle_restart, 1
        game_action A_QUIT, act_wendle_quit, 1
        .word   0xFFFF

| ------------------------------------------------------------ the turn
game_start:
        move.b  #PIC_TITLE,d0
        bsr     show_picture
        say     intro
        rts

| Each room shows its picture; darkness shows none.
game_describe:
        move.w  #FIRST_DECOR,d0
        move.w  lib_location,d1
gd_decor:
        jsr     lib_move
        addq.w  #1,d0
        cmp.w   #LAST_DECOR,d0
        bls     gd_decor
        jsr     lib_lit
        bne     gd_dark
        move.w  lib_location,d0
        jsr     lib_obj
        move.l  OBJ_USER(a0),d0
        bra     show_picture
gd_dark:
        moveq   #0,d1
        service SHOW_PICTURE            | 0: hide it
        rts

| D0.b: the picture (by name in version 4, by number in version 3).
show_picture:
        moveq   #1,d1
        service SHOW_PICTURE
        rts

game_each_turn:
        bsr     clock_strikes
        tst.b   lib_ended
        bne     et_done                 | nothing may come between the stroke and the end
        bsr     night_sounds
et_done:
        rts

| While the clock runs it counts down to midnight, which strikes once the
| hammer is free.
clock_strikes:
        btst    #WORKS_RUNNING,works
        beq     cs_done
        tst.b   countdown
        beq     cs_midnight
        subq.b  #1,countdown
        bne     cs_done
cs_midnight:
        tst.b   cord_tied
        bne     cs_tied
        move.b  #PIC_FINALE,d0
        bsr     show_picture
        say     finale
        moveq   #U_MIDNIGHT,d0
        bsr     award
        moveq   #1,d0
        jmp     lib_end_game
cs_tied:
        tst.b   strained
        bne     cs_done
        move.b  #1,strained
        cmpi.w  #O_LOFT,lib_location
        beq     cs_strain_here
        say     hammer_strains
        rts
cs_strain_here:
        say     hammer_strains_here
cs_done:
        rts

| Now and then the town makes itself heard.
night_sounds:
        move.w  lib_location,d0
        cmp.w   #O_COTTAGE,d0
        beq     ns_cottage
        cmp.w   #O_LANDING,d0
        beq     ns_landing
        cmp.w   #O_LANE,d0
        beq     ns_outdoors
        cmp.w   #O_SQUARE,d0
        beq     ns_outdoors
        cmp.w   #O_FOOT,d0
        beq     ns_outdoors
        cmp.w   #O_LOFT,d0
        beq     ns_outdoors
        cmp.w   #O_CANAL,d0
        bne     ns_done
ns_outdoors:
        moveq   #4,d1
        service RANDOM_BELOW
        tst.w   d1
        bne     ns_done                 | three turns in four are quiet
        moveq   #5,d1
        service RANDOM_BELOW
        move.w  #STR_night_0,d0
        add.w   d1,d0
        jmp     lib_print
ns_cottage:
        cmpi.b  #BRAM_ASLEEP,bram
        bne     ns_done
        moveq   #3,d1
        service RANDOM_BELOW
        tst.w   d1
        bne     ns_done
        say     bram_dream
        rts
ns_landing:
        move.w  #O_JACKDAW,d0
        jsr     lib_in_scope
        bne     ns_done
        service RANDOM_BYTE             | one turn in four, one of two moods
        move.b  d0,d1
        andi.b  #3,d1
        bne     ns_done
        btst    #7,d0
        beq     ns_shuffle
        say     jackdaw_eye
        rts
ns_shuffle:
        say     jackdaw_shuffle
ns_done:
        rts

| ------------------------------------------------------------ helpers
| D0.w object, D1.w the string that now describes it.
set_description:
        jsr     lib_obj
        move.w  d1,OBJ_DESC(a0)
        rts
set_initial:
        jsr     lib_obj
        move.w  d1,OBJ_INITIAL(a0)
        rts
| Z set when object D0.w is carried; otherwise says so.
need_held:
        jsr     lib_held
        beq     nh_done
        say     not_carried
        moveq   #1,d0                   | Z clear
nh_done:
        rts
| D0.w leaves the story.
remove:
        moveq   #0,d1
        jmp     lib_move
handled:
        moveq   #HANDLED,d0
        rts
| Z set when action D0.w puts something in or on something.
putting:
        cmp.w   #A_PUT_IN,d0
        beq     pu_done
        cmp.w   #A_PUT_ON,d0
pu_done:
        rts
go_on:
        moveq   #CONTINUE,d0
        rts
cant_do:
        say     cant_do
        rts

| Only looked at: anything else is not worth the player's while. Bram's
| keys, in the cottage, have answers of their own.
decor_before:
        cmpi.w  #O_W_KEYS,lib_noun
        bne     dc_plain
        cmpi.w  #O_COTTAGE,lib_location
        bne     dc_plain
        cmp.w   #A_EXAMINE,d0
        bne     dc_take
        say     x_keys
        bra     handled
dc_take:
        cmp.w   #A_TAKE,d0
        bne     dc_plain
        say     bram_keys
        bra     handled
dc_plain:
        cmp.w   #A_EXAMINE,d0
        beq     go_on
        cmp.w   #A_SEARCH,d0
        beq     go_on
        cmp.w   #A_CLIMB,d0
        beq     go_on
        cmp.w   #A_ENTER,d0
        beq     go_on
        cmp.w   #A_DRINK,d0
        beq     go_on
        cmp.w   #A_LOOK,d0
        beq     go_on
        say     scenery
        bra     handled

| ------------------------------------------------------------ the door
| UNLOCK DOOR, alone, means with the iron key.
door_before:
        cmp.w   #A_PUT_IN,d0            | PUT KEY IN DOOR: turning it
        bne     db_locks
        cmpi.w  #O_IRON_KEY,lib_noun
        bne     go_on
        bsr     unlock_door
        bra     handled
db_locks:
        cmp.w   #A_UNLOCK,d0
        beq     db_key
        cmp.w   #A_LOCK,d0
        bne     go_on
db_key:
        tst.w   lib_second
        bne     db_second
        move.w  #O_IRON_KEY,d0
        jsr     lib_held
        beq     db_use_key
        say     door_no_key
        bra     handled
db_use_key:
        move.w  #O_IRON_KEY,lib_second
        bra     go_on
db_second:
        cmpi.w  #O_IRON_KEY,lib_second
        beq     go_on
        say     door_wrong_key
        bra     handled

door_after:
        move.w  #STR_x_door_shut,d1
        move.w  #STR_door_unlocked,d2
        cmp.w   #A_UNLOCK,d0
        beq     da_changed
        move.w  #STR_door_closes,d2
        cmp.w   #A_CLOSE,d0
        beq     da_changed
        move.w  #STR_x_door_locked,d1
        move.w  #STR_door_locked_again,d2
        cmp.w   #A_LOCK,d0
        beq     da_changed
        cmp.w   #A_OPEN,d0
        bne     go_on
        move.w  #STR_x_door_open,d1
        move.w  #STR_door_opens,d2
da_changed:
        move.w  d0,d3
        move.w  #O_DOOR,d0
        bsr     set_description
        move.w  #STR_door_open,d1       | what the foot of the tower shows
        cmp.w   #A_OPEN,d3
        beq     da_initial
        move.w  #STR_door_shut,d1
da_initial:
        move.w  #O_DOOR,d0
        bsr     set_initial
        move.w  d2,d0
        jsr     lib_print
        cmp.w   #A_UNLOCK,d3
        bne     handled
        moveq   #U_DOOR,d0
        bsr     award
        bra     handled

| ------------------------------------------------------------ light
act_light:
        move.w  lib_noun,d0
        cmp.w   #O_MATCHES,d0
        beq     lt_match
        cmp.w   #O_LANTERN,d0
        beq     light_lantern
        say     cant_light
        rts
lt_match:
        bsr     need_held
        bne     lt_done
        say     match_strike
lt_done:
        rts

light_lantern:
        move.w  #O_LANTERN,d0
        moveq   #LIT,d1
        jsr     lib_status
        bne     ll_already
        move.w  #O_MATCHES,d0
        jsr     lib_held
        bne     ll_no_matches
        jsr     lib_lit
        sne     d2                      | it was dark before
        move.w  #O_LANTERN,d0
        jsr     lib_obj
        bset    #LIT,OBJ_STATUS(a0)
        move.w  #STR_n_lantern_lit,OBJ_NAME(a0)
        move.w  #STR_x_lantern_lit,OBJ_DESC(a0)
        say     lantern_lit
        moveq   #U_LANTERN,d0
        bsr     award
        tst.b   d2
        beq     ll_done
        say     paragraph
        moveq   #1,d0
        jmp     lib_describe_room
ll_done:
        rts
ll_already:
        say     lantern_already
        rts
ll_no_matches:
        say     need_matches
        rts

act_extinguish:
        cmpi.w  #O_LANTERN,lib_noun
        bne     cant_do
        move.w  #O_LANTERN,d0
        jsr     lib_obj
        btst    #LIT,OBJ_STATUS(a0)
        beq     xt_not_lit
        bclr    #LIT,OBJ_STATUS(a0)
        move.w  #STR_n_lantern,OBJ_NAME(a0)
        move.w  #STR_x_lantern,OBJ_DESC(a0)
        say     lantern_out
        jsr     lib_lit
        beq     xt_done
        say     lib_dark
xt_done:
        rts
xt_not_lit:
        say     not_lit
        rts

| ------------------------------------------------------------ oil
act_fill:
        move.w  lib_noun,d0
        cmp.w   #O_LANTERN,d0
        beq     fl_full
        cmp.w   #O_CAN,d0
        bne     cant_do
fill_can:
        move.w  #O_CAN,d0
        jsr     lib_held
        beq     fl_have
        say     need_can
        rts
fl_have:
        cmpi.w  #O_BOATHOUSE,lib_location
        beq     fl_barrel
        say     no_source
        rts
fl_barrel:
        tst.b   can_full
        bne     fl_full
        move.b  #1,can_full
        move.w  #O_CAN,d0
        move.w  #STR_x_can_full,d1
        bsr     set_description
        say     can_filled
        rts
fl_full:
        say     can_already_full
        rts

| PUT CAN IN BARREL: filling it.
barrel_before:
        cmp.w   #A_PUT_IN,d0
        bne     go_on
        cmpi.w  #O_CAN,lib_noun
        bne     go_on
        bsr     fill_can
        bra     handled

act_oil:
        move.w  lib_noun,d0
        cmp.w   #O_WORKS,d0
        beq     oil_works
        cmp.w   #O_PENDULUM,d0
        beq     oil_works
        say     no_oiling
        rts
oil_works:
        btst    #WORKS_OILED,works
        bne     ow_already
        move.w  #O_CAN,d0
        jsr     lib_held
        bne     ow_no_oil
        tst.b   can_full
        beq     ow_empty
        clr.b   can_full
        move.w  #O_CAN,d0
        move.w  #STR_x_can,d1
        bsr     set_description
        bset    #WORKS_OILED,works
        move.w  #O_WORKS,d0
        move.w  #STR_x_works_oiled,d1
        bsr     set_description
        say     works_oiled
        moveq   #U_OIL,d0
        bra     award
ow_already:
        say     works_already_oiled
        rts
ow_no_oil:
        say     no_oil
        rts
ow_empty:
        say     can_empty
        rts

| ------------------------------------------------------------ the fountain
| The bob lies out of reach until the boat hook fishes it out.
bob_before:
        bsr     putting
        bne     bb_take
        cmpi.w  #O_BOB,lib_second       | PUT HOOK ON BOB: fishing for it
        bne     go_on
        cmpi.w  #O_HOOK,lib_noun
        bne     go_on
        bsr     fish_bob
        bra     handled
bb_take:
        cmp.w   #A_TAKE,d0
        bne     go_on
        move.w  #O_BOB,d0
        jsr     lib_parent
        cmp.w   #O_FOUNTAIN,d1
        bne     go_on
        say     bob_out_of_reach
        bra     handled

| Whatever else goes into the fountain would only need fishing out.
fountain_before:
        bsr     putting
        bne     go_on
        cmpi.w  #O_FOUNTAIN,lib_second
        bne     go_on
        cmpi.w  #O_HOOK,lib_noun
        beq     fo_fish
        say     fountain_no
        bra     handled
fo_fish:
        bsr     fish_bob
        bra     handled

fish_bob:
        move.w  #O_HOOK,d0
        jsr     lib_held
        beq     fb_hook
        say     no_hook
        rts
fb_hook:
        move.w  #O_BOB,d0
        jsr     lib_parent
        cmp.w   #O_FOUNTAIN,d1
        bne     fb_nothing
        cmpi.w  #O_SQUARE,lib_location
        bne     fb_nothing
        move.w  #PLAYER,d1
        jsr     lib_move
        jsr     lib_obj
        bset    #MOVED,OBJ_STATUS(a0)
        move.w  #O_FOUNTAIN,d0
        move.w  #STR_x_fountain,d1
        bsr     set_description
        say     bob_fished
        moveq   #U_BOB,d0
        bra     award
fb_nothing:
        say     hook_nothing
        rts

| The bob goes on the end of the pendulum rod; nothing else does.
pendulum_before:
        cmp.w   #A_PUT_ON,d0
        bne     go_on
        cmpi.w  #O_BOB,lib_noun
        bne     pb_no
        btst    #WORKS_BOB,works
        beq     hang_bob
        say     bob_already
        bra     handled
pb_no:
        say     cant_put
        bra     handled

| USE BOB: on the pendulum, where it belongs.
use_bob:
        btst    #WORKS_BOB,works
        bne     ub_already
        cmpi.w  #O_CLOCK,lib_location
        bne     cant_do
        move.w  #O_BOB,d0
        bsr     need_held
        beq     hang_bob
        rts
ub_already:
        say     bob_already
        rts
hang_bob:
        bset    #WORKS_BOB,works
        move.w  #O_BOB,d0
        move.w  #O_PENDULUM,d1
        jsr     lib_move
        jsr     lib_obj
        ori.w   #SCENERY,OBJ_ATTR(a0)   | it belongs there now
        move.w  #O_PENDULUM,d0
        move.w  #STR_x_pendulum_bob,d1
        bsr     set_description
        say     bob_hung
        moveq   #U_HUNG,d0
        bsr     award
        bra     handled

| ------------------------------------------------------------ Bram
act_give:
        move.w  lib_second,d1
        bne     gv_to
        bsr     someone_here
        beq     gv_to
        say     give_whom
        rts
gv_to:
        move.w  lib_noun,d0
        cmp.w   #O_BRAM,d1
        beq     gv_bram
        cmp.w   #O_JACKDAW,d1
        beq     gv_jackdaw
        bra     cant_do
gv_bram:
        cmp.w   #O_NOTE,d0
        beq     bram_note
        say     bram_not_interested
        rts
gv_jackdaw:
        cmp.w   #O_BREAD,d0
        beq     feed_jackdaw
        say     jackdaw_refuses
        rts

| Z set and D1.w = Bram or the jackdaw when one of them is here.
someone_here:
        move.w  #O_BRAM,d1
        move.w  d1,d0
        jsr     lib_in_scope
        beq     sh_done
        move.w  #O_JACKDAW,d1
        move.w  d1,d0
        jsr     lib_in_scope
sh_done:
        rts

| Odile's note is the word Bram waits for.
bram_note:
        move.b  bram,d0
        cmp.b   #BRAM_GAVE_KEY,d0
        beq     bn_done
        cmp.b   #BRAM_ASLEEP,d0
        bne     bn_awake
        say     bram_wakes_first
bn_awake:
        bsr     bram_wakes_up
        move.b  #BRAM_GAVE_KEY,bram
        move.w  #O_IRON_KEY,d0
        move.w  #PLAYER,d1
        jsr     lib_move
        say     bram_reads
        moveq   #U_IRON_KEY,d0
        bra     award
bn_done:
        say     bram_done
        rts

bram_wakes_up:
        move.b  #BRAM_AWAKE,bram
        move.w  #O_BRAM,d0
        move.w  #STR_x_bram_awake,d1
        bsr     set_description
        move.w  #STR_bram_awake,d1
        bra     set_initial

act_wake:
        move.w  lib_noun,d0
        cmp.w   #O_JACKDAW,d0
        beq     jackdaw_talk
        cmp.w   #O_BRAM,d0
        bne     cant_do
        cmpi.b  #BRAM_ASLEEP,bram
        bne     wk_awake
        bsr     bram_wakes_up
        say     bram_wakes
        rts
wk_awake:
        say     bram_awake_already
        rts

act_talk:
        move.w  lib_noun,d1
        bne     tl_to
        bsr     someone_here
        beq     tl_to
        say     no_one_here
        rts
tl_to:
        cmp.w   #O_JACKDAW,d1
        beq     jackdaw_talk
        cmp.w   #O_BRAM,d1
        bne     tl_silence
        move.b  bram,d0
        cmp.b   #BRAM_ASLEEP,d0
        beq     tl_asleep
        cmp.b   #BRAM_GAVE_KEY,d0
        beq     bn_done
        say     bram_asks
        rts
tl_asleep:
        say     bram_snores
        rts
tl_silence:
        say     no_answer
        rts

| ------------------------------------------------------------ the jackdaw
| Looking into the nest shows what glints in it.
nest_before:
        bsr     offer_bread
        beq     handled
        cmp.w   #A_EXAMINE,d0
        beq     nb_look
        cmp.w   #A_SEARCH,d0
        beq     nb_look
        cmp.w   #A_TAKE,d0
        bne     go_on
        move.w  #O_JACKDAW,d0
        jsr     lib_in_scope
        bne     nb_empty
        say     jackdaw_pecks
        bra     handled
nb_empty:
        say     nest_taken
        bra     handled
nb_look:
        move.w  #O_WINDER,d0
        jsr     lib_parent
        tst.w   d1
        bne     go_on
        jsr     lib_obj
        btst    #MOVED,OBJ_STATUS(a0)
        bne     go_on
        move.w  #O_NEST,d1
        jsr     lib_move
        bra     go_on

| While the jackdaw keeps the nest, the key in it stays there.
winder_before:
        cmp.w   #A_TAKE,d0
        bne     go_on
        move.w  #O_WINDER,d0
        jsr     lib_parent
        cmp.w   #O_NEST,d1
        bne     go_on
        say     jackdaw_pecks
        bra     handled
winder_after:
        cmp.w   #A_TAKE,d0
        bne     go_on
        say     lib_taken
        moveq   #U_WINDER,d0
        bsr     award
        bra     handled

jackdaw_before:
        bsr     offer_bread
        beq     handled
        cmp.w   #A_TAKE,d0
        bne     go_on
        say     jackdaw_attack
        bra     handled

| PUT BREAD IN THE NEST, ON THE JACKDAW: feeding the bird. Z set when it
| was; D0.w (the action) is kept otherwise.
offer_bread:
        bsr     putting
        bne     ob_done
        cmpi.w  #O_BREAD,lib_noun
        bne     ob_done
        bsr     feed_bread
        moveq   #0,d0                   | Z set
ob_done:
        rts

| A crust dropped before the jackdaw is a crust given to it.
bread_before:
        cmp.w   #A_DROP,d0
        bne     go_on
        cmpi.w  #O_LANDING,lib_location
        bne     go_on
        move.w  #O_BREAD,d0
        jsr     lib_held
        bne     go_on
        move.w  #O_JACKDAW,d0
        jsr     lib_in_scope
        bne     go_on
        bsr     feed_jackdaw
        bra     handled

act_feed:
        move.w  lib_noun,d0
        cmp.w   #O_BRAM,d0
        bne     fd_food
        say     bram_fed
        rts
fd_food:
        cmp.w   #O_JACKDAW,d0           | FEED JACKDAW: with the bread
        beq     feed_bread
        cmp.w   #O_BREAD,d0             | FEED BREAD TO JACKDAW, THROW BREAD
        bne     cant_do
feed_bread:
        move.w  #O_BREAD,d0
        jsr     lib_held
        beq     fd_have
        say     no_food
        rts
fd_have:
        move.w  #O_JACKDAW,d0
        jsr     lib_in_scope
        beq     feed_jackdaw
        say     no_one_to_feed
        rts

| The jackdaw takes the bread and leaves, and the winding key falls out.
feed_jackdaw:
        move.w  #O_BREAD,d0
        bsr     remove
        move.w  #O_JACKDAW,d0
        bsr     remove
        move.w  #O_WINDER,d0
        move.w  #O_LANDING,d1
        jsr     lib_move
        move.w  #O_NEST,d0
        move.w  #STR_x_nest_empty,d1
        bsr     set_description
        say     jackdaw_feeds
        rts

jackdaw_talk:
        say     jackdaw_talk
        rts

act_attack:
        cmpi.w  #O_JACKDAW,lib_noun
        bne     at_no
        say     jackdaw_attack
        rts
at_no:  say     violence
        rts

| ------------------------------------------------------------ the clock
act_untie:
        cmpi.w  #O_CORD,lib_noun
        bne     cant_do
        clr.b   cord_tied
        move.w  #O_CORD,d0
        bsr     remove
        move.w  #O_BELL,d0
        move.w  #STR_hammer_free,d1
        bsr     set_initial
        say     cord_untied
        moveq   #U_CORD,d0
        bra     award

act_wind:
        move.w  lib_noun,d0
        beq     wind_works
        cmp.w   #O_WORKS,d0
        beq     wind_works
        cmp.w   #O_WINDER,d0
        beq     wind_works
        cmp.w   #O_PENDULUM,d0
        beq     wind_works
        bra     cant_do

| The winding key in the arbor: the clock starts once it is oiled and
| the pendulum has its bob.
wind_works:
        cmpi.w  #O_CLOCK,lib_location
        bne     ww_nothing
        move.w  #O_WINDER,d0
        jsr     lib_held
        bne     ww_no_key
        move.b  works,d0
        btst    #WORKS_RUNNING,d0
        bne     ww_running
        btst    #WORKS_OILED,d0
        beq     ww_dry
        btst    #WORKS_BOB,d0
        beq     ww_no_bob
        bset    #WORKS_RUNNING,works
        move.b  #TICKS_TO_MIDNIGHT,countdown
        move.w  #O_WORKS,d0
        move.w  #STR_x_works_running,d1
        bsr     set_description
        move.w  #STR_clock_ticking,d1
        bsr     set_initial
        say     works_started
        moveq   #U_WIND,d0
        bra     award
ww_nothing:
        say     nothing_to_wind
        rts
ww_no_key:
        say     need_winder
        rts
ww_running:
        say     works_running
        rts
ww_dry:
        say     works_dry_wind
        rts
ww_no_bob:
        say     works_no_bob
        rts

act_turn:
        move.w  lib_noun,d0
        cmp.w   #O_IRON_KEY,d0
        bne     tn_wind
        cmpi.w  #O_FOOT,lib_location
        beq     unlock_door
        bra     tn_nothing
tn_wind:
        cmp.w   #O_WINDER,d0
        beq     wind_works
        cmp.w   #O_WORKS,d0
        beq     wind_works
tn_nothing:
        say     nothing_happens
        rts

| TURN KEY, USE KEY: the library's UNLOCK DOOR WITH KEY.
unlock_door:
        move.w  #O_DOOR,lib_noun
        move.w  #O_IRON_KEY,lib_second
        move.w  #A_UNLOCK,lib_action
        jsr     lib_before
        bne     ud_done
        jmp     act_unlock
ud_done:
        rts

act_ring:
        cmpi.w  #O_BELL,lib_noun
        bne     cant_do
        say     bell_ring
        rts

| USE X (ON Y): whatever X is for.
act_use:
        move.w  lib_noun,d0
        cmp.w   #O_HOOK,d0
        beq     fish_bob
        cmp.w   #O_WINDER,d0
        beq     wind_works
        cmp.w   #O_IRON_KEY,d0
        beq     unlock_door
        cmp.w   #O_MATCHES,d0
        beq     light_lantern
        cmp.w   #O_BREAD,d0
        beq     feed_bread
        cmp.w   #O_BOB,d0
        beq     use_bob
        cmp.w   #O_CAN,d0
        bne     us_how
        cmpi.w  #O_CLOCK,lib_location
        beq     oil_works
        bra     fill_can
us_how: say     use_how
        rts

| ------------------------------------------------------------ moving
| Up the stair or the ladder, or down from the top.
act_climb:
        moveq   #D_DOWN,d0
        cmpi.w  #O_LOFT,lib_location
        beq     go_way
        moveq   #D_UP,d0
        cmpi.w  #O_HALL,lib_location
        beq     go_way
        cmpi.w  #O_LANDING,lib_location
        beq     go_way
        cmpi.w  #O_CLOCK,lib_location
        beq     go_way
        say     climb
        rts
act_enter:
        moveq   #D_IN,d0
        bra     go_way
act_exit:
        moveq   #D_OUT,d0
go_way:
        move.w  d0,lib_direction
        jmp     act_go

| ------------------------------------------------------------ small things
act_listen:
        btst    #WORKS_RUNNING,works
        beq     ls_quiet
        move.w  lib_location,d0
        cmp.w   #O_HALL,d0
        bcs     ls_quiet
        cmp.w   #O_LOFT,d0
        bhi     ls_quiet
        say     listen_clock
        rts
ls_quiet:
        say     listen
        rts

act_eat:
        cmpi.w  #O_BREAD,lib_noun
        bne     et_no
        say     eat_bread
        rts
et_no:  say     not_edible
        rts

act_drink:
        move.w  lib_noun,d0
        cmp.w   #O_FOUNTAIN,d0
        beq     dk_fountain
        cmp.w   #O_W_WATER,d0
        bne     et_no
        cmpi.w  #O_SQUARE,lib_location
        bne     dk_canal
dk_fountain:
        say     drink
        rts
dk_canal:
        say     swim
        rts

act_smell:
        say     smell
        rts
act_jump:
        say     jump
        rts
act_knock:
        say     knock
        rts
act_sleep:
        say     sleep
        rts
act_swim:
        say     swim
        rts
act_nothing:
        say     nothing_happens
        rts
act_yes:
        say     yes_no
        rts
act_about:
        say     about
        rts
act_undo_how:
        say     undo_how
        rts
act_wendle_help:
        say     game_help
        .if     GAME_VERSION == 4
        say     help_hints
        .endif
        rts

| ------------------------------------------------------------ leaving
act_wendle_restart:
        say     lib_sure_restart
        bsr     ask_yes_no
        bne     say_ok
        service RESTART
act_wendle_quit:
        say     lib_sure_quit
        bsr     ask_yes_no
        bne     say_ok
        say     lib_goodbye
        service QUIT
say_ok: say     ok
        rts

| Z set for an answer that starts with Y, clear for one with N.
ask_yes_no:
        jsr     lib_read_line
        move.b  lib_input,d0
        andi.b  #0xDF,d0
        cmp.b   #89,d0                  | Y
        beq     yn_done
        cmp.b   #78,d0                  | N
        beq     yn_no
        say     answer_yes_no
        bra     ask_yes_no
yn_no:  tst.b   d0                      | Z clear: "N" is not zero
yn_done:
        rts

| A version-3 game saves under a name of its own.
lib_save_name:
        .asciz  "wendle"
        .even

        .include "library.s"
