| sample.s -- the smallest game the authoring kit builds. It prints compressed
| strings, prints a dictionary word where a string pauses at "@", reads one
| line and ends with the self-branch.
| Built by ombrice_game() (cmake/Ombtool.cmake), which writes sample.inc first.
        .include "sample.inc"

        .include "services.i"           | the service numbers and the service macro

        .text
        .globl  _start
_start: bra.w   main

| The game's changeable state lies at the start of memory; undo and restart
| cover everything below state_end.
line:   .space  80
state_end:

main:   move.w  #STR_welcome,d0         | a move clears C: print from the start
        service PRINT_TEXT

        move.w  #STR_lamp_here,d0
        service PRINT_TEXT              | pauses at "@" with C set
        move.l  #NOUNS_LAMP_POS,a1
        moveq   #0,d1
        service PRINT_WORD
        ori.b   #1,ccr                  | C set: go on after the "@"
        service PRINT_TEXT

turn:   move.w  #STR_prompt,d0          | the undo checkpoint
        service PRINT_TEXT
        lea     line,a2
        moveq   #0,d2
read:   service READ_CHAR
        cmp.b   #10,d1
        beq.s   done
        cmp.w   #79,d2                  | keep what fits, read the rest
        bcc.s   read
        move.b  d1,(a2)+
        addq.w  #1,d2
        bra.s   read

done:   move.w  #STR_goodbye,d0
        service PRINT_TEXT
stop:   bra.s   stop                    | 0x60FE: the game ends

| Constant data after the code: the adjective lists of section 6, which a
| parser passes to service 255 in A0 (lea dict_adjective_lists,a0).
        DICT_ADJECTIVE_LISTS
