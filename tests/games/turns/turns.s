| turns.s -- the turns game (version 3): a counter that each "wait" moves on
| and a number of items carried, so that undo, save, restore and restart
| show what they brought back; a status line with the counter; quitting;
| random rolls; pictures; and texts that pause at "@" for a number.
|
| A turn starts at `turn`, the undo checkpoint. An empty line (which is also
| what the game receives after a refused undo) is no turn: the game asks
| again without passing the checkpoint.
        .equ    GAME_VERSION, 3
        .include "turns.inc"
        .include "services.i"

        .text
        .globl  _start
_start: bra.w   main

| Everything undo, restart, save and restore bring back.
state:
counter:
        .word   0
carried:
        .word   0
state_end:

main:   lea     stack_top,sp
        move.w  #STR_welcome,d0
        bsr     print_text

turn:   bsr     show_status
ask:    move.w  #STR_prompt,d0
        bsr     print_text
        bsr     read_line
        tst.w   d0
        beq.s   ask
        lea     line,a4
        bsr     first_verb
        lea     commands,a0
        bra     dispatch

commands:
        .word   11
command0:
        .word   do_look-command0, do_wait-command0, do_take-command0, do_drop-command0
        .word   do_save-command0, do_restore-command0, do_restart-command0, do_quit-command0
        .word   do_roll-command0, do_show-command0, do_long-command0
        .word   do_unknown-command0

do_look:
        bsr     show_counter
        bsr     show_carried
        bra     turn

do_wait:
        addq.w  #1,counter
        move.w  #STR_waited,d0
        bsr     print_text
        bsr     show_counter
        bra     turn

do_take:
        addq.w  #1,carried
        move.w  #STR_taken,d0
        bsr     print_text
        bsr     show_carried
        bra     turn

do_drop:
        tst.w   carried
        bne.s   drop_one
        move.w  #STR_empty_handed,d0
        bsr     print_text
        bra     turn
drop_one:
        subq.w  #1,carried
        move.w  #STR_dropped,d0
        bsr     print_text
        bsr     show_carried
        bra     turn

do_save:
        bsr     name_word
        beq.s   unnamed
        lea     save_name,a0
        lea     state,a1
        move.w  #state_end-state,d1
        service SAVE_GAME
        move.w  #STR_saved,d0
        tst.b   d7
        beq.s   save_told
        move.w  #STR_save_failed,d0
save_told:
        bsr     print_text
        bra     turn

do_restore:
        bsr     name_word
        beq.s   unnamed
        lea     save_name,a0
        lea     state,a1
        move.w  #state_end-state,d1
        service RESTORE_GAME
        tst.b   d7
        bne.s   not_restored
        move.w  #STR_restored,d0
        bsr     print_text
        bsr     show_counter
        bra     turn
not_restored:
        move.w  #STR_restore_failed,d0
        bsr     print_text
        bra     turn

unnamed:
        move.w  #STR_no_name,d0
        bsr     print_text
        bra     turn

do_restart:
        service RESTART                 | the game starts again at address 0

do_quit:
        move.w  #STR_goodbye,d0
        bsr     print_text
        service QUIT
halt:   bra.s   halt

do_roll:
        moveq   #6,d1
        service RANDOM_BELOW
        addq.w  #1,d1
        move.w  d1,number
        lea     number,a0
        move.w  #STR_rolled,d0
        bsr     print_numbers
        bra     turn

do_show:
        bsr     read_number
        beq.s   do_unknown
        move.w  d0,number
        lea     number,a0
        move.w  #STR_picture,d0
        bsr     print_numbers
        move.w  number,d0
        moveq   #1,d1
        service SHOW_PICTURE
        bra     turn

do_long:
        move.w  #STR_long,d0
        bsr     print_text
        bra     turn

do_unknown:
        move.w  #STR_unknown,d0
        bsr     print_text
        bra     turn

show_counter:
        lea     counter,a0
        move.w  #STR_counter,d0
        bra     print_numbers

| "You carry 1 item." drops the plural "s" through D2.b.
show_carried:
        cmp.w   #1,carried
        seq     d2
        lea     carried,a0
        move.w  #STR_carry,d0
        bsr     print_numbers
        moveq   #0,d2
        rts

| The status line: sent with D3.b set, ended by a newline.
show_status:
        moveq   #1,d3
        move.w  #STR_status,d0
        bsr     print_text
        move.w  counter,d0
        bsr     print_number
        bsr     newline
        moveq   #0,d3
        rts

| name_word: the word at A4 (after spaces) into `save_name`, zero-terminated,
| at most 63 characters. Z set when there was none.
name_word:
        bsr     skip_spaces
        lea     save_name,a0
        moveq   #0,d0
nw_next:
        move.b  (a4),d1
        beq.s   nw_done
        cmp.b   #32,d1
        beq.s   nw_done
        addq.l  #1,a4
        cmp.w   #63,d0
        bcc.s   nw_next
        move.b  d1,(a0)+
        addq.w  #1,d0
        bra.s   nw_next
nw_done:
        clr.b   (a0)
        tst.w   d0
        rts

number: .word   0
save_name:
        .space  64

        DICT_ADJECTIVE_LISTS
        .include "harness.s"
