| lib_world.s -- the world model: where things are, what the player can
| see and reach, light, moving, describing rooms, and performing an action
| with its hooks.

| lib_parent: D1.w = the parent of object D0.w. Changes D1.
lib_parent:
        move.l  a0,-(sp)
        bsr     lib_obj
        moveq   #0,d1
        move.b  OBJ_PARENT(a0),d1
        movea.l (sp)+,a0
        rts

| lib_move: object D0.w into D1.w (a thing, a room, PLAYER or 0).
lib_move:
        move.l  a0,-(sp)
        bsr     lib_obj
        move.b  d1,OBJ_PARENT(a0)
        movea.l (sp)+,a0
        rts

| lib_attr: Z clear when object D0.w has one of the attributes in D1.w.
lib_attr:
        movem.l d1/a0,-(sp)
        bsr     lib_obj
        and.w   OBJ_ATTR(a0),d1
        movem.l (sp)+,d1/a0
        rts

| lib_status: Z clear when object D0.w has status bit D1.w set.
lib_status:
        move.l  a0,-(sp)
        bsr     lib_obj
        btst    d1,OBJ_STATUS(a0)
        movea.l (sp)+,a0
        rts

| lib_reaches: Z set when object D0.w lies, through things that let the
| eye in, in the player's hands (D1.w = 0) or also in the room (D1.w = 1).
lib_reaches:
        movem.l d0-d3/a0,-(sp)
        move.w  d1,d2
        moveq   #16,d3                  | deep enough for any game; a loop ends here
lr_up:
        bsr     lib_obj
        moveq   #0,d0
        move.b  OBJ_PARENT(a0),d0
        beq     lr_no
        cmp.w   #PLAYER,d0
        beq     lr_yes
        cmp.w   lib_location,d0
        bne     lr_holder
        tst.w   d2
        bne     lr_yes
        bra     lr_no
lr_holder:
        bsr     lib_obj
        move.w  OBJ_ATTR(a0),d1
        btst    #1,d1                   | CONTAINER
        beq     lr_step
        btst    #8,d1                   | TRANSPARENT
        bne     lr_step
        btst    #OPEN,OBJ_STATUS(a0)
        beq     lr_no
lr_step:
        subq.w  #1,d3
        bne     lr_up
        bra     lr_no
lr_yes:
        movem.l (sp)+,d0-d3/a0
        ori.b   #4,ccr
        rts
lr_no:
        movem.l (sp)+,d0-d3/a0
        andi.b  #0xFB,ccr
        rts

| lib_lit: Z set when the player can see: the room is not dark, or a lit
| thing is in reach of the eye.
lib_lit:
        movem.l d0-d1/a0,-(sp)
        move.w  lib_location,d0
        bsr     lib_obj
        btst    #7,OBJ_ATTR+1(a0)       | DARK
        beq     ll_yes
        btst    #LIT,OBJ_STATUS(a0)
        bne     ll_yes
        moveq   #1,d0
ll_next:
        cmp.w   #OBJECT_COUNT,d0
        bhi     ll_no
        bsr     lib_obj
        btst    #LIT,OBJ_STATUS(a0)
        beq     ll_skip
        moveq   #1,d1
        bsr     lib_reaches
        beq     ll_yes
ll_skip:
        addq.w  #1,d0
        bra     ll_next
ll_yes:
        movem.l (sp)+,d0-d1/a0
        ori.b   #4,ccr
        rts
ll_no:
        movem.l (sp)+,d0-d1/a0
        andi.b  #0xFB,ccr
        rts

| lib_in_scope: Z set when the player can name object D0.w: a door of this
| room, or a thing in reach of the eye; in the dark, only what is carried.
lib_in_scope:
        movem.l d0-d1/a0,-(sp)
        bsr     lib_obj
        move.w  OBJ_ATTR(a0),d1
        btst    #0,d1                   | ROOM
        bne     lis_no
        btst    #9,d1                   | DOOR
        beq     lis_thing
        moveq   #0,d1
        move.b  OBJ_SIDE1(a0),d1
        cmp.w   lib_location,d1
        beq     lis_lit
        move.b  OBJ_SIDE2(a0),d1
        cmp.w   lib_location,d1
        beq     lis_lit
        bra     lis_no
lis_lit:
        bsr     lib_lit
        bne     lis_no
        bra     lis_yes
lis_thing:
        bsr     lib_lit
        seq     d1
        andi.w  #1,d1
        bsr     lib_reaches
        bne     lis_no
lis_yes:
        movem.l (sp)+,d0-d1/a0
        ori.b   #4,ccr
        rts
lis_no:
        movem.l (sp)+,d0-d1/a0
        andi.b  #0xFB,ccr
        rts

| lib_held: Z set when the player carries object D0.w (directly).
lib_held:
        move.l  d1,-(sp)
        bsr     lib_parent
        cmp.w   #PLAYER,d1
        movem.l (sp)+,d1
        rts

| lib_hook: runs hook OBJ_BEFORE or OBJ_AFTER (D1.w) of object D0.w, giving
| it lib_action in D0.w. D0.l = what it returned (0 when there is none).
lib_hook:
        movem.l d1-d7/a0-a6,-(sp)
        tst.w   d0
        beq     lhk_none
        bsr     lib_obj
        move.l  0(a0,d1.w),d1
        beq     lhk_none
        movea.l d1,a0
        moveq   #0,d0
        move.w  lib_action,d0
        jsr     (a0)
        movem.l (sp)+,d1-d7/a0-a6
        tst.l   d0
        rts
lhk_none:
        moveq   #0,d0
        movem.l (sp)+,d1-d7/a0-a6
        rts

| lib_before: the hooks of the room, the noun and the second noun, in that
| order. Z clear when one dealt with the action.
lib_before:
        move.l  d1,-(sp)
        moveq   #OBJ_BEFORE,d1
        bra     lib_hooks
| lib_after: the after hooks, in the same order. Z set when the action's
| own message is still to be given.
lib_after:
        move.l  d1,-(sp)
        moveq   #OBJ_AFTER,d1
lib_hooks:
        move.w  lib_location,d0
        bsr     lib_hook
        bne     lhs_done
        move.w  lib_noun,d0
        bsr     lib_hook
        bne     lhs_done
        move.w  lib_second,d0
        bsr     lib_hook
lhs_done:
        movem.l (sp)+,d1                | keeps the flags
        rts

| lib_execute: action D0.w on lib_nouns (each in turn, named first when
| there are several) or on nothing; then the turn ends unless it is meta.
lib_execute:
        movem.l d0-d7/a0-a6,-(sp)
        move.w  d0,lib_action
        bsr     lib_is_meta             | the state before the line's first move, for UNDO
        beq     lx_copied
        tst.b   lib_line_copied
        bne     lx_copied
        st      lib_line_copied
        bsr     lib_take_undo_copy
lx_copied:
        move.w  lib_noun_count,d2
        bne     lx_each
        clr.w   lib_noun
        bsr     lib_do_action
        bra     lx_turn
lx_each:
        lea     lib_nouns,a2
lx_next:
        move.w  (a2)+,d0
        tst.b   lib_multi
        beq     lx_single
        cmp.w   lib_second,d0           | "put all in the box" leaves the box out
        beq     lx_skip
lx_single:
        move.w  d0,lib_noun
        tst.b   lib_multi
        beq     lx_one
        bsr     lib_name
        say     lib_colon
lx_one:
        bsr     lib_do_action
        tst.b   lib_ended
        bne     lx_turn
lx_skip:
        subq.w  #1,d2
        bne     lx_next
lx_turn:
        bsr     lib_is_meta
        beq     lx_done
        bsr     lib_end_turn
lx_done:
        movem.l (sp)+,d0-d7/a0-a6
        rts

| lib_is_meta: Z set when lib_action takes no time.
lib_is_meta:
        movem.l d0-d1/a0,-(sp)
        move.w  lib_action,d0
        bsr     lib_find_game_action
        beq     lim_game
        cmp.w   #A_GAME,d0
        bcc     lim_no
        move.l  #LIB_META_ACTIONS,d1
        btst    d0,d1
        beq     lim_no
        bra     lim_yes
lim_game:
        tst.w   2(a0)
        beq     lim_no
lim_yes:
        movem.l (sp)+,d0-d1/a0
        ori.b   #4,ccr
        rts
lim_no:
        movem.l (sp)+,d0-d1/a0
        andi.b  #0xFB,ccr
        rts

| lib_find_game_action: Z set and A0 = the game's row for action D0.w.
lib_find_game_action:
        lea     game_actions,a0
lfg_next:
        cmpi.w  #0xFFFF,(a0)
        beq     lfg_none
        cmp.w   (a0),d0
        beq     lfg_found
        addq.l  #8,a0
        bra     lfg_next
lfg_found:
        ori.b   #4,ccr
        rts
lfg_none:
        andi.b  #0xFB,ccr
        rts

| lib_do_action: lib_action on lib_noun: the before hooks (not for meta
| actions), then the game's routine for it or the library's.
lib_do_action:
        movem.l d0-d7/a0-a6,-(sp)
        bsr     lib_is_meta
        beq     lda_run
        bsr     lib_before
        bne     lda_done
lda_run:
        move.w  lib_action,d0
        bsr     lib_find_game_action
        bne     lda_library
        movea.l 4(a0),a0
        jsr     (a0)
        bra     lda_done
lda_library:
        cmp.w   #A_LIBRARY_LAST+1,d0
        bcc     lda_done
        subq.w  #1,d0
        add.w   d0,d0
        add.w   d0,d0
        lea     lib_action_table,a0
        movea.l 0(a0,d0.w),a0
        jsr     (a0)
lda_done:
        movem.l (sp)+,d0-d7/a0-a6
        rts

| lib_end_turn: a turn has passed: the count, the game's clock.
lib_end_turn:
        addq.w  #1,lib_turns
        jsr     game_each_turn
        rts

| lib_describe_room: the room, as LOOK shows it (D0.l = 1), or as arriving
| does (D0.l = 0: in brief mode a room seen before gives its name only).
lib_describe_room:
        movem.l d0-d4/a0-a1,-(sp)
        move.l  d0,d4
        movem.l d0-d7/a0-a6,-(sp)       | the game's routine may use any register
        jsr     game_describe
        movem.l (sp)+,d0-d7/a0-a6
        bsr     lib_lit
        beq     ldr_lit
        say     lib_dark_name
        bsr     lib_newline
        say     lib_dark
        bra     ldr_done
ldr_lit:
        move.w  lib_location,d0
        bsr     lib_obj
        movea.l a0,a1
        move.w  OBJ_NAME(a1),d0
        bsr     lib_print
        bsr     lib_newline
        tst.l   d4
        bne     ldr_description
        tst.b   lib_verbose
        bne     ldr_description
        btst    #VISITED,OBJ_STATUS(a1)
        bne     ldr_things
ldr_description:
        move.w  OBJ_DESC(a1),d0
        cmp.w   #NO_TEXT,d0
        beq     ldr_things
        bsr     lib_print
ldr_things:
        bset    #VISITED,OBJ_STATUS(a1)
        moveq   #1,d0                   | things with a text of their own
ldr_initial:
        cmp.w   #OBJECT_COUNT,d0
        bhi     ldr_list
        bsr     lib_obj
        moveq   #0,d1
        move.b  OBJ_PARENT(a0),d1
        cmp.w   lib_location,d1
        bne     ldr_initial_next
        btst    #MOVED,OBJ_STATUS(a0)
        bne     ldr_initial_next
        move.w  OBJ_INITIAL(a0),d1
        cmp.w   #NO_TEXT,d1
        beq     ldr_initial_next
        move.w  d0,-(sp)
        move.w  d1,d0
        bsr     lib_print
        move.w  (sp)+,d0
ldr_initial_next:
        addq.w  #1,d0
        bra     ldr_initial
ldr_list:
        move.w  lib_location,d0
        bsr     lib_count_contents
        tst.w   d0
        beq     ldr_inside
        lea     lib_fills,a0
        move.w  #F_LIST,(a0)
        move.w  lib_location,2(a0)
        move.w  #STR_lib_you_see,d0
        bsr     lib_say
ldr_inside:
        moveq   #1,d0                   | what lies on and in the things here
ldr_holder:
        cmp.w   #OBJECT_COUNT,d0
        bhi     ldr_done
        bsr     lib_parent
        cmp.w   lib_location,d1
        bne     ldr_holder_next
        bsr     lib_show_contents
ldr_holder_next:
        addq.w  #1,d0
        bra     ldr_holder
ldr_done:
        movem.l (sp)+,d0-d4/a0-a1
        rts

| lib_show_contents: "On the table is a key." for a supporter, "In the box
| is a key." for a container that can be seen into, when they hold
| anything. Z clear when something was said.
lib_show_contents:
        movem.l d0-d2/a0,-(sp)
        move.w  d0,d2
        bsr     lib_count_contents
        tst.w   d0
        beq     lsc_none
        move.w  d2,d0
        bsr     lib_obj
        move.w  OBJ_ATTR(a0),d1
        move.w  #STR_lib_on_it,d0
        btst    #2,d1                   | SUPPORTER
        bne     lsc_say
        btst    #1,d1                   | CONTAINER
        beq     lsc_none
        move.w  #STR_lib_in_it,d0
        btst    #8,d1
        bne     lsc_say
        btst    #OPEN,OBJ_STATUS(a0)
        beq     lsc_none
lsc_say:
        lea     lib_fills,a0
        move.w  #F_THE,(a0)
        move.w  d2,2(a0)
        move.w  #F_LIST,4(a0)
        move.w  d2,6(a0)
        bsr     lib_say
        movem.l (sp)+,d0-d2/a0
        andi.b  #0xFB,ccr
        rts
lsc_none:
        movem.l (sp)+,d0-d2/a0
        ori.b   #4,ccr
        rts

| lib_go_to: the player arrives in room D0.w, which is described.
lib_go_to:
        movem.l d0,-(sp)
        move.w  d0,lib_location
        moveq   #0,d0
        bsr     lib_describe_room
        movem.l (sp)+,d0
        rts

| lib_award: D0.w points more; the player is told.
lib_award:
        movem.l d0/a0,-(sp)
        add.w   d0,lib_score
        lea     lib_fills,a0
        move.w  #F_POINTS,(a0)
        move.w  d0,2(a0)
        move.w  #STR_lib_score_up,d0
        bsr     lib_say
        movem.l (sp)+,d0/a0
        rts

| lib_end_game: the game is over when this command is done: D0.w = 1 won,
| 2 lost.
lib_end_game:
        move.b  d0,lib_ended
        rts
