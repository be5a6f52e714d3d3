| wintest4.s -- the version-4 game of the Windows player's test of saves and
| resuming. Version 4 passes no save name, so the player asks for one. It
| answers each line by its first letter: "k" marks its state, "s" saves it,
| "r" restores it, anything else gets one line. The saved block is the mark
| and a spare byte, so the test reads from a save file what state was saved.
        .include "wintest4.inc"

        .include "services.i"           | the service numbers and the service macro
        .include "read_command.i"

        .text
        .globl  _start
_start: bra.w   main

state:  .byte   0                       | "K" once marked
        .byte   0
state_end:

main:   move.w  #STR_welcome,d0
        service PRINT_TEXT

turn:   move.w  #STR_prompt,d0
        service PRINT_TEXT
        read_command

answer: cmp.b   #0x6B,d4                | k
        beq.s   mark
        cmp.b   #0x73,d4                | s
        beq.s   save
        cmp.b   #0x72,d4                | r
        beq.s   restore
        move.w  #STR_what,d0
        bra.s   say

mark:   move.b  #0x4B,state
        move.w  #STR_marked,d0
        bra.s   say

save:   lea     state,a1
        move.w  #state_end-state,d1
        service SAVE_GAME
        move.w  #STR_saved,d0
        tst.b   d7
        beq.s   say
        move.w  #STR_not_saved,d0
        bra.s   say

restore:
        lea     state,a1
        move.w  #state_end-state,d1
        service RESTORE_GAME
        move.w  #STR_restored,d0
        tst.b   d7
        beq.s   say
        move.w  #STR_not_restored,d0

say:    service PRINT_TEXT
        bra.w   turn
