| lib_verbs.s -- the standard actions, their grammar and messages. A game
| replaces one by a row of its own in game_actions, or changes what a
| verb's words mean by lines of its own in game_grammar (tried first).

        .equ    LIB_META_ACTIONS, (1<<A_SCORE)+(1<<A_SAVE)+(1<<A_RESTORE)+(1<<A_RESTART)+(1<<A_QUIT)+(1<<A_VERBOSE)+(1<<A_BRIEF)+(1<<A_VERSION)+(1<<A_HELP)+(1<<A_HINTS)+(1<<A_UNDO)

lib_action_table:
        .long   act_look, act_examine, act_take, act_drop, act_put_in, act_put_on
        .long   act_open, act_close, act_lock, act_unlock, act_inventory, act_wait
        .long   act_score, act_save, act_restore, act_restart, act_quit, act_verbose
        .long   act_brief, act_version, act_help, act_hints, act_go, act_undo, act_search

        .equ    P_IN, T_PREP+PREPOSITIONS_IN
        .equ    P_ON, T_PREP+PREPOSITIONS_ON
        .equ    P_WITH, T_PREP+PREPOSITIONS_WITH
        .equ    P_AT, T_PREP+PREPOSITIONS_AT
        .equ    P_INTO, T_PREP+PREPOSITIONS_INTO
        .equ    P_ONTO, T_PREP+PREPOSITIONS_ONTO
        .equ    P_FROM, T_PREP+PREPOSITIONS_FROM
        .equ    P_UNDER, T_PREP+PREPOSITIONS_UNDER

lib_grammar:
        grammar VERBS_LOOK, A_LOOK
        grammar VERBS_LOOK, A_EXAMINE, P_AT, T_NOUN
        grammar VERBS_LOOK, A_SEARCH, P_IN, T_NOUN
        grammar VERBS_LOOK, A_SEARCH, P_INTO, T_NOUN
        grammar VERBS_EXAMINE, A_EXAMINE, T_NOUN
        grammar VERBS_SEARCH, A_SEARCH, T_NOUN
        grammar VERBS_TAKE, A_TAKE, T_MULTI
        grammar VERBS_TAKE, A_TAKE, T_MULTI, P_FROM, T_NOUN
        grammar VERBS_DROP, A_DROP, T_MULTIHELD
        grammar VERBS_PUT, A_PUT_IN, T_MULTIHELD, P_IN, T_NOUN
        grammar VERBS_PUT, A_PUT_IN, T_MULTIHELD, P_INTO, T_NOUN
        grammar VERBS_PUT, A_PUT_ON, T_MULTIHELD, P_ON, T_NOUN
        grammar VERBS_PUT, A_PUT_ON, T_MULTIHELD, P_ONTO, T_NOUN
        grammar VERBS_INSERT, A_PUT_IN, T_MULTIHELD, P_IN, T_NOUN
        grammar VERBS_INSERT, A_PUT_IN, T_MULTIHELD, P_INTO, T_NOUN
        grammar VERBS_OPEN, A_OPEN, T_NOUN
        grammar VERBS_OPEN, A_UNLOCK, T_NOUN, P_WITH, T_HELD
        grammar VERBS_CLOSE, A_CLOSE, T_NOUN
        grammar VERBS_LOCK, A_LOCK, T_NOUN, P_WITH, T_HELD
        grammar VERBS_UNLOCK, A_UNLOCK, T_NOUN, P_WITH, T_HELD
        grammar VERBS_INVENTORY, A_INVENTORY
        grammar VERBS_WAIT, A_WAIT
        grammar VERBS_SCORE, A_SCORE
        grammar VERBS_SAVE, A_SAVE
        grammar VERBS_RESTORE, A_RESTORE
        grammar VERBS_RESTART, A_RESTART
        grammar VERBS_QUIT, A_QUIT
        grammar VERBS_VERBOSE, A_VERBOSE
        grammar VERBS_BRIEF, A_BRIEF
        grammar VERBS_VERSION, A_VERSION
        grammar VERBS_HELP, A_HELP
        grammar VERBS_HINT, A_HINTS
        grammar VERBS_GO, A_GO, T_DIRECTION
        grammar VERBS_UNDO, A_UNDO
        grammar_end

| ------------------------------------------------------------ looking
act_look:
        moveq   #1,d0
        bra     lib_describe_room

act_examine:
        bsr     lib_lit
        beq     axm_lit
        say     lib_no_light
        rts
axm_lit:
        move.w  lib_noun,d0
        bsr     lib_obj
        move.w  OBJ_DESC(a0),d0
        cmp.w   #NO_TEXT,d0
        beq     axm_plain
        bsr     lib_print
        bra     axm_contents
axm_plain:
        move.w  lib_noun,d0             | nothing to say unless it holds something
        bsr     lib_show_contents
        bne     axm_done
        move.w  lib_noun,d1
        move.w  #STR_lib_examine_plain,d0
        bra     lib_say1
axm_contents:
        move.w  lib_noun,d0
        bsr     lib_show_contents
axm_done:
        rts

act_search:
        move.w  lib_noun,d0
        bsr     lib_show_contents
        bne     asr_done
        move.w  #CONTAINER+SUPPORTER,d1
        bsr     lib_attr
        beq     asr_nothing
        move.w  #CONTAINER,d1           | a closed box shows nothing
        bsr     lib_attr
        beq     asr_empty
        moveq   #OPEN,d1
        bsr     lib_status
        bne     asr_empty
        move.w  d0,d1
        move.w  #STR_lib_closed_now,d0
        bra     lib_subject
asr_empty:
        move.w  lib_noun,d1
        move.w  #STR_lib_nothing_in,d0
        bra     lib_subject
asr_nothing:
        say     lib_nothing_special
asr_done:
        rts

| ------------------------------------------------------------ things
act_take:
        move.w  lib_noun,d0
        bsr     lib_held
        bne     atk_not_held
        say     lib_have_it
        rts
atk_not_held:
        move.w  lib_second,d1           | TAKE X FROM Y: X must be there
        beq     atk_anywhere
        bsr     lib_parent
        cmp.w   lib_second,d1
        beq     atk_anywhere
        move.w  d0,d1
        move.w  #STR_lib_not_in,d0
        bra     lib_subject
atk_anywhere:
        move.w  #SCENERY+DOOR+ROOM,d1
        bsr     lib_attr
        beq     atk_fixed
        say     lib_cant_take
        rts
atk_fixed:
        move.w  #FIXED,d1
        bsr     lib_attr
        beq     atk_limit
        move.w  d0,d1
        move.w  #STR_lib_fixed,d0
        bra     lib_subject
atk_limit:
        move.w  #PLAYER,d0
        bsr     lib_count_contents
        cmp.w   #CARRY_LIMIT,d0
        bcs     atk_take
        say     lib_too_many
        rts
atk_take:
        move.w  lib_noun,d0
        move.w  #PLAYER,d1
        bsr     lib_move
        bsr     lib_obj
        bset    #MOVED,OBJ_STATUS(a0)
        bsr     lib_after
        bne     atk_done
        say     lib_taken
atk_done:
        rts

| lib_check_held: Z set when lib_noun is carried; otherwise says so.
lib_check_held:
        move.w  lib_noun,d0
        bsr     lib_held
        beq     lch_done
        move.w  d0,d1
        move.w  #STR_lib_not_held,d0
        bsr     lib_say1
        andi.b  #0xFB,ccr
lch_done:
        rts

| lib_implicit_take: Z set when object D0.w is in hand, taking it first
| ("(first taking the key)") when it can be taken; otherwise says why not.
lib_implicit_take:
        movem.l d0-d1/a0,-(sp)
        bsr     lib_held
        beq     lit_done
        move.w  #SCENERY+DOOR+ROOM+FIXED,d1
        bsr     lib_attr
        bne     lit_not_held
        move.w  d0,d1
        move.w  #PLAYER,d0
        bsr     lib_count_contents
        cmp.w   #CARRY_LIMIT,d0
        bcs     lit_take
        say     lib_too_many
        bra     lit_fail
lit_take:
        move.w  #STR_lib_first_taking,d0
        bsr     lib_say1
        move.w  d1,d0
        move.w  #PLAYER,d1
        bsr     lib_move
        bsr     lib_obj
        bset    #MOVED,OBJ_STATUS(a0)
        movem.l (sp)+,d0-d1/a0
        ori.b   #4,ccr
        rts
lit_not_held:
        move.w  d0,d1
        move.w  #STR_lib_not_held,d0
        bsr     lib_say1
lit_fail:
        movem.l (sp)+,d0-d1/a0
        andi.b  #0xFB,ccr
        rts
lit_done:
        movem.l (sp)+,d0-d1/a0
        rts

act_drop:
        bsr     lib_check_held
        bne     adr_done
        move.w  lib_location,d1
        bsr     lib_move
        bsr     lib_after
        bne     adr_done
        say     lib_dropped
adr_done:
        rts

act_put_in:
        move.w  #CONTAINER,d2
        move.w  #STR_lib_not_container,d3
        move.w  #STR_lib_put_in,d4
        bra     lib_put
act_put_on:
        move.w  #SUPPORTER,d2
        move.w  #STR_lib_not_supporter,d3
        move.w  #STR_lib_put_on,d4
| lib_put: the noun into or onto the second, a thing of kind D2.w; D3.w
| says it is not one, D4.w that it is done.
lib_put:
        move.w  lib_noun,d0
        bsr     lib_implicit_take
        bne     apt_done
        move.w  lib_second,d0
        move.w  d2,d1
        bsr     lib_attr
        bne     apt_kind
        move.w  d3,d0
        move.w  lib_second,d1
        bra     lib_say1
apt_kind:
        cmp.w   #CONTAINER,d2
        bne     apt_itself
        moveq   #OPEN,d1
        bsr     lib_status
        bne     apt_itself
        move.w  d0,d1
        move.w  #STR_lib_closed_now,d0
        bra     lib_subject
apt_itself:
        move.w  lib_second,d0           | not into itself, nor into what it holds
        moveq   #16,d3
apt_up:
        cmp.w   lib_noun,d0
        beq     apt_loop
        bsr     lib_parent
        move.w  d1,d0
        beq     apt_room
        cmp.w   #PLAYER,d0
        beq     apt_room
        subq.w  #1,d3
        bne     apt_up
apt_loop:
        say     lib_put_itself
        rts
apt_room:
        move.w  lib_second,d0
        bsr     lib_obj
        moveq   #0,d1
        move.b  OBJ_CAPACITY(a0),d1
        beq     apt_move
        bsr     lib_count_contents
        cmp.w   d1,d0
        bcs     apt_move
        move.w  lib_second,d1
        move.w  #STR_lib_no_room,d0
        bra     lib_say1
apt_move:
        move.w  lib_noun,d0
        move.w  lib_second,d1
        bsr     lib_move
        bsr     lib_after
        bne     apt_done
        move.w  d4,d0
        move.w  lib_noun,d1
        move.w  lib_second,d4
        bra     lib_say2
apt_done:
        rts

| ------------------------------------------------------------ opening
act_open:
        move.w  lib_noun,d0
        move.w  #OPENABLE,d1
        bsr     lib_attr
        bne     aop_openable
        say     lib_not_openable
        rts
aop_openable:
        moveq   #OPEN,d1
        bsr     lib_status
        beq     aop_closed
        move.w  d0,d1
        move.w  #STR_lib_already_open,d0
        bra     lib_subject
aop_closed:
        moveq   #LOCKED,d1
        bsr     lib_status
        beq     aop_open
        move.w  d0,d1
        move.w  #STR_lib_is_locked,d0
        bra     lib_subject
aop_open:
        bsr     lib_obj
        bset    #OPEN,OBJ_STATUS(a0)
        bsr     lib_after
        bne     aop_done
        move.w  lib_noun,d0
        move.w  #CONTAINER,d1
        bsr     lib_attr
        beq     aop_plain
        bsr     lib_count_contents
        tst.w   d0
        beq     aop_plain
        lea     lib_fills,a0
        move.w  #F_THE,(a0)
        move.w  lib_noun,2(a0)
        move.w  #F_LIST,4(a0)
        move.w  lib_noun,6(a0)
        move.w  #STR_lib_opened_revealing,d0
        bra     lib_say
aop_plain:
        move.w  lib_noun,d1
        move.w  #STR_lib_opened,d0
        bra     lib_say1
aop_done:
        rts

act_close:
        move.w  lib_noun,d0
        move.w  #OPENABLE,d1
        bsr     lib_attr
        bne     acl_openable
        say     lib_not_openable
        rts
acl_openable:
        moveq   #OPEN,d1
        bsr     lib_status
        bne     acl_close
        move.w  d0,d1
        move.w  #STR_lib_already_closed,d0
        bra     lib_subject
acl_close:
        bsr     lib_obj
        bclr    #OPEN,OBJ_STATUS(a0)
        bsr     lib_after
        bne     acl_done
        move.w  lib_noun,d1
        move.w  #STR_lib_closed,d0
        bra     lib_say1
acl_done:
        rts

act_lock:
        moveq   #1,d2                   | 1: lock, 0: unlock
        bra     lib_lock
act_unlock:
        moveq   #0,d2
| lib_lock: lock (D2 = 1) or unlock the noun with the second.
lib_lock:
        move.w  lib_noun,d0
        move.w  #LOCKABLE,d1
        bsr     lib_attr
        bne     alk_lockable
        say     lib_no_lock
        rts
alk_lockable:
        moveq   #LOCKED,d1
        bsr     lib_status
        sne     d1
        andi.w  #1,d1
        cmp.w   d2,d1
        bne     alk_change
        move.w  #STR_lib_already_unlocked,d1
        tst.w   d2
        beq     alk_already
        move.w  #STR_lib_already_locked,d1
alk_already:
        exg     d0,d1
        bra     lib_subject
alk_change:
        tst.w   d2
        beq     alk_key
        moveq   #OPEN,d1
        bsr     lib_status
        beq     alk_key
        move.w  d0,d1
        move.w  #STR_lib_close_first,d0
        bra     lib_say1
alk_key:
        move.w  lib_second,d0           | the key must be in hand
        bsr     lib_implicit_take
        bne     alk_done
        move.w  lib_noun,d0
        bsr     lib_obj
        moveq   #0,d1
        move.b  OBJ_KEY(a0),d1
        cmp.w   lib_second,d1
        beq     alk_fits
        move.w  lib_second,d1
        move.w  #STR_lib_wrong_key,d0
        bra     lib_subject
alk_fits:
        bchg    #LOCKED,OBJ_STATUS(a0)
        bsr     lib_after
        bne     alk_done
        move.w  lib_noun,d1
        move.w  #STR_lib_unlocked,d0
        tst.w   d2
        beq     alk_say
        move.w  #STR_lib_locked,d0
alk_say:
        bra     lib_say1
alk_done:
        rts

act_inventory:
        move.w  #PLAYER,d0
        bsr     lib_count_contents
        tst.w   d0
        bne     ain_some
        say     lib_empty_handed
        rts
ain_some:
        lea     lib_fills,a0
        move.w  #F_LIST,(a0)
        move.w  #PLAYER,2(a0)
        move.w  #STR_lib_carrying,d0
        bra     lib_say

act_wait:
        bsr     lib_after
        bne     awt_done
        say     lib_time_passes
awt_done:
        rts

| ------------------------------------------------------------ moving
act_go:
        move.w  lib_location,d0
        bsr     lib_obj
        move.l  OBJ_EXITS(a0),d0
        beq     ago_none
        movea.l d0,a0
        move.w  lib_direction,d0
        add.w   d0,d0
        move.w  0(a0,d0.w),d0
        beq     ago_none
        bpl     ago_place
        andi.w  #0x7FFF,d0              | BLOCKED: its own message
        bra     lib_print
ago_none:
        say     lib_cant_go
        rts
ago_place:
        move.w  #DOOR,d1
        bsr     lib_attr
        beq     ago_room
        moveq   #OPEN,d1
        bsr     lib_status
        bne     ago_through
        move.w  d0,d1
        move.w  #STR_lib_door_closed,d0
        bra     lib_subject
ago_through:
        bsr     lib_obj
        moveq   #0,d0
        move.b  OBJ_SIDE1(a0),d0
        cmp.w   lib_location,d0
        bne     ago_room
        move.b  OBJ_SIDE2(a0),d0
ago_room:
        .if     DARK_BLOCKS
        bsr     lib_lit
        beq     ago_arrive
        bsr     lib_lit_there
        beq     ago_arrive
        say     lib_dark_blocks
        rts
ago_arrive:
        .endif
        bsr     lib_go_to
        bsr     lib_after
        rts

        .if     DARK_BLOCKS
| lib_lit_there: Z set when room D0.w would be lit with the player in it.
lib_lit_there:
        movem.l d1-d2,-(sp)
        move.w  lib_location,d1
        move.w  d0,lib_location
        bsr     lib_lit
        sne     d2                      | 0 when lit
        move.w  d1,lib_location
        tst.b   d2
        movem.l (sp)+,d1-d2
        rts
        .endif

| ------------------------------------------------------------ the game
act_score:
        lea     lib_fills,a0
        move.w  #F_NUMBER,(a0)
        move.w  lib_score,2(a0)
        move.w  #F_NUMBER,4(a0)
        move.w  #MAX_SCORE,6(a0)
        move.w  #F_TURNS,8(a0)
        move.w  lib_turns,10(a0)
        move.w  #STR_lib_score,d0
        bra     lib_say

act_verbose:
        st      lib_verbose
        say     lib_verbose
        rts
act_brief:
        clr.b   lib_verbose
        say     lib_brief
        rts
act_version:
        say     game_banner
        say     lib_version
        rts
act_help:
        say     game_help
        rts
act_hints:
        .if     GAME_VERSION == 4
        moveq   #2,d0
        move.w  #HINT_CODE,d5
        service COMMAND_REQUEST
        .else
        say     lib_no_hints
        .endif
        rts

act_save:
        move.w  #STR_lib_save_as,d0
        bsr     lib_save_args
        service SAVE_GAME
        tst.b   d7
        bne     asv_failed
        say     lib_saved
        rts
asv_failed:
        cmpi.b  #SAVE_CANCELLED,d7      | the player said no: nothing to report
        beq     asv_cancelled
        say     lib_save_failed
asv_cancelled:
        rts

act_restore:
        bsr     lib_restore
        bne     ars_failed
        moveq   #1,d0
        bra     lib_describe_room
ars_failed:
        rts

| lib_restore: reads a saved game into lib_restore_area, and only a file
| that begins with this game's mark replaces the state; Z set when one
| did. Each outcome is told. The service reports a missing file and one
| too short to be a save alike, so both are lib_restore_failed.
lib_restore:
        move.w  #STR_lib_restore_from,d0
        bsr     lib_save_args
        lea     lib_restore_area,a1
        service RESTORE_GAME
        move.w  #STR_lib_restore_failed,d0
        cmpi.b  #SAVE_CANCELLED,d7
        beq     lrs_cancelled
        tst.b   d7
        bne     lrs_refused
        move.w  #STR_lib_not_a_save,d0
        cmpi.l  #SAVE_MARK,lib_restore_area
        bne     lrs_refused
        lea     lib_restore_area,a0
        lea     state,a1
        bsr     lib_copy_state
        clr.b   lib_undo_valid          | the copy belongs to the game left behind
        say     lib_restored
        ori.b   #4,ccr
        rts
lrs_refused:
        bsr     lib_print
lrs_cancelled:
        andi.b  #0xFB,ccr
        rts

| lib_save_args: the registers of the save and restore services. Below
| version 4 the player names the file (string D0.w asks), and an empty
| answer means lib_save_name; version 4's interpreter asks itself.
lib_save_args:
        .if     GAME_VERSION < 4
        bsr     lib_print
        bsr     lib_read_line
        lea     lib_input,a0
lsa_skip:
        cmpi.b  #32,(a0)
        bne     lsa_start
        addq.l  #1,a0
        bra     lsa_skip
lsa_start:
        tst.b   (a0)
        beq     lsa_default
        movea.l a0,a1
lsa_end:
        tst.b   (a1)+
        bne     lsa_end
        subq.l  #1,a1                   | at the zero: spaces before it go
lsa_trim:
        cmpi.b  #32,-1(a1)
        bne     lsa_named
        clr.b   -(a1)
        bra     lsa_trim
lsa_default:
        lea     lib_save_name,a0
lsa_named:
        .endif
        lea     state,a1
        move.w  #state_end-state,d1
        rts

act_restart:
        say     lib_sure_restart
        bsr     lib_yes
        bne     art_done
        service RESTART
art_done:
        rts

act_quit:
        say     lib_sure_quit
        bsr     lib_yes
        bne     aqt_done
        say     lib_goodbye
        service QUIT
aqt_done:
        rts

| lib_yes: reads a line; Z set when it starts with Y.
lib_yes:
        bsr     lib_read_line
        move.b  lib_input,d0
        andi.b  #0xDF,d0
        cmp.b   #89,d0
        rts

| ------------------------------------------------------------ undo
| The machine takes back a turn when the player types #undo. A game
| cannot ask it to, so UNDO puts back a copy the library takes itself
| before the first action of a line that takes time, one turn deep like
| the machine's.
lib_take_undo_copy:
        movem.l a0-a1,-(sp)
        lea     state,a0
        lea     lib_undo_copy,a1
        bsr     lib_copy_state
        st      lib_undo_valid
        movem.l (sp)+,a0-a1
        rts

| lib_copy_state: the state's bytes from A0 to A1. Changes D0, A0, A1.
lib_copy_state:
        move.w  #state_end-state-1,d0
lcs_next:
        move.b  (a0)+,(a1)+
        dbra    d0,lcs_next
        rts

act_undo:
        tst.b   lib_undo_valid
        beq     aud_none
        move.w  lib_undo_copy+(lib_turns-state),d0
        cmp.w   lib_turns,d0            | #undo has already gone back to it
        bne     aud_back
aud_none:
        say     lib_cant_undo
        rts
aud_back:
        lea     lib_undo_copy,a0
        lea     state,a1
        bsr     lib_copy_state
        clr.b   lib_undo_valid
        say     lib_undone
        moveq   #1,d0
        bra     lib_describe_room
