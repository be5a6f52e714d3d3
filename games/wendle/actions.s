| actions.s -- what the verbs do. Each handler reads cmd_object,
| cmd_second, cmd_preposition and cmd_direction and prints the outcome.

        .even
verb_table:
        verb    LOOK, act_look, V_SCENERY_OK
        verb    EXAMINE, act_examine, V_NEEDS_NOUN+V_SCENERY_OK
        verb    READ, act_examine, V_NEEDS_NOUN+V_SCENERY_OK
        verb    TAKE, act_take, V_NEEDS_NOUN+V_SCENERY_OK+V_ALL_OK+V_PREFER_LOOSE
        verb    DROP, act_drop, V_NEEDS_NOUN+V_ALL_OK+V_PREFER_HELD
        verb    INVENTORY, act_inventory, V_META+V_BARE
        verb    GO, act_go
        verb    OPEN, act_open, V_NEEDS_NOUN
        verb    CLOSE, act_close, V_NEEDS_NOUN
        verb    UNLOCK, act_unlock, V_NEEDS_NOUN
        verb    LOCK, act_lock, V_NEEDS_NOUN
        verb    LIGHT, act_light, V_NEEDS_NOUN
        verb    EXTINGUISH, act_extinguish, V_NEEDS_NOUN
        verb    FILL, act_fill, V_NEEDS_NOUN
        verb    OIL, act_oil, V_NEEDS_NOUN
        verb    PUT, act_put, V_NEEDS_NOUN+V_PREFER_HELD
        verb    GIVE, act_give, V_NEEDS_NOUN+V_PREFER_HELD
        verb    SHOW, act_give, V_NEEDS_NOUN+V_PREFER_HELD
        verb    FEED, act_feed, V_NEEDS_NOUN
        verb    WAKE, act_wake, V_NEEDS_NOUN
        verb    TALK, act_talk, V_ONE_NOUN
        verb    ASK, act_talk, V_ONE_NOUN
        verb    UNTIE, act_untie, V_NEEDS_NOUN
        verb    WIND, act_wind
        verb    TURN, act_turn, V_NEEDS_NOUN+V_PREFER_HELD
        verb    USE, act_use, V_NEEDS_NOUN+V_PREFER_HELD
        verb    FISH, fish_bob
        verb    KNOCK, act_knock, V_ONE_NOUN
        verb    WAIT, act_wait, V_BARE
        verb    SCORE, show_score, V_META+V_BARE
        verb    SAVE, act_save, V_META+V_BARE
        verb    RESTORE, act_restore, V_META+V_BARE
        verb    RESTART, act_restart, V_META+V_BARE
        verb    QUIT, act_quit, V_META+V_BARE
        verb    HINT, act_hint, V_META+V_BARE
        verb    HELP, act_help, V_META+V_BARE
        verb    UNDO, act_undo, V_META+V_BARE
        verb    ABOUT, act_about, V_META+V_BARE
        verb    LISTEN, act_listen, V_BARE
        verb    SEARCH, act_search, V_NEEDS_NOUN+V_SCENERY_OK
        verb    RING, act_ring, V_NEEDS_NOUN
        verb    CLIMB, act_climb, V_SCENERY_OK
        verb    ENTER, act_enter, V_SCENERY_OK
        verb    EXIT, act_exit, V_BARE
        verb    EAT, act_eat, V_NEEDS_NOUN
        verb    DRINK, act_drink, V_NEEDS_NOUN+V_SCENERY_OK
        verb    SMELL, act_smell, V_BARE
        verb    JUMP, act_jump, V_BARE
        verb    SLEEP, act_sleep, V_BARE
        verb    SWIM, act_swim, V_BARE
        verb    ATTACK, act_attack, V_NEEDS_NOUN
        verb    PUSH, act_push, V_NEEDS_NOUN
        verb    YES, act_yes, V_META+V_BARE
        verb    NO, act_yes, V_META+V_BARE
verb_table_end:

| Runs the command's handler, after the checks every verb shares.
perform:
        movea.l cmd_verb,a0
        move.w  VERB_FLAGS(a0),d1
        move.w  cmd_object,d0
        cmp.w   #EVERYTHING,d0
        bne     pf_scenery
        btst    #5,d1                   | V_ALL_OK
        bne     pf_run
        print   no_all
        rts
pf_scenery:
        btst    #14,d0                  | SCENERY
        beq     pf_run
        btst    #4,d1                   | V_SCENERY_OK
        bne     pf_run
        print   scenery
        rts
pf_run:
        movea.l VERB_HANDLER(a0),a0
        jmp     (a0)

| Z set when D0.w names a real object, not scenery or ALL.
is_object:
        tst.w   d0
        beq     io_no
        cmp.w   #SCENERY,d0
        bcc     io_no
        service RETURN_TRUE
io_no:  service RETURN_FALSE

| Z set when the command's object is carried; otherwise says so.
need_carried:
        move.w  cmd_object,d0
        bsr     is_carried
        beq     nc_yes
        print   not_carried
        service RETURN_FALSE
nc_yes: service RETURN_TRUE

| ------------------------------------------------------------ looking
act_look:
        tst.w   cmd_object
        beq     look_around
act_examine:
        move.w  cmd_object,d0
        btst    #14,d0
        bne     ex_scenery
        bsr     is_dark
        beq     ex_dark
        cmp.w   #O_NEST,d0
        bne     ex_print
        bsr     discover_winder
        move.w  #O_NEST,d0
ex_print:
        service PROPERTY
        move.w  P_DESCRIPTION(a0),d0
        bra     print_string
ex_dark:
        print   too_dark
        rts
ex_scenery:
        cmp.w   #SCENERY+SCENERY_ME,d0
        bne     ex_keys
        print   x_me
        rts
ex_keys:
        cmp.w   #SCENERY+SCENERY_KEYS,d0
        bne     ex_thing
        cmp.b   #R_COTTAGE,here
        bne     ex_thing
        print   x_keys
        rts
ex_thing:
        move.w  d0,-(a7)
        print   scenery_look
        move.w  (a7)+,d1
        andi.w  #0x3FFF,d1
        bsr     print_scenery_word
        bra     resume

| Looking into the nest shows what glints in it.
discover_winder:
        move.w  #O_WINDER,d0
        service PROPERTY
        cmpi.b  #REL_HIDDEN,P_RELATION(a0)
        bne     dw_done
        move.b  #REL_OUT_OF_REACH,P_RELATION(a0)
dw_done:
        rts

act_search:
        move.w  cmd_object,d0
        cmp.w   #O_NEST,d0
        beq     act_examine
        cmp.w   #O_FOUNTAIN,d0
        beq     act_examine
        print   search_nothing
        rts

| ------------------------------------------------------------ taking
act_take:
        move.w  cmd_object,d0
        cmp.w   #EVERYTHING,d0
        beq     take_all
        btst    #14,d0
        beq     take_one
        cmp.w   #SCENERY+SCENERY_KEYS,d0
        bne     tk_scenery
        cmp.b   #R_COTTAGE,here
        bne     tk_scenery
        print   bram_keys
        rts
tk_scenery:
        print   scenery
        rts

take_all:
        bsr     is_dark
        beq     ex_dark
        movem.l d2/a2,-(a7)
        move.b  here,d2
        bsr     collect_objects
        move.w  list_count,d2
        bne     ta_copy
        print   nothing_here
        bra     ta_done
ta_copy:
        lea     candidates,a0           | list_items is reused by the replies
        lea     list_items,a1
        move.w  d2,d0
ta_copy_one:
        move.w  (a1)+,(a0)+
        subq.w  #1,d0
        bne     ta_copy_one
        lea     candidates,a2
ta_next:
        move.w  (a2)+,d0
        bsr     print_name
        print   colon
        move.w  -2(a2),d0
        bsr     take_one
        subq.w  #1,d2
        bne     ta_next
ta_done:
        movem.l (a7)+,d2/a2
        rts

| Takes object D0.w, or says why not.
take_one:
        service PROPERTY
        cmpi.b  #CARRIED,P_LOCATION(a0)
        beq     to_have
        move.b  P_RELATION(a0),d1
        cmp.w   #O_BOB,d0
        beq     to_bob
        cmp.w   #O_WINDER,d0
        beq     to_winder
        btst    #FIXED_BIT,P_FLAGS(a0)
        bne     to_fixed
to_take:
        moveq   #CARRIED,d1
        bsr     place_object
        print   taken
        rts
to_have:
        print   already_have
        rts
to_bob:
        cmp.b   #REL_ON,d1
        beq     to_fixed                | on the pendulum, where it belongs
        cmp.b   #REL_OUT_OF_REACH,d1
        bne     to_take
        cmp.w   #O_HOOK,cmd_second
        beq     fish_bob
        print   bob_out_of_reach
        rts
to_winder:
        cmp.b   #REL_OUT_OF_REACH,d1
        bne     to_winder_loose
        print   jackdaw_pecks
        rts
to_winder_loose:
        moveq   #CARRIED,d1
        move.w  #O_WINDER,d0
        bsr     place_object
        print   taken
        moveq   #U_WINDER,d0
        fcall   LF_AWARD
        rts
to_fixed:
        cmp.w   #O_NEST,d0
        beq     to_nest
        cmp.w   #O_JACKDAW,d0
        beq     jackdaw_attack
        print   fixed
        rts
to_nest:
        move.w  #O_JACKDAW,d0
        bsr     is_present
        bne     to_nest_empty
        print   jackdaw_pecks
        rts
to_nest_empty:
        print   nest_taken
        rts

act_drop:
        move.w  cmd_object,d0
        cmp.w   #EVERYTHING,d0
        beq     drop_all
        bsr     need_carried
        bne     dr_done
        move.w  cmd_object,d0
drop_one:
        cmp.w   #O_BREAD,d0             | a dropped crust is a fed jackdaw
        bne     dr_plain
        cmp.b   #R_LANDING,here
        bne     dr_plain
        move.w  #O_JACKDAW,d0
        bsr     is_present
        beq     feed_jackdaw
        move.w  #O_BREAD,d0
dr_plain:
        move.b  here,d1
        bsr     place_object
        print   dropped
dr_done:
        rts

drop_all:
        movem.l d2/a2,-(a7)
        move.b  #CARRIED,d2
        bsr     collect_objects
        move.w  list_count,d2
        bne     da_copy
        print   empty_handed
        bra     da_done
da_copy:
        lea     candidates,a0
        lea     list_items,a1
        move.w  d2,d0
da_copy_one:
        move.w  (a1)+,(a0)+
        subq.w  #1,d0
        bne     da_copy_one
        lea     candidates,a2
da_next:
        move.w  (a2)+,d0
        bsr     print_name
        print   colon
        move.w  -2(a2),d0
        bsr     drop_one
        subq.w  #1,d2
        bne     da_next
da_done:
        movem.l (a7)+,d2/a2
        rts

act_inventory:
        movem.l d2/a2-a3,-(a7)
        move.b  #CARRIED,d2
        bsr     collect_objects
        tst.w   list_count
        bne     in_list
        print   empty_handed
        bra     in_done
in_list:
        print   carrying
        lea     print_article_name,a2
        move.w  #STR_and,a3
        bsr     print_list
        bsr     resume
in_done:
        movem.l (a7)+,d2/a2-a3
        rts

| ------------------------------------------------------------ moving
act_go:
        move.w  cmd_direction,d0
        cmp.w   #NONE,d0
        bne     go_direction
        print   which_way
        rts

act_enter:
        move.w  cmd_direction,d0
        cmp.w   #NONE,d0
        bne     go_direction
        moveq   #DIRECTIONS_IN,d0
        bra     go_direction

act_exit:
        moveq   #DIRECTIONS_OUT,d0
        bra     go_direction

| Up the stair or the ladder, or down from the top.
act_climb:
        move.w  cmd_direction,d0
        cmp.w   #NONE,d0
        bne     go_direction
        moveq   #DIRECTIONS_DOWN,d0
        cmp.b   #R_LOFT,here
        beq     go_direction
        moveq   #DIRECTIONS_UP,d0
        cmp.b   #R_HALL,here
        beq     go_direction
        cmp.b   #R_LANDING,here
        beq     go_direction
        cmp.b   #R_CLOCK,here
        beq     go_direction
        print   climb
        rts

| ------------------------------------------------------------ the door
act_open:
        cmp.w   #O_DOOR,cmd_object
        bne     op_no
        move.b  door,d0
        cmp.b   #DOOR_LOCKED,d0
        beq     op_locked
        cmp.b   #DOOR_OPEN,d0
        beq     op_already
        move.b  #DOOR_OPEN,door
        move.w  #O_DOOR,d0
        move.w  #STR_x_door_open,d1
        bsr     set_description
        print   door_opens
        rts
op_locked:
        print   door_is_locked
        rts
op_already:
        print   door_already_open
        rts
op_no:  print   no_open
        rts

act_close:
        cmp.w   #O_DOOR,cmd_object
        bne     cl_no
        cmp.b   #DOOR_OPEN,door
        bne     cl_already
        move.b  #DOOR_SHUT,door
        move.w  #O_DOOR,d0
        move.w  #STR_x_door_shut,d1
        bsr     set_description
        print   door_closes
        rts
cl_already:
        print   door_already_shut
        rts
cl_no:  print   no_close
        rts

act_unlock:
        cmp.w   #O_DOOR,cmd_object
        bne     cant_do
unlock_door:
        cmp.b   #DOOR_LOCKED,door
        bne     ul_not_locked
        bsr     door_key
        bne     ul_done
        move.b  #DOOR_SHUT,door
        move.w  #O_DOOR,d0
        move.w  #STR_x_door_shut,d1
        bsr     set_description
        print   door_unlocked
        moveq   #U_DOOR,d0
        fcall   LF_AWARD
ul_done:
        rts
ul_not_locked:
        print   door_not_locked
        rts

act_lock:
        cmp.w   #O_DOOR,cmd_object
        bne     cant_do
        move.b  door,d0
        cmp.b   #DOOR_LOCKED,d0
        beq     lk_locked
        cmp.b   #DOOR_OPEN,d0
        beq     lk_open
        bsr     door_key
        bne     ul_done
        move.b  #DOOR_LOCKED,door
        move.w  #O_DOOR,d0
        move.w  #STR_x_door_locked,d1
        bsr     set_description
        print   door_locked_again
        rts
lk_locked:
        print   door_is_locked
        rts
lk_open:
        print   door_open_first
        rts

| Z set when the player holds the iron key and names no other; else says why.
door_key:
        move.w  cmd_second,d0
        beq     dk_have
        cmp.w   #O_IRON_KEY,d0
        beq     dk_have
        cmp.w   #O_DOOR,d0
        beq     dk_have                 | TURN KEY IN DOOR names the door second
        print   door_wrong_key
        service RETURN_FALSE
dk_have:
        move.w  #O_IRON_KEY,d0
        bsr     is_carried
        beq     dk_yes
        print   door_no_key
        service RETURN_FALSE
dk_yes: service RETURN_TRUE

| ------------------------------------------------------------ light
act_light:
        move.w  cmd_object,d0
        cmp.w   #O_MATCHES,d0
        beq     lt_match
        cmp.w   #O_LANTERN,d0
        beq     light_lantern
        print   cant_light
        rts
lt_match:
        bsr     need_carried
        bne     lt_done
        print   match_strike
lt_done:
        rts

light_lantern:
        move.w  #O_LANTERN,d0
        service PROPERTY
        btst    #LIT_BIT,P_FLAGS(a0)
        bne     ll_already
        move.w  #O_MATCHES,d0
        bsr     is_carried
        bne     ll_no_matches
        movem.l d2,-(a7)
        bsr     is_dark
        seq     d2                      | it was dark before
        move.w  #O_LANTERN,d0
        service PROPERTY
        bset    #LIT_BIT,P_FLAGS(a0)
        move.w  #STR_a_lantern_lit,P_ARTICLE_NAME(a0)
        move.w  #STR_x_lantern_lit,P_DESCRIPTION(a0)
        print   lantern_lit
        moveq   #U_LANTERN,d0
        fcall   LF_AWARD
        tst.b   d2
        movem.l (a7)+,d2
        beq     ll_done
        print   paragraph
        bra     look_around
ll_done:
        rts
ll_already:
        print   lantern_already
        rts
ll_no_matches:
        print   need_matches
        rts

act_extinguish:
        cmp.w   #O_LANTERN,cmd_object
        bne     cant_do
        move.w  #O_LANTERN,d0
        service PROPERTY
        btst    #LIT_BIT,P_FLAGS(a0)
        beq     xt_not_lit
        bclr    #LIT_BIT,P_FLAGS(a0)
        move.w  #STR_a_lantern,P_ARTICLE_NAME(a0)
        move.w  #STR_x_lantern,P_DESCRIPTION(a0)
        print   lantern_out
        bsr     is_dark
        bne     xt_done
        print   dark
xt_done:
        rts
xt_not_lit:
        print   not_lit
        rts

| ------------------------------------------------------------ oil
act_fill:
        move.w  cmd_object,d0
        cmp.w   #O_LANTERN,d0
        beq     fl_full
        cmp.w   #O_CAN,d0
        bne     cant_do
fill_can:
        move.w  #O_CAN,d0
        bsr     is_carried
        bne     fl_no_can
        move.w  #O_CAN,d0
        service PROPERTY
        btst    #LIT_BIT,P_FLAGS(a0)
        bne     fl_full
        move.w  #O_BARREL,d0
        bsr     is_present
        bne     fl_no_source
        move.w  #O_CAN,d0
        service PROPERTY
        bset    #LIT_BIT,P_FLAGS(a0)
        move.w  #STR_a_can_full,P_ARTICLE_NAME(a0)
        move.w  #STR_x_can_full,P_DESCRIPTION(a0)
        print   can_filled
        rts
fl_full:
        print   can_already_full
        rts
fl_no_can:
        print   need_can
        rts
fl_no_source:
        print   no_source
        rts

act_oil:
        move.w  cmd_object,d0
        cmp.w   #O_WORKS,d0
        beq     oil_works
        cmp.w   #O_PENDULUM,d0
        beq     oil_works
        print   no_oiling
        rts

oil_works:
        btst    #WORKS_OILED,works
        bne     ow_already
        move.w  #O_CAN,d0
        bsr     is_carried
        bne     ow_no_oil
        move.w  #O_CAN,d0
        service PROPERTY
        btst    #LIT_BIT,P_FLAGS(a0)
        beq     ow_empty
        bclr    #LIT_BIT,P_FLAGS(a0)
        move.w  #STR_a_can,P_ARTICLE_NAME(a0)
        move.w  #STR_x_can,P_DESCRIPTION(a0)
        bset    #WORKS_OILED,works
        move.w  #O_WORKS,d0
        move.w  #STR_x_works_oiled,d1
        bsr     set_description
        print   works_oiled
        moveq   #U_OIL,d0
        fcall   LF_AWARD
        rts
ow_already:
        print   works_already_oiled
        rts
ow_no_oil:
        print   no_oil
        rts
ow_empty:
        print   can_empty
        rts

| ------------------------------------------------------------ putting
act_put:
        move.w  cmd_object,d0
        move.w  cmd_second,d1
        bne     pt_where
        cmp.w   #DIRECTIONS_DOWN,cmd_direction
        beq     act_drop                | PUT LANTERN DOWN
        print   put_where
        rts
pt_where:
        bsr     need_carried
        bne     pt_done
        move.w  cmd_object,d0
        move.w  cmd_second,d1
        cmp.w   #O_BOB,d0
        bne     pt_winder
        cmp.w   #O_PENDULUM,d1
        beq     hang_bob
pt_winder:
        cmp.w   #O_WINDER,d0
        bne     pt_key
        cmp.w   #O_WORKS,d1
        beq     wind_works
pt_key:
        cmp.w   #O_IRON_KEY,d0
        bne     pt_can
        cmp.w   #O_DOOR,d1
        beq     unlock_door
pt_can:
        cmp.w   #O_CAN,d0
        bne     pt_hook
        cmp.w   #O_BARREL,d1
        beq     fill_can
pt_hook:
        cmp.w   #O_HOOK,d0
        bne     pt_bread
        cmp.w   #O_FOUNTAIN,d1
        beq     fish_bob
        cmp.w   #O_BOB,d1
        beq     fish_bob
pt_bread:
        cmp.w   #O_BREAD,d0
        bne     pt_fountain
        cmp.w   #O_NEST,d1
        beq     feed_bread
        cmp.w   #O_JACKDAW,d1
        beq     feed_bread
pt_fountain:
        cmp.w   #O_FOUNTAIN,d1
        bne     pt_no
        print   fountain_no
        rts
pt_no:  print   cant_put
pt_done:
        rts

| The bob goes on the end of the pendulum rod.
hang_bob:
        btst    #WORKS_BOB,works
        bne     hb_already
        cmp.b   #R_CLOCK,here
        bne     cant_do
        bset    #WORKS_BOB,works
        move.w  #O_BOB,d0
        service PROPERTY
        move.b  #R_CLOCK,P_LOCATION(a0)
        move.b  #REL_ON,P_RELATION(a0)
        move.w  #O_PENDULUM,P_CONTAINER(a0)
        move.w  #O_PENDULUM,d0
        move.w  #STR_x_pendulum_bob,d1
        bsr     set_description
        print   bob_hung
        moveq   #U_HUNG,d0
        fcall   LF_AWARD
        rts
hb_already:
        print   bob_already
        rts

| Fishing in the fountain with the boat hook.
fish_bob:
        move.w  #O_HOOK,d0
        bsr     is_carried
        beq     fb_hook
        print   no_hook
        rts
fb_hook:
        move.w  #O_BOB,d0
        service PROPERTY
        cmpi.b  #REL_OUT_OF_REACH,P_RELATION(a0)
        bne     fb_nothing
        cmp.b   #R_SQUARE,here
        bne     fb_nothing
        moveq   #CARRIED,d1
        bsr     place_object
        move.w  #O_FOUNTAIN,d0
        move.w  #STR_x_fountain,d1
        bsr     set_description
        print   bob_fished
        moveq   #U_BOB,d0
        fcall   LF_AWARD
        rts
fb_nothing:
        print   hook_nothing
        rts

| ------------------------------------------------------------ Bram
act_give:
        bsr     need_carried
        bne     gv_done
        move.w  cmd_second,d1
        bne     gv_to
        bsr     someone_here
        beq     gv_to
        print   give_whom
gv_done:
        rts
gv_to:
        move.w  cmd_object,d0
        cmp.w   #O_BRAM,d1
        beq     gv_bram
        cmp.w   #O_JACKDAW,d1
        beq     gv_jackdaw
        bra     cant_do
gv_bram:
        cmp.w   #O_NOTE,d0
        beq     bram_note
        print   bram_not_interested
        rts
gv_jackdaw:
        cmp.w   #O_BREAD,d0
        beq     feed_jackdaw
        print   jackdaw_refuses
        rts

| Z set and D1.w = Bram or the jackdaw when one of them is here.
someone_here:
        move.w  #O_BRAM,d0
        bsr     is_present
        beq     sh_bram
        move.w  #O_JACKDAW,d0
        bsr     is_present
        bne     sh_none
        move.w  #O_JACKDAW,d1
        service RETURN_TRUE
sh_bram:
        move.w  #O_BRAM,d1
        service RETURN_TRUE
sh_none:
        service RETURN_FALSE

| Odile's note is the word Bram waits for.
bram_note:
        move.b  bram,d0
        cmp.b   #BRAM_GAVE_KEY,d0
        beq     bn_done
        cmp.b   #BRAM_ASLEEP,d0
        bne     bn_awake
        print   bram_wakes_first
bn_awake:
        move.b  #BRAM_GAVE_KEY,bram
        move.w  #O_BRAM,d0
        move.w  #STR_x_bram_awake,d1
        bsr     set_description
        move.w  #O_IRON_KEY,d0
        moveq   #CARRIED,d1
        bsr     place_object
        print   bram_reads
        moveq   #U_IRON_KEY,d0
        fcall   LF_AWARD
        rts
bn_done:
        print   bram_done
        rts

act_wake:
        move.w  cmd_object,d0
        cmp.w   #O_JACKDAW,d0
        beq     jackdaw_talk
        cmp.w   #O_BRAM,d0
        bne     cant_do
        cmp.b   #BRAM_ASLEEP,bram
        bne     wk_awake
        move.b  #BRAM_AWAKE,bram
        move.w  #O_BRAM,d0
        move.w  #STR_x_bram_awake,d1
        bsr     set_description
        print   bram_wakes
        rts
wk_awake:
        print   bram_awake_already
        rts

act_talk:
        move.w  cmd_object,d1
        bne     tl_to
        bsr     someone_here
        beq     tl_to
        print   no_one_here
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
        print   bram_asks
        rts
tl_asleep:
        print   bram_snores
        rts
tl_silence:
        print   no_answer
        rts

| ------------------------------------------------------------ the jackdaw
act_feed:
        move.w  cmd_object,d0
        cmp.w   #O_BRAM,d0
        bne     fd_food
        print   bram_fed
        rts
fd_food:
        cmp.w   #O_JACKDAW,d0           | FEED JACKDAW: with the bread
        beq     feed_bread
        cmp.w   #O_BREAD,d0             | FEED BREAD TO JACKDAW, THROW BREAD
        bne     cant_do
feed_bread:
        move.w  #O_BREAD,d0
        bsr     is_carried
        beq     fd_have
        print   no_food
        rts
fd_have:
        move.w  #O_JACKDAW,d0
        bsr     is_present
        beq     feed_jackdaw
        print   no_one_to_feed
        rts

| The jackdaw takes the bread and leaves, and the winding key falls out.
feed_jackdaw:
        move.w  #O_BREAD,d0
        bsr     remove_object
        move.w  #O_JACKDAW,d0
        bsr     remove_object
        move.w  #O_WINDER,d0
        move.b  #R_LANDING,d1
        bsr     place_object
        move.w  #O_NEST,d0
        move.w  #STR_x_nest_empty,d1
        bsr     set_description
        print   jackdaw_feeds
        rts

jackdaw_attack:
        print   jackdaw_attack
        rts

jackdaw_talk:
        print   jackdaw_talk
        rts

act_attack:
        cmp.w   #O_JACKDAW,cmd_object
        beq     jackdaw_attack
        print   violence
        rts

| ------------------------------------------------------------ the clock
act_untie:
        cmp.w   #O_CORD,cmd_object
        bne     cant_do
        clr.b   cord_tied
        move.w  #O_CORD,d0
        bsr     remove_object
        print   cord_untied
        moveq   #U_CORD,d0
        fcall   LF_AWARD
        rts

act_wind:
        move.w  cmd_object,d0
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
        cmp.b   #R_CLOCK,here
        bne     ww_nothing
        move.w  #O_WINDER,d0
        bsr     is_carried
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
        print   works_started
        moveq   #U_WIND,d0
        fcall   LF_AWARD
        rts
ww_nothing:
        print   nothing_to_wind
        rts
ww_no_key:
        print   need_winder
        rts
ww_running:
        print   works_running
        rts
ww_dry:
        print   works_dry_wind
        rts
ww_no_bob:
        print   works_no_bob
        rts

act_turn:
        move.w  cmd_object,d0
        cmp.w   #O_IRON_KEY,d0
        bne     tn_wind
        cmp.b   #R_FOOT,here
        beq     unlock_door
        bra     tn_nothing
tn_wind:
        cmp.w   #O_WINDER,d0
        beq     wind_works
        cmp.w   #O_WORKS,d0
        beq     wind_works
tn_nothing:
        print   nothing_happens
        rts

act_ring:
        cmp.w   #O_BELL,cmd_object
        bne     cant_do
        print   bell_ring
        rts

| USE X (ON Y): whatever X is for.
act_use:
        move.w  cmd_object,d0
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
        beq     hang_bob
        cmp.w   #O_CAN,d0
        bne     us_how
        cmp.b   #R_CLOCK,here
        beq     oil_works
        bra     fill_can
us_how: print   use_how
        rts

| ------------------------------------------------------------ small things
act_wait:
        print   wait
        rts

act_listen:
        btst    #WORKS_RUNNING,works
        beq     ls_quiet
        move.b  here,d0
        cmp.b   #R_HALL,d0
        bcs     ls_quiet
        cmp.b   #R_LOFT,d0
        bhi     ls_quiet
        print   listen_clock
        rts
ls_quiet:
        print   listen
        rts

act_eat:
        cmp.w   #O_BREAD,cmd_object
        bne     et_no
        print   eat_bread
        rts
et_no:  print   not_edible
        rts

act_drink:
        move.w  cmd_object,d0
        cmp.w   #O_FOUNTAIN,d0
        beq     dk_fountain
        cmp.w   #SCENERY+SCENERY_WATER,d0
        bne     et_no
        cmp.b   #R_SQUARE,here
        bne     dk_canal
dk_fountain:
        print   drink
        rts
dk_canal:
        print   swim
        rts

act_smell:
        print   smell
        rts
act_jump:
        print   jump
        rts
act_knock:
        print   knock
        rts
act_sleep:
        print   sleep
        rts
act_swim:
        print   swim
        rts
act_push:
        print   nothing_happens
        rts
act_yes:
        print   yes_no
        rts
act_about:
        print   about
        rts
act_undo:
        print   undo_how
        rts
act_help:
        print   help
        .if     EDITION == 4
        print   help_hints
        .endif
        rts

cant_do:
        print   cant_do
        rts

| ------------------------------------------------------------ hints
| Version 4 runs the interpreter's hint menu on the hint file beside the
| game; the request names the hint command of the game's variant.
act_hint:
        .if     EDITION == 4
        movem.l d5,-(a7)
        moveq   #2,d0                   | a command request
        move.w  #HINT_CODE,d5
        service COMMAND_REQUEST
        movem.l (a7)+,d5
        move.b  #1,after_hints
        .else
        print   no_hints
        .endif
        rts

| ------------------------------------------------------------ saved games
        .if     EDITION < 4
| A0 = the file name the player types, or the game's own name for none.
ask_file_name:
        print   prompt
        bsr     read_line
        lea     input,a0
afn_skip:
        cmpi.b  #32,(a0)
        bne     afn_start
        addq.l  #1,a0
        bra     afn_skip
afn_start:
        tst.b   (a0)
        beq     afn_default
        lea     save_name,a1
afn_copy:
        move.b  (a0)+,(a1)+
        bne     afn_copy
afn_trim:
        subq.l  #1,a1                   | A1 at the zero: drop spaces before it
        cmpa.l  #save_name,a1
        beq     afn_done
        cmpi.b  #32,-1(a1)
        bne     afn_done
        clr.b   -1(a1)
        bra     afn_trim
afn_done:
        lea     save_name,a0
        rts
afn_default:
        lea     default_save_name,a0
        rts
default_save_name:
        .asciz  "wendle"
        .even
        .endif

act_save:
        .if     EDITION < 4
        print   save_name
        bsr     ask_file_name
        .endif
        movem.l d7,-(a7)
        lea     state,a1
        move.w  #STATE_SIZE,d1
        service SAVE_GAME
        tst.b   d7
        movem.l (a7)+,d7
        bne     sv_failed
        print   saved
        rts
sv_failed:
        print   save_failed
        rts

| The file is read into restore_area, and only a saved game of this
| story replaces the state.
act_restore:
        .if     EDITION < 4
        print   restore_name
        bsr     ask_file_name
        .endif
        movem.l d7,-(a7)
        lea     restore_area,a1
        move.w  #STATE_SIZE,d1
        service RESTORE_GAME
        tst.b   d7
        movem.l (a7)+,d7
        bne     rs_failed
        cmpi.l  #SAVE_MARK,restore_area
        bne     rs_foreign
        lea     restore_area,a0
        lea     state,a1
        move.w  #STATE_SIZE/2-1,d0
rs_copy:
        move.w  (a0)+,(a1)+
        dbra    d0,rs_copy
        move.w  serial,seen_serial
        print   restored
        bra     look_around
rs_failed:
        print   restore_failed
        rts
rs_foreign:
        print   restore_foreign
        rts

| ------------------------------------------------------------ leaving
| Z set for an answer that starts with Y, clear for one with N.
ask_yes_no:
        print   prompt
        bsr     read_line
        move.b  input,d0
        andi.b  #0xDF,d0
        cmp.b   #89,d0                  | Y
        beq     yn_yes
        cmp.b   #78,d0                  | N
        beq     yn_no
        print   answer_yes_no
        bra     ask_yes_no
yn_yes: service RETURN_TRUE
yn_no:  service RETURN_FALSE

act_restart:
        print   really_restart
        bsr     ask_yes_no
        bne     say_ok
do_restart:
        service RESTART

act_quit:
        print   really_quit
        bsr     ask_yes_no
        bne     say_ok
do_quit:
        print   goodbye
        service QUIT
        bra     do_quit                 | not reached: the machine has stopped

say_ok: print   ok
        rts
