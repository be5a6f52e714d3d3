| lines.s -- the line-input game (version 4). Every line comes through
| service 225; a line that is no command is measured: the bytes the service
| stored and its D1. An empty line (also what the game receives after a
| refused undo, whose "\n>" is already a fresh prompt) is reported and read
| again without a prompt of its own. Hints and the two functions the system
| does not offer go through service 223, for which the game carries the
| marker of variant 1; so does the title picture. Saves pass no name.
        .equ    GAME_VERSION, 4
        .include "lines.inc"
        .include "services.i"

        .equ    COMMAND, 2              | D0.w of service 223 for a command in D5.w
        .equ    HINTS_CODE, 310         | variant 1's two hint commands
        .equ    HELP_CODE, 96
        .equ    TUTORIAL_CODE, 322      | and its two unsupported functions
        .equ    CREDITS_CODE, 328
        .equ    NUMBER_BASE, 65256      | variant 1's first picture request number
        .equ    PICTURE_KIND, 5         | 223 shows kinds 5 to 9

        .text
        .globl  _start
_start: bra.w   main

state:
counter:
        .word   0
state_end:

main:   lea     stack_top,sp
        move.w  #STR_welcome,d0
        bsr     print_text

turn:   moveq   #1,d3                   | version 4 never shows a status line
        move.w  #STR_status,d0
        bsr     print_text
        bsr     newline
        moveq   #0,d3
        move.w  #STR_prompt,d0
        bsr     print_text
again:  bsr     read_line
        tst.w   d0
        bne.s   have_line
        lea     line_flag,a0
        move.w  #STR_empty,d0
        bsr     print_numbers
        bra.s   again
have_line:
        lea     line,a4
        bsr     first_verb
        lea     commands,a0
        bra     dispatch

commands:
        .word   11
command0:
        .word   do_look-command0, do_wait-command0, do_save-command0, do_restore-command0
        .word   do_hint-command0, do_help-command0, do_tutorial-command0, do_credits-command0
        .word   do_show-command0, do_peek-command0, do_quit-command0
        .word   do_measure-command0

do_measure:
        lea     line_stored,a0          | line_stored and line_flag, in that order
        move.w  #STR_stored,d0
        bsr     print_numbers
        bra     turn

do_look:
        bsr     show_counter
        bra     turn

do_wait:
        addq.w  #1,counter
        move.w  #STR_waited,d0
        bsr     print_text
        bsr     show_counter
        bra     turn

do_save:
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

do_hint:
        move.w  #HINTS_CODE,d5
        bra.s   command
do_help:
        move.w  #HELP_CODE,d5
        bra.s   command
do_tutorial:
        move.w  #TUTORIAL_CODE,d5
        bra.s   command
do_credits:
        move.w  #CREDITS_CODE,d5
command:
        moveq   #COMMAND,d0
        service COMMAND_REQUEST
        bra     turn

| The picture request shows the record's picture while the byte for its
| number after the marker is 0: request NUMBER_BASE + 8 looks at the zero
| that follows "cstart", NUMBER_BASE + 1 at its "c".
do_show:
        move.w  #STR_shown,d0
        move.w  #NUMBER_BASE+8,d2
        bra.s   picture
do_peek:
        move.w  #STR_peeked,d0
        move.w  #NUMBER_BASE+1,d2
picture:
        bsr     print_text
        moveq   #PICTURE_KIND,d0
        lea     title_record,a1
        service COMMAND_REQUEST
        moveq   #0,d2
        bra     turn

do_quit:
        move.w  #STR_goodbye,d0
        bsr     print_text
        service QUIT
halt:   bra.s   halt

show_counter:
        lea     counter,a0
        move.w  #STR_counter,d0
        bra     print_numbers

| The marker that tells service 223 which game this is, and the flag byte
| after it; both before `line`, so that no typed word is found first.
marker: .asciz  "cstart"
        .byte   0
| A picture request record: its kind, two bytes the system does not read,
| and the picture's name.
title_record:
        .byte   PICTURE_KIND, 0, 0
        .asciz  "title"
        .even

        DICT_ADJECTIVE_LISTS
        .include "harness.s"
