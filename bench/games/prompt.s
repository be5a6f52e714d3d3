| prompt.s -- a 64 KiB game that does what a game does before its first
| prompt: it clears its 4 KiB of changeable state, prints its title and
| opening text and asks for a command. The rest of the 64 KiB is padding, so
| that loading copies a full-sized image.
        .include "prompt.inc"

        .include "services.i"           | the service numbers and the service macro

        .text
        .globl  _start
_start: bra.w   main

state:  .space  4096
state_end:

main:   lea     state,a0
        moveq   #0,d0
        move.w  #1023,d1
clear:  move.l  d0,(a0)+
        dbra    d1,clear

        moveq   #0,d2                   | print the opening strings in order
opening:
        move.w  d2,d0                   | a move clears C: print from the start
        service PRINT_TEXT
        addq.w  #1,d2
        cmp.w   #STR_prompt,d2
        bls.s   opening

turn:   service READ_CHAR               | the benchmark's host stops here
stop:   bra.s   stop

        DICT_ADJECTIVE_LISTS

        .org    0x10000
