| spin.s -- a game that never asks for input: it counts for ever.
        .include "spin.inc"
        .include "services.i"

        .text
        .globl  _start
_start: moveq   #0,d3
        move.w  #STR_hello,d0
        service PRINT_TEXT
spin:   addq.l  #1,d0
        bra.s   spin
